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

constexpr TLangText LoadingText = {"Loading", "Загрузка  "};
} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmLoading"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(345, 108);
    SetZolvCursor(this, CUR3DWAIT);
    buildUi();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

void SplashWindow::buildUi()
{
    auto *pnlGeneralPanel = new QFrame(this);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    pnlGeneralPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlGeneralPanel->setAutoFillBackground(true);
    QPalette olive = pnlGeneralPanel->palette();
    olive.setColor(QPalette::Window, QColor(0x80, 0x80, 0x00));
    pnlGeneralPanel->setPalette(olive);
    pnlGeneralPanel->setGeometry(rect());

    auto *pnlGeneralWork = new QFrame(pnlGeneralPanel);
    pnlGeneralWork->setObjectName(QStringLiteral("pnlGeneralWork"));
    pnlGeneralWork->setAutoFillBackground(true);
    QPalette white = pnlGeneralWork->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlGeneralWork->setPalette(white);
    pnlGeneralWork->setGeometry(rect().adjusted(10, 10, -10, -10));

    imgIcon = new QLabel(pnlGeneralWork);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(10, 10, 64, 64);
    DrawIconScaled(QIcon(QStringLiteral(":/icons/quiltora.svg")), imgIcon, true);

    // "Loading" in red bold serif with a yellow shadow 2 pixels towards the upper right.
    auto *caption = new TRxLabel(pnlGeneralWork);
    caption->setObjectName(QStringLiteral("lblLoading"));
    caption->setGeometry(pnlGeneralWork->width() - 10 - 231, 10, 231, 64);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    if (Settings.Language == 1)
        font.setPointSize(36);
    else
        font.setPixelSize(56); // a 64-pixel character cell
    caption->setFont(font);
    caption->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    caption->setShadowColor(QColor(Qt::yellow));
    caption->setShadowSize(2);
    caption->setShadowPos(TRxLabel::ShadowPos::RightTop);
    QPalette red = caption->palette();
    red.setColor(QPalette::WindowText, QColor(Qt::red));
    caption->setPalette(red);
    caption->setText(Tx(LoadingText, Settings.Language));
    lblLoading = caption;
}

void SplashWindow::showNow()
{
    // No opening animation: the slow start-up work that follows blocks the event loop, so
    // an animation would freeze half way; the window is shown complete at once instead.
    show();
    raise();
    repaint();
    QApplication::processEvents();
}
