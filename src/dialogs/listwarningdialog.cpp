// SPDX-License-Identifier: MIT
#include "dialogs/listwarningdialog.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagetexts.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/shadowlabel.h"
#include "look/ballswitch.h"
#include "look/textfit.h"
#include "look/widgetstyle.h"
#include "look/windowconventions.h"

namespace {

using namespace messagetexts;

// The outer height in pixels before the border allowance is added; only the width follows the
// texts.
constexpr int DesignHeight = 151;
constexpr int PanelBorder = 5;
constexpr int ButtonPanelWidth = 165;

// Sizes are in pixels, not points, so the fixed label heights set in buildUi hold on any screen
// DPI; the Serif hint lets another serif face stand in when Times New Roman is absent.
QFont serif(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

ListWarningDialog::ListWarningDialog(const OwnerRect &owner, const QString &title,
                                     const QString &message, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("listWarningDialog"));
    setWindowTitle(g_programTitle);
    buildUi();
    applyTexts(title, message);

    // A negative allowance counts as 0, so it never shrinks the design size.
    const int allowance = std::max<int>(0, g_borderAllowance);
    const int outerHeight = DesignHeight + allowance;
    const int outerWidth = m_wantedWidth + allowance;
    // The window manager's caption and edges lie outside the size we set.
    resize(outerWidth - 4 * g_edgeWidth, outerHeight - g_captionHeight - 4 * g_edgeHeight);
    // Centring uses the outer size, so the whole frame, not just the client area, lands over the
    // owner within the work area.
    const WindowPos pos =
        centreOverOwner(owner, outerWidth, outerHeight, WindowConventions::workAreaFor(this));
    move(pos.left, pos.top);
    WindowConventions::install(this, true);
}

void ListWarningDialog::buildUi()
{
    auto *generalPanel = new QVBoxLayout(this);
    generalPanel->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    generalPanel->setSpacing(0);

    auto *titlePanel = new QHBoxLayout;
    titlePanel->setSpacing(0);
    m_titleImage = new QLabel(this);
    m_titleImage->setFixedSize(32, 32);
    m_titleImage->setPixmap(style()
                                ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                                .pixmap(QSize(32, 32), devicePixelRatioF()));
    m_titleLabel = new ShadowLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(serif(29, true));
    setTextColour(m_titleLabel, QColor(128, 0, 128), QPalette::WindowText);
    m_titleLabel->setShadowColor(Qt::white);
    m_titleLabel->setFixedHeight(32);
    titlePanel->addWidget(m_titleImage);
    // This 5-pixel gap is matched by the + 5 in applyTexts' title width.
    titlePanel->addSpacing(5); // m_titleNullLabel
    titlePanel->addWidget(m_titleLabel, 1);
    generalPanel->addLayout(titlePanel);
    generalPanel->addSpacing(13); // m_delimiterLabel

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setFont(serif(19));
    m_messageLabel->setFixedHeight(21);
    setTextColour(m_messageLabel, QColor(0, 0, 255), QPalette::WindowText);
    generalPanel->addWidget(m_messageLabel);
    generalPanel->addStretch(1);

    auto *showButtonPanel = new QHBoxLayout;
    showButtonPanel->setSpacing(0);
    m_showPanel = new QWidget(this);
    m_showPanel->setObjectName(QStringLiteral("showPanel"));
    m_showPanel->setFixedHeight(25);
    m_showAgainSwitch = new BallSwitch(m_showPanel);
    m_showAgainSwitch->setObjectName(QStringLiteral("Switch"));
    m_showAgainSwitch->move(0, 6);
    m_showLabel = new ClickLabel(m_showPanel);
    m_showLabel->setObjectName(QStringLiteral("showLabel"));
    // Room around the text for the focus mark; the text stays 20 pixels right of the switch.
    m_showLabel->setContentsMargins(2, 1, 2, 1);
    m_showLabel->move(18, 5);
    m_showLabel->setFont(serif(15));
    setTextColour(m_showLabel, QColor(0, 0, 128), QPalette::WindowText);
    // Each toggle rewrites the tooltips so they always name what the next click will set.
    connect(m_showAgainSwitch, &QAbstractButton::toggled, this, &ListWarningDialog::updateHints);
    // Clicking the caption toggles the switch, as clicking the switch itself does.
    connect(m_showLabel, &ClickLabel::clicked, m_showAgainSwitch, &QAbstractButton::toggle);
    showButtonPanel->addWidget(m_showPanel);
    showButtonPanel->addStretch(1);

    auto *buttonPanel = new QWidget(this);
    // 165 pixels is exactly Yes (0 to 75), a 5-pixel gap and Cancel (80 to 165).
    buttonPanel->setFixedSize(ButtonPanelWidth, 25);
    m_yesButton = new HoverButton(buttonPanel);
    m_yesButton->setObjectName(QStringLiteral("yesButton"));
    m_yesButton->setGeometry(0, 0, 75, 25);
    m_cancelButton = new HoverButton(buttonPanel);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(80, 0, 85, 25);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setStyleHint(QFont::SansSerif);
    buttonFont.setPixelSize(11);
    m_yesButton->setFont(buttonFont);
    m_cancelButton->setFont(buttonFont);
    setTextColour(m_yesButton, QColor(0, 128, 0), QPalette::ButtonText);
    setTextColour(m_cancelButton, QColor(255, 0, 0), QPalette::ButtonText);
    m_yesButton->setFontColorMove(QColor(0, 128, 128));
    m_cancelButton->setFontColorMove(QColor(255, 0, 255));
    m_yesButton->setIcon(buttonGlyphIcon(GlyphYes));
    m_cancelButton->setIcon(buttonGlyphIcon(GlyphAbort));
    // Answerable from the keyboard: the caption of the switch, Yes and Cancel take the focus in
    // that order, Space and Return press the focused button, and Yes has it at the start.
    m_showLabel->setFocusPolicy(Qt::TabFocus);
    for (HoverButton *b : {m_yesButton, m_cancelButton}) {
        b->setFocusPolicy(Qt::StrongFocus);
        // With autoDefault off, Return presses only the focused button and never some default one.
        b->setAutoDefault(false);
        b->setIconSize(QSize(18, 18));
        setProgramCursor(b, CursorHand);
    }
    connect(m_yesButton, &QPushButton::clicked, this, &ListWarningDialog::onYesClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    showButtonPanel->addWidget(buttonPanel);
    generalPanel->addLayout(showButtonPanel);

    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_showPanel, CursorArrow);
    setProgramCursor(m_showAgainSwitch, CursorHand);
    setProgramCursor(m_showLabel, CursorHand);
}

void ListWarningDialog::showEvent(QShowEvent *event)
{
    // Focus goes to Yes only on the first show, so showing the window again does not move focus
    // the user has already changed.
    if (!m_shown) {
        m_shown = true;
        m_yesButton->setFocus();
    }
    QDialog::showEvent(event);
}

void ListWarningDialog::applyTexts(const QString &title, const QString &message)
{
    // Four panel borders' worth of slack, added to each measured width below.
    constexpr int B = 4 * PanelBorder;
    m_titleLabel->setText(title);
    // Title width is the text plus the 32-pixel icon and the 5-pixel gap beside it.
    const int titleWidth = measureTextWidth(title, m_titleLabel->font()) + B + 32 + 5;
    m_messageLabel->setText(message);
    // Two spaces are measured with the message to leave a little room either side of the centred
    // text.
    const int messageWidth =
        measureTextWidth(message + QStringLiteral("  "), m_messageLabel->font()) + B;
    m_showLabel->setText(uiText(ShowAgain));
    m_showLabel->adjustSize();
    // The caption's own measured width plus a fixed 23 pixels gives the panel width, fixed so the
    // button panel sits right after it.
    const int showWidth = measureTextWidth(m_showLabel->text(), m_showLabel->font()) + 16 + 7;
    m_showPanel->setFixedWidth(showWidth);
    const int rowWidth = B + showWidth + ButtonPanelWidth;
    // The widest of the three wins; for example, a row of 305, a title of 250 and a message of 340
    // give 340.
    m_wantedWidth = std::max({rowWidth, titleWidth, messageWidth});

    // With confirmDiscard at 0 the switch row is hidden; its width still counts toward the dialog
    // width above.
    m_showPanel->setVisible(g_settings.confirmDiscard != 0);
    m_yesButton->setText(uiText(Yes));
    m_cancelButton->setText(uiText(Cancel));
    updateHints();
}

void ListWarningDialog::updateHints()
{
    // The hint names what a click will set: with the switch on, a click sets "NO".
    const QString hint = hintTooltip(
        uiText(ClickToSet)
            .replace(QLatin1String("%s"), uiText(m_showAgainSwitch->isChecked() ? SetNo : SetYes)));
    m_showAgainSwitch->setToolTip(hint);
    m_showLabel->setToolTip(hint);
    // A repaint follows the tooltip change so the switch's drawing updates.
    m_showAgainSwitch->update();
}

void ListWarningDialog::onYesClicked()
{
    // Only Yes writes the switch back into settings: checked gives 1, unchecked 0; Cancel and Esc
    // go through reject and leave it unchanged.
    g_settings.confirmDiscard = m_showAgainSwitch->isChecked() ? 1 : 0;
    // result() returns this flag rather than QDialog's own code, so showWarning is true only after
    // Yes.
    m_result = true;
    accept();
}

bool showWarning(const OwnerRect &owner, const QString &title, const QString &message)
{
    // The dialog has no parent and lives on the stack, so it is destroyed when this function
    // returns.
    ListWarningDialog dialog(owner, title, message);
    dialog.exec();
    return dialog.result();
}
