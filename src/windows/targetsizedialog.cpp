// SPDX-License-Identifier: MIT
#include "windows/targetsizedialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "windows/viewtexts.h"
#include "core/language.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"
#include "model/picturelist.h"
#include "windows/keyfilteredit.h"
#include "tools/numericentry.h"

using namespace viewtexts;

namespace {

// A click on the working panel's empty background closes the dialog without a change.
class BackgroundClickArea : public QWidget
{
public:
    using QWidget::QWidget;
    // Run on a left press on the bare panel. Left empty, such presses do nothing.
    std::function<void()> clicked;

protected:
    // Only the bare background counts: labels ignore presses and disabled buttons pass them
    // on, and both would otherwise land here.
    void mousePressEvent(QMouseEvent *event) override
    {
        // childAt returns null only when no child widget is under the press point, so presses on
        // the label, the edit or the buttons never close the dialog.
        if (event->button() == Qt::LeftButton && clicked && !childAt(event->position().toPoint()))
            clicked();
    }
};

} // namespace

// Sizes the dialog to its caption and then fixes its size. The buildUi texts must already be set,
// because the width is measured from m_resizeLabel.
TargetSizeDialog::TargetSizeDialog(const OwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("targetSizeDialog"));
    buildUi();
    // As wide as the caption, the separator and the field need.
    const int width =
        measureTextWidth(m_resizeLabel->text(), m_resizeLabel->font()) + 12 + 70 + 4 * 5 + 24;
    // Adds the caption's width, a 12-pixel allowance for the separator, the 70-pixel edit, four
    // 5-pixel gaps and 24 pixels of margin. A 150-pixel caption gives 276; any total below 260 is
    // raised to 260. The height is always 77.
    resize(std::max(width, 260), 77);
    setFixedHeight(height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
    // A fixed border: with no size to grow to, window managers offer no maximise either.
    setFixedSize(size());
}

void TargetSizeDialog::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *panel = new BackgroundClickArea(this);
    // A click on the empty background cancels, just as Close does, and leaves g_targetSize
    // unchanged.
    panel->clicked = [this] { reject(); };
    m_workingPanel = panel;
    m_workingPanel->setObjectName(QStringLiteral("workingPanel"));
    auto *rows = new QVBoxLayout(m_workingPanel);
    rows->setContentsMargins(5, 5, 5, 5);

    auto *top = new QHBoxLayout;
    m_resizeLabel = new QLabel(m_workingPanel);
    m_resizeLabel->setObjectName(QStringLiteral("resizeLabel"));
    QPalette maroon = m_resizeLabel->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    m_resizeLabel->setPalette(maroon);
    // When the direction setting is Horizontal, the caption names the vertical size; otherwise it
    // names the horizontal one.
    const bool horizontal = g_settings.direction == MergeDirection::Horizontal;
    m_resizeLabel->setText(
        uiText(TargetCaption)
            .replace(QLatin1String("%s"), uiText(horizontal ? VerticallyWord : HorizontallyWord)));
    auto *limit = new QLabel(QStringLiteral(": "), m_workingPanel);
    limit->setFont(pixelFont("MS Sans Serif", 13, true));
    m_sizeEdit = new QLineEdit(m_workingPanel);
    m_sizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    // Typing is capped at 5 characters, and the edit's fixed 70-pixel width is the 70 used in the
    // constructor's width sum.
    setTypingLimit(m_sizeEdit, 5);
    m_sizeEdit->setFixedSize(70, 24);
    m_sizeEdit->setFont(pixelFont("Tahoma", 19, true));
    QPalette navy = m_sizeEdit->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    navy.setColor(QPalette::Base, Qt::white);
    m_sizeEdit->setPalette(navy);
    // Return goes to onEnterPressed, which chooses between apply, close and beep.
    KeyFilterEdit::install(m_sizeEdit, KeyFilterEdit::textFilter())->setEnterHandler([this] {
        onEnterPressed();
    });
    connect(m_sizeEdit, &QLineEdit::textChanged, this, &TargetSizeDialog::onSizeEdited);
    top->addWidget(m_resizeLabel);
    top->addWidget(limit);
    top->addWidget(m_sizeEdit);
    top->addStretch();
    rows->addLayout(top);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = new HoverButton(m_workingPanel);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setText(uiText(Ok));
    m_okButton->setIcon(buttonGlyphIcon(GlyphYes));
    m_okButton->setToolTip(displayText(hintTooltip(uiText(OkHint))));
    m_okButton->setFixedSize(75, 25);
    setTextColour(m_okButton, QColor(0, 0x80, 0), QPalette::ButtonText);
    m_closeButton = new HoverButton(m_workingPanel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setText(uiText(Close));
    m_closeButton->setIcon(buttonGlyphIcon(GlyphAbort));
    m_closeButton->setToolTip(displayText(hintTooltip(uiText(CloseNoSaveHint))));
    m_closeButton->setFixedSize(80, 25);
    setTextColour(m_closeButton, Qt::red, QPalette::ButtonText);
    for (HoverButton *b : {m_okButton, m_closeButton}) {
        b->setAutoDefault(false);
        setProgramCursor(b, CursorHand);
        buttons->addWidget(b);
    }
    connect(m_okButton, &QPushButton::clicked, this, &TargetSizeDialog::onOkClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    rows->addLayout(buttons);
    column->addWidget(m_workingPanel);
    setProgramCursor(m_workingPanel, CursorArrow);

    m_okButton->setEnabled(false);
    // setText fires textChanged, which runs onSizeEdited. The disable that follows leaves OK off
    // for the size already in force, whatever onSizeEdited decided.
    m_sizeEdit->setText(QString::number(g_targetSize));
    m_okButton->setEnabled(false);
}

void TargetSizeDialog::onSizeEdited()
{
    // OK is enabled only when targetSizeOkEnabled accepts the typed text against the current
    // g_targetSize.
    m_okButton->setEnabled(targetSizeOkEnabled(m_sizeEdit->text(), g_targetSize));
}

void TargetSizeDialog::onEnterPressed()
{
    // Return applies as OK does; the size already in force has nothing to apply and closes,
    // a size that cannot be one beeps and stays to be corrected.
    if (m_okButton->isEnabled())
        onOkClicked();
    else if (readWholeNumber(m_sizeEdit->text()) == g_targetSize)
        reject();
    else
        systemBeep(0);
}

void TargetSizeDialog::onOkClicked()
{
    // This is the only place g_targetSize changes. It is reached only through an enabled OK button
    // or by Return while OK is enabled.
    g_targetSize = readWholeNumber(m_sizeEdit->text());
    accept();
}

void TargetSizeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The guard makes the title, the select-all and the focus happen on the first show only. A
    // later show keeps whatever the user has typed and selected.
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(uiText(TargetTitle));
    m_sizeEdit->selectAll();
    m_sizeEdit->setFocus();
}

// Runs the dialog modally on the stack. It returns true only when the dialog was accepted, that is
// after onOkClicked stored a new g_targetSize.
bool showTargetSizeDialog(const OwnerRect &owner, QWidget *parent)
{
    TargetSizeDialog dialog(owner, parent);
    return dialog.exec() == QDialog::Accepted;
}
