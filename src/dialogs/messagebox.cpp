// SPDX-License-Identifier: MIT
#include "dialogs/messagebox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStyle>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagelayout.h"
#include "dialogs/messagetext.h"
#include "dialogs/messagetexts.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/widgetstyle.h"
#include "look/windowconventions.h"
#include "platform/sounds.h"

namespace {

// One box at a time: its owner rectangle and result live here while it is up.
TOwnerRect g_owner;
bool g_result = false;

QColor toQColor(TColor c)
{
    return {RedOf(c), GreenOf(c), BlueOf(c)};
}

QStyle::StandardPixmap stockIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

QFont sansFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

void SystemBeep(int sound)
{
    Sounds().systemSound(sound);
}

bool PlaySoundResource(const QString &name)
{
    return Sounds().playResource(name);
}

TfrmZolvMsg::TfrmZolvMsg(const QString &text, std::uint8_t kind, bool onTop,
                         const TOwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_owner(owner)
{
    setObjectName(QStringLiteral("frmZolvMsg"));
    setWindowTitle(ProgramTitle);
    setWindowIcon(QApplication::windowIcon());
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    buildUi();
    WindowConventions::install(this, true);
    applyKind(kind);
    lblTitle->setText(text);
    lblTitle->resize(lblTitle->sizeHint());
}

void TfrmZolvMsg::buildUi()
{
    pnlGeneralPanel = new QFrame(this);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));

    imgIcon = new QLabel(pnlGeneralPanel);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(8, 8, 32, 32);

    lblTitle = new TMessageText(pnlGeneralPanel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->move(48, 10);
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    lblTitle->setFont(font);
    SetTextColour(lblTitle, QColor(0, 0, 255), QPalette::WindowText);

    pnlButton = new QWidget(pnlGeneralPanel);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    pnlButton->resize(175, 30);

    btnOk = new TZolvBitBtn(pnlButton);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(0, 0, 75, 25);
    btnOk->setFont(sansFont(13));
    SetTextColour(btnOk, QColor(0, 128, 0), QPalette::ButtonText);
    btnOk->setFontColorMove(QColor(0, 128, 128));
    btnOk->setFontStyleMove(FontStylesOf(btnOk->font()));
    btnOk->setIcon(ButtonGlyphIcon(BBYES));
    connect(btnOk, &QPushButton::clicked, this, &TfrmZolvMsg::btnOkClick);

    btnClose = new TZolvBitBtn(pnlButton);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(80, 0, 90, 25);
    btnClose->setFont(sansFont(11));
    SetTextColour(btnClose, QColor(255, 0, 0), QPalette::ButtonText);
    btnClose->setFontColorMove(QColor(255, 0, 255));
    btnClose->setFontStyleMove(FontStylesOf(btnClose->font()));
    btnClose->setIcon(ButtonGlyphIcon(BBABORT));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    for (QPushButton *button :
         {static_cast<QPushButton *>(btnOk), static_cast<QPushButton *>(btnClose)}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setIconSize(QSize(18, 18));
        SetZolvCursor(button, CUR3DHAND);
    }
    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(pnlGeneralPanel, CUR3DARROW);
}

void TfrmZolvMsg::applyKind(std::uint8_t kind)
{
    using namespace messagetexts;
    const MessageKindLook look = LookOfMessageKind(kind);
    switch (look.sound) {
    case MessageSound::Exclamation:
        SystemBeep(2);
        break;
    case MessageSound::Asterisk:
        SystemBeep(1);
        break;
    case MessageSound::OwnError:
        PlaySoundResource(QStringLiteral("ZolvIncorrec"));
        break;
    case MessageSound::None:
        break;
    }

    const std::uint8_t language = look.englishCaptions ? 0 : Settings.Language;
    btnOk->setText(Tx(Yes, language));
    btnOk->setVisible(look.yesVisible);
    switch (look.rightButton) {
    case MessageButton::Close:
        btnClose->setText(Tx(Close, language));
        break;
    case MessageButton::Cancel:
        btnClose->setText(Tx(Cancel, language));
        break;
    case MessageButton::No:
        btnClose->setText(Tx(No, language));
        break;
    }

    if (look.ownFont) {
        QFont font = lblTitle->font();
        font.setPointSize(look.fontPoints);
        font.setBold(true);
        lblTitle->setFont(font);
        SetTextColour(lblTitle, toQColor(look.fontColour), QPalette::WindowText);
    }
    if (look.icon != MessageIcon::None) {
        const QIcon icon = style()->standardIcon(stockIcon(look.icon), nullptr, this);
        imgIcon->setPixmap(icon.pixmap(QSize(32, 32), devicePixelRatioF()));
    }
}

void TfrmZolvMsg::FormActivate()
{
    const MessageBoxGeometry outer =
        MessageBoxOuterSize(lblTitle->x(), lblTitle->y(), lblTitle->width(), lblTitle->height(),
                            CaptionHeight, EdgeWidth, EdgeHeight);
    // The window manager draws the caption and edges outside what we size.
    const QSize client(outer.width - 4 * EdgeWidth, outer.height - CaptionHeight - 4 * EdgeHeight);
    setFixedSize(client);
    pnlGeneralPanel->setGeometry(rect());
    pnlButton->move(pnlGeneralPanel->width() - pnlButton->width(),
                    pnlGeneralPanel->height() - pnlButton->height());
    const WindowPos pos =
        CentreOverOwner(m_owner, outer.width, outer.height, WindowConventions::workAreaFor(this));
    move(pos.left, pos.top);
}

void TfrmZolvMsg::showEvent(QShowEvent *event)
{
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TfrmZolvMsg::btnOkClick()
{
    m_result = true;
    accept();
}

bool ShowMessageBoxOver(const TOwnerRect &owner, const QString &text, std::uint8_t kind, bool onTop)
{
    g_owner = owner;
    g_result = false;
    TfrmZolvMsg box(text, kind, onTop, g_owner);
    box.exec();
    g_result = box.result();
    return g_result;
}

bool ShowMessageBox(const QString &text, std::uint8_t kind, bool onTop)
{
    TOwnerRect none;
    none.Height = 0;
    return ShowMessageBoxOver(none, text, kind, onTop);
}

bool ConfirmExit(const TOwnerRect &owner)
{
    return ShowMessageBoxOver(owner, Tx(messagetexts::ExitQuestion, Settings.Language), mkConfirm,
                              false);
}
