// SPDX-License-Identifier: MIT
#include "app/splashwindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>

#include "core/language.h"
#include "core/settings.h"
#include "look/cursors.h"
#include "look/shadowlabel.h"
#include "look/textfit.h"

namespace {

constexpr CatalogueText LoadingText = {"Loading", "Загрузка  "};
} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    // Closing only hides the window, so whoever holds the pointer must delete it; the start-up
    // code deletes it on each early exit.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // buildUi places every child in absolute pixels taken from rect(), so the size must be fixed
    // before buildUi runs.
    setFixedSize(345, 108);
    setProgramCursor(this, CursorWait);
    buildUi();
    // primaryScreen can return null; the window then keeps its default position. Example on a 1920
    // x 1080 screen at 0,0: x = (1920 - 345) / 2 = 787, y = (1080 - 108) / 2 = 486.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

void SplashWindow::buildUi()
{
    auto *generalPanel = new QFrame(this);
    generalPanel->setObjectName(QStringLiteral("generalPanel"));
    generalPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    generalPanel->setAutoFillBackground(true);
    QPalette olive = generalPanel->palette();
    olive.setColor(QPalette::Window, QColor(0x80, 0x80, 0x00));
    generalPanel->setPalette(olive);
    // The olive sunken panel fills the whole 345 x 108 window and frames the white panel inside
    // it.
    generalPanel->setGeometry(rect());

    auto *generalWorkPanel = new QFrame(generalPanel);
    generalWorkPanel->setObjectName(QStringLiteral("generalWorkPanel"));
    generalWorkPanel->setAutoFillBackground(true);
    QPalette white = generalWorkPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    generalWorkPanel->setPalette(white);
    // Inset by 10 on each side, the white panel is 325 x 88 at 10,10.
    generalWorkPanel->setGeometry(rect().adjusted(10, 10, -10, -10));

    m_iconImage = new QLabel(generalWorkPanel);
    m_iconImage->setObjectName(QStringLiteral("iconImage"));
    m_iconImage->setGeometry(10, 10, 64, 64);
    drawIconScaled(QIcon(QStringLiteral(":/icons/quiltora.svg")), m_iconImage, true);

    // "Loading" in red bold serif with a yellow shadow 2 pixels towards the upper right.
    auto *caption = new ShadowLabel(generalWorkPanel);
    caption->setObjectName(QStringLiteral("loadingLabel"));
    // x = 325 - 10 - 231 = 84, so the caption spans 84 to 315 and keeps the same 10-pixel margin
    // on the right as the icon keeps on the left; the icon ends at 74.
    caption->setGeometry(generalWorkPanel->width() - 10 - 231, 10, 231, 64);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // Language 1 gets a 36-point size; every other language gets a fixed pixel size.
    if (g_settings.language == 1)
        font.setPointSize(36);
    else
        font.setPixelSize(56); // a 64-pixel character cell
    caption->setFont(font);
    caption->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    caption->setShadowColor(QColor(Qt::yellow));
    caption->setShadowSize(2);
    caption->setShadowPos(ShadowLabel::ShadowPos::RightTop);
    QPalette red = caption->palette();
    red.setColor(QPalette::WindowText, QColor(Qt::red));
    caption->setPalette(red);
    caption->setText(uiText(LoadingText, g_settings.language));
    m_loadingLabel = caption;
}

void SplashWindow::showNow()
{
    // No opening animation: the slow start-up work that follows blocks the event loop, so
    // an animation would freeze half way; the window is shown complete at once instead.
    show();
    // raise() lifts the window above others; repaint() paints it synchronously; processEvents()
    // lets the window system map it before the blocking start-up work holds the event loop.
    raise();
    repaint();
    QApplication::processEvents();
}
