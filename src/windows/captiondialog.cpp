// SPDX-License-Identifier: MIT
#include "windows/captiondialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/captiontexts.h"
#include "core/language.h"
#include "core/menutexts.h"
#include "look/cursors.h"
#include "look/hoverbutton.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"
#include "look/windowconventions.h"
#include "windows/okclosebuttons.h"

using namespace captiontexts;

CaptionDialog::CaptionDialog(const OwnerRect &owner, const QString &listName,
                             const QString &current, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_listName(listName)
{
    setObjectName(QStringLiteral("captionDialog"));
    buildUi();
    applyTexts();
    // An empty current caption falls back to the list name; selecting all lets typing replace it
    // at once.
    m_textEdit->setText(current.isEmpty() ? listName : current);
    m_textEdit->selectAll();
    // The size is fixed to the layout's before placing over the owner, so the placement uses the
    // final size.
    adjustSize();
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
    // Only the height is fixed, so the dialog can still be widened for a long caption.
    setFixedHeight(height());
}

void CaptionDialog::buildUi()
{
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 8, 8, 8);
    m_promptLabel = new QLabel(this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    setTextColour(m_promptLabel, QColor(0x80, 0, 0), QPalette::WindowText);
    rows->addWidget(m_promptLabel);
    m_textEdit = new QLineEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setMinimumWidth(360);
    // The buddy lets the label's shortcut move the focus to the line edit.
    m_promptLabel->setBuddy(m_textEdit);
    rows->addWidget(m_textEdit);
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    // Disabled only to draw the note greyed.
    m_noteLabel->setEnabled(false);
    rows->addWidget(m_noteLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_buttons = OkCloseButtons::makeFor(this);
    buttons->addWidget(m_buttons.ok);
    buttons->addWidget(m_buttons.close);
    rows->addLayout(buttons);
    setProgramCursor(this, CursorArrow);
}

void CaptionDialog::applyTexts()
{
    setWindowTitle(uiText(CaptionTitle));
    // The list name fills the prompt's %1 placeholder.
    m_promptLabel->setText(uiText(CaptionOf).arg(m_listName));
    m_noteLabel->setText(uiText(CaptionEmptyNote) + QLatin1Char('\n') + uiText(CaptionKindNote));
    m_buttons.applyTexts();
}

QString CaptionDialog::text() const
{
    return m_textEdit->text();
}

std::optional<QString> askCaption(const OwnerRect &owner, QWidget *parent, const QString &listName,
                                  const QString &current)
{
    CaptionDialog dialog(owner, listName, current, parent);
    // Any outcome other than Accepted gives no value; an accepted empty line returns an empty
    // string, which the caller can tell apart from a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}
