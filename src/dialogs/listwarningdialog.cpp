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

constexpr int DesignHeight = 151;
constexpr int PanelBorder = 5;
constexpr int ButtonPanelWidth = 165;

QFont serif(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TfrmRWarn::TfrmRWarn(const TOwnerRect &owner, const QString &title, const QString &message,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRWarn"));
    setWindowTitle(ProgramTitle);
    buildUi();
    applyTexts(title, message);

    const int allowance = std::max<int>(0, BorderAllowance);
    const int outerHeight = DesignHeight + allowance;
    const int outerWidth = m_wantedWidth + allowance;
    // The window manager's caption and edges lie outside the size we set.
    resize(outerWidth - 4 * EdgeWidth, outerHeight - CaptionHeight - 4 * EdgeHeight);
    const WindowPos pos =
        CentreOverOwner(owner, outerWidth, outerHeight, WindowConventions::workAreaFor(this));
    move(pos.left, pos.top);
    WindowConventions::install(this, true);
}

void TfrmRWarn::buildUi()
{
    auto *pnlGeneralPanel = new QVBoxLayout(this);
    pnlGeneralPanel->setContentsMargins(PanelBorder, PanelBorder, PanelBorder, PanelBorder);
    pnlGeneralPanel->setSpacing(0);

    auto *pnlTitle = new QHBoxLayout;
    pnlTitle->setSpacing(0);
    imgTitle = new QLabel(this);
    imgTitle->setFixedSize(32, 32);
    imgTitle->setPixmap(style()
                            ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                            .pixmap(QSize(32, 32), devicePixelRatioF()));
    lblTitle = new TRxLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(serif(29, true));
    SetTextColour(lblTitle, QColor(128, 0, 128), QPalette::WindowText);
    lblTitle->setShadowColor(Qt::white);
    lblTitle->setFixedHeight(32);
    pnlTitle->addWidget(imgTitle);
    pnlTitle->addSpacing(5); // lblTitleNull
    pnlTitle->addWidget(lblTitle, 1);
    pnlGeneralPanel->addLayout(pnlTitle);
    pnlGeneralPanel->addSpacing(13); // lblDelimiter

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setFont(serif(19));
    lblMessage->setFixedHeight(21);
    SetTextColour(lblMessage, QColor(0, 0, 255), QPalette::WindowText);
    pnlGeneralPanel->addWidget(lblMessage);
    pnlGeneralPanel->addStretch(1);

    auto *pnlShowButton = new QHBoxLayout;
    pnlShowButton->setSpacing(0);
    pnlShow = new QWidget(this);
    pnlShow->setObjectName(QStringLiteral("pnlShow"));
    pnlShow->setFixedHeight(25);
    Switch = new TRxSwitch(pnlShow);
    Switch->setObjectName(QStringLiteral("Switch"));
    Switch->move(0, 6);
    lblShow = new TClickLabel(pnlShow);
    lblShow->setObjectName(QStringLiteral("lblShow"));
    lblShow->move(20, 6);
    lblShow->setFont(serif(15));
    SetTextColour(lblShow, QColor(0, 0, 128), QPalette::WindowText);
    connect(Switch, &QAbstractButton::toggled, this, &TfrmRWarn::updateHints);
    connect(lblShow, &TClickLabel::clicked, Switch, &QAbstractButton::toggle);
    pnlShowButton->addWidget(pnlShow);
    pnlShowButton->addStretch(1);

    auto *pnlButton = new QWidget(this);
    pnlButton->setFixedSize(ButtonPanelWidth, 25);
    btnYes = new TZolvBitBtn(pnlButton);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setGeometry(0, 0, 75, 25);
    btnCancel = new TZolvBitBtn(pnlButton);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(80, 0, 85, 25);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setStyleHint(QFont::SansSerif);
    buttonFont.setPixelSize(11);
    btnYes->setFont(buttonFont);
    btnCancel->setFont(buttonFont);
    SetTextColour(btnYes, QColor(0, 128, 0), QPalette::ButtonText);
    SetTextColour(btnCancel, QColor(255, 0, 0), QPalette::ButtonText);
    btnYes->setFontColorMove(QColor(0, 128, 128));
    btnCancel->setFontColorMove(QColor(255, 0, 255));
    btnYes->setIcon(ButtonGlyphIcon(BBYES));
    btnCancel->setIcon(ButtonGlyphIcon(BBABORT));
    for (TZolvBitBtn *b : {btnYes, btnCancel}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setIconSize(QSize(18, 18));
        SetZolvCursor(b, CUR3DHAND);
    }
    connect(btnYes, &QPushButton::clicked, this, &TfrmRWarn::btnYesClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    pnlShowButton->addWidget(pnlButton);
    pnlGeneralPanel->addLayout(pnlShowButton);

    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(pnlShow, CUR3DARROW);
    SetZolvCursor(Switch, CUR3DHAND);
    SetZolvCursor(lblShow, CUR3DHAND);
}

void TfrmRWarn::applyTexts(const QString &title, const QString &message)
{
    constexpr int B = 4 * PanelBorder;
    lblTitle->setText(title);
    const int titleWidth = MeasureTextWidth(title, lblTitle->font()) + B + 32 + 5;
    lblMessage->setText(message);
    const int messageWidth =
        MeasureTextWidth(message + QStringLiteral("  "), lblMessage->font()) + B;
    lblShow->setText(Tx(ShowAgain));
    lblShow->adjustSize();
    const int showWidth = MeasureTextWidth(lblShow->text(), lblShow->font()) + 16 + 7;
    pnlShow->setFixedWidth(showWidth);
    const int rowWidth = B + showWidth + ButtonPanelWidth;
    m_wantedWidth = std::max({rowWidth, titleWidth, messageWidth});

    pnlShow->setVisible(Settings.Message != 0);
    btnYes->setText(Tx(Yes));
    btnCancel->setText(Tx(Cancel));
    updateHints();
}

void TfrmRWarn::updateHints()
{
    // The hint names what a click will set: with the switch on, a click sets "NO".
    const QString hint = HintTooltip(
        Tx(ClickToSet).replace(QLatin1String("%s"), Tx(Switch->isChecked() ? SetNo : SetYes)));
    Switch->setToolTip(hint);
    lblShow->setToolTip(hint);
    Switch->update();
}

void TfrmRWarn::btnYesClick()
{
    Settings.Message = Switch->isChecked() ? 1 : 0;
    m_result = true;
    accept();
}

bool ShowWarning(const TOwnerRect &owner, const QString &title, const QString &message)
{
    TfrmRWarn dialog(owner, title, message);
    dialog.exec();
    return dialog.result();
}
