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
#include "look/menustyle.h"
#include "look/cursors.h"
#include "look/widgetstyle.h"
#include "look/windowconventions.h"
#include "platform/sounds.h"

namespace {

// One box at a time: its owner rectangle and result live here while it is up.
OwnerRect g_owner;
// Reset to false before each box and set from its answer after exec returns.
bool g_result = false;

// Any icon not listed, including Information, maps to the information pixmap; applyKind never
// calls this for MessageIcon::None.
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

// Pixel sizes keep the button captions the same size on any screen DPI.
QFont sansFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Forwards to the platform sound service; the number is passed through unchanged.
void systemBeep(int sound)
{
    soundService().systemSound(sound);
}

bool playSoundResource(const QString &name)
{
    return soundService().playResource(name);
}

// onTop sets the stay-on-top flag before the box is first shown.
MessageBox::MessageBox(const QString &text, std::uint8_t kind, bool onTop, const OwnerRect &owner,
                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_owner(owner)
{
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(g_programTitle);
    setWindowIcon(QApplication::windowIcon());
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // applyKind needs the widgets buildUi creates, and the text is set last so the size hint below
    // is measured in whatever font applyKind chose.
    buildUi();
    WindowConventions::install(this, true);
    applyKind(kind);
    m_titleLabel->setText(text);
    m_titleLabel->resize(m_titleLabel->sizeHint());
}

void MessageBox::buildUi()
{
    m_generalPanel = new QFrame(this);
    m_generalPanel->setObjectName(QStringLiteral("generalPanel"));

    m_iconImage = new QLabel(m_generalPanel);
    m_iconImage->setObjectName(QStringLiteral("iconImage"));
    m_iconImage->setGeometry(8, 8, 32, 32);

    m_titleLabel = new MessageText(m_generalPanel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->move(48, 10);
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    m_titleLabel->setFont(font);
    setTextColour(m_titleLabel, QColor(0, 0, 255), QPalette::WindowText);

    m_buttonPanel = new QWidget(m_generalPanel);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    // The panel is 175 by 30 pixels, holding OK (0 to 75) and Close (80 to 170); onActivated pins
    // it to the bottom-right corner.
    m_buttonPanel->resize(175, 30);

    m_okButton = new HoverButton(m_buttonPanel);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(0, 0, 75, 25);
    m_okButton->setFont(sansFont(13));
    setTextColour(m_okButton, QColor(0, 128, 0), QPalette::ButtonText);
    m_okButton->setFontColorMove(QColor(0, 128, 128));
    m_okButton->setFontStyleMove(fontStylesOf(m_okButton->font()));
    m_okButton->setIcon(buttonGlyphIcon(GlyphYes));
    connect(m_okButton, &QPushButton::clicked, this, &MessageBox::onOkClicked);

    m_closeButton = new HoverButton(m_buttonPanel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setGeometry(80, 0, 90, 25);
    m_closeButton->setFont(sansFont(11));
    setTextColour(m_closeButton, QColor(255, 0, 0), QPalette::ButtonText);
    m_closeButton->setFontColorMove(QColor(255, 0, 255));
    m_closeButton->setFontStyleMove(fontStylesOf(m_closeButton->font()));
    m_closeButton->setIcon(buttonGlyphIcon(GlyphAbort));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    for (QPushButton *button :
         {static_cast<QPushButton *>(m_okButton), static_cast<QPushButton *>(m_closeButton)}) {
        // Tab, Shift+Tab and the arrows move between the buttons; Space and Return press the
        // focused one. None is the default: Return never answers for a button without focus.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setIconSize(QSize(18, 18));
        setProgramCursor(button, CursorHand);
    }
    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_generalPanel, CursorArrow);
}

void MessageBox::applyKind(std::uint8_t kind)
{
    using namespace messagetexts;
    const MessageKindLook look = lookOfMessageKind(kind);
    // The sound plays when the kind is applied, that is while the box is being built, before it
    // appears.
    switch (look.sound) {
    case MessageSound::Exclamation:
        systemBeep(2);
        break;
    case MessageSound::Asterisk:
        systemBeep(1);
        break;
    case MessageSound::OwnError:
        playSoundResource(QStringLiteral("mistake"));
        break;
    case MessageSound::None:
        break;
    }

    // Kinds with englishCaptions use language 0, the English texts, regardless of the setting.
    const std::uint8_t language = look.englishCaptions ? 0 : g_settings.language;
    m_okButton->setText(uiText(Yes, language));
    m_okButton->setVisible(look.yesVisible);
    switch (look.rightButton) {
    case MessageButton::Close:
        m_closeButton->setText(uiText(Close, language));
        break;
    case MessageButton::Cancel:
        m_closeButton->setText(uiText(Cancel, language));
        break;
    case MessageButton::No:
        m_closeButton->setText(uiText(No, language));
        break;
    }

    // A kind with its own font replaces only the point size, weight and colour of the label's
    // font, keeping the face.
    if (look.ownFont) {
        QFont font = m_titleLabel->font();
        font.setPointSize(look.fontPoints);
        font.setBold(true);
        m_titleLabel->setFont(font);
        setTextColour(m_titleLabel, toQColor(look.fontColour), QPalette::WindowText);
    }
    // With MessageIcon::None the icon label is left without a picture.
    if (look.icon != MessageIcon::None) {
        const QIcon icon = style()->standardIcon(stockIcon(look.icon), nullptr, this);
        m_iconImage->setPixmap(icon.pixmap(QSize(32, 32), devicePixelRatioF()));
    }
}

void MessageBox::onActivated()
{
    // The outer size is derived from where the message label sits and how large it is, together
    // with the window manager's caption and edge sizes; the client size then drops the caption and
    // four edge widths, as in ListWarningDialog.
    const MessageBoxGeometry outer =
        messageBoxOuterSize(m_titleLabel->x(), m_titleLabel->y(), m_titleLabel->width(),
                            m_titleLabel->height(), g_captionHeight, g_edgeWidth, g_edgeHeight);
    // The window manager draws the caption and edges outside what we size.
    const QSize client(outer.width - 4 * g_edgeWidth,
                       outer.height - g_captionHeight - 4 * g_edgeHeight);
    setFixedSize(client);
    // The panel fills the client area, and the button panel is moved to its bottom-right corner;
    // for example, a 300 by 120 client puts the 175 by 30 panel at (125, 90).
    m_generalPanel->setGeometry(rect());
    m_buttonPanel->move(m_generalPanel->width() - m_buttonPanel->width(),
                        m_generalPanel->height() - m_buttonPanel->height());
    const WindowPos pos =
        centreOverOwner(m_owner, outer.width, outer.height, WindowConventions::workAreaFor(this));
    move(pos.left, pos.top);
}

void MessageBox::showEvent(QShowEvent *event)
{
    // Sizing, placing and focusing happen only on the first show; focus goes to OK unless the kind
    // hid it, then to Close.
    if (!m_activated) {
        m_activated = true;
        onActivated();
        (m_okButton->isHidden() ? m_closeButton : m_okButton)->setFocus();
    }
    QDialog::showEvent(event);
}

void MessageBox::onOkClicked()
{
    // Only OK sets true; Close, Esc and the title-bar button go through reject and leave it false.
    m_result = true;
    accept();
}

bool showMessageBoxOver(const OwnerRect &owner, const QString &text, std::uint8_t kind, bool onTop)
{
    g_owner = owner;
    g_result = false;
    MessageBox box(text, kind, onTop, g_owner);
    box.exec();
    g_result = box.result();
    return g_result;
}

bool showMessageBox(const QString &text, std::uint8_t kind, bool onTop)
{
    // Only Height is set, to 0; every other field keeps OwnerRect's default.
    OwnerRect none;
    none.Height = 0;
    return showMessageBoxOver(none, text, kind, onTop);
}

bool confirmExit(const OwnerRect &owner)
{
    // The exit question is asked in the language from settings, with the MessageConfirm kind and
    // without stay-on-top.
    return showMessageBoxOver(owner, uiText(messagetexts::ExitQuestion, g_settings.language),
                              MessageConfirm, false);
}
