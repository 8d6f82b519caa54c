// SPDX-License-Identifier: MIT
#include "windows/okclosebuttons.h"

#include <QDialog>

#include "core/language.h"
#include "core/menutexts.h"
#include "look/cursors.h"
#include "look/hoverbutton.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"

// Both buttons are created as children of dialog, so the dialog owns them and the returned struct
// only holds the two pointers. Their captions and hints are left empty until applyTexts runs.
OkCloseButtons OkCloseButtons::makeFor(QDialog *dialog)
{
    OkCloseButtons made{new HoverButton(dialog), new HoverButton(dialog)};
    made.ok->setObjectName(QStringLiteral("okButton"));
    made.ok->setIcon(buttonGlyphIcon(GlyphYes));
    setTextColour(made.ok, QColor(0, 0x80, 0), QPalette::ButtonText);
    made.close->setObjectName(QStringLiteral("closeButton"));
    made.close->setIcon(buttonGlyphIcon(GlyphAbort));
    setTextColour(made.close, Qt::red, QPalette::ButtonText);
    for (HoverButton *b : {made.ok, made.close}) {
        b->setMinimumSize(75, 25);
        // Every button loses auto-default here and only OK is then made the default, so Return in
        // the dialog presses OK whichever button has focus.
        b->setAutoDefault(false);
        setProgramCursor(b, CursorHand);
    }
    made.ok->setDefault(true);
    // OK accepts and Close rejects, so the dialog's exec() returns Accepted or Rejected according
    // to which one was clicked.
    QObject::connect(made.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(made.close, &QPushButton::clicked, dialog, &QDialog::reject);
    return made;
}

void OkCloseButtons::applyTexts() const
{
    ok->setText(uiText(menutexts::Ok));
    ok->setToolTip(displayText(hintTooltip(uiText(menutexts::OkHint))));
    close->setText(uiText(menutexts::Close));
    close->setToolTip(displayText(hintTooltip(uiText(menutexts::CloseNoSaveHint))));
}
