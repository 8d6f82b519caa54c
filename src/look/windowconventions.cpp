// SPDX-License-Identifier: MIT
#include "look/windowconventions.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "core/programvalues.h"

namespace {
constexpr int MoveSettleMs = 400;
}

WindowConventions::WindowConventions(QWidget *window, bool closeOnEscape)
    : QObject(window), m_window(window), m_moveTimer(new QTimer(this))
{
    m_moveTimer->setSingleShot(true);
    m_moveTimer->setInterval(MoveSettleMs);
    connect(m_moveTimer, &QTimer::timeout, this, &WindowConventions::pullBack);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [] { showAbout(); });
    // F10 opens the first menu of the window's menu bar, as on Windows.
    auto *menus = new QShortcut(QKeySequence(Qt::Key_F10), window);
    menus->setContext(Qt::WindowShortcut);
    connect(menus, &QShortcut::activated, this, [window] {
        auto *bar = window->findChild<QMenuBar *>();
        if (!bar)
            return;
        const auto actions = bar->actions();
        for (QAction *action : actions) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
                bar->setActiveAction(action);
                return;
            }
        }
    });
    if (closeOnEscape) {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
    window->installEventFilter(this);
}

WindowConventions *WindowConventions::install(QWidget *window, bool closeOnEscape)
{
    return new WindowConventions(window, closeOnEscape);
}

WorkArea WindowConventions::workAreaFor(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, 1024, 738};
    const QRect r = screen->availableGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

OwnerRect WindowConventions::ownerRectOf(const QWidget *window)
{
    if (!window)
        return {};
    const QRect r = window->frameGeometry();
    return {r.left(), r.top(), r.height(), r.width()};
}

void WindowConventions::place(WindowPlacement placement, const OwnerRect &owner)
{
    if (g_borderAllowance > 0)
        m_window->resize(m_window->width() + g_borderAllowance, m_window->height() + g_borderAllowance);
    const WorkArea area = workAreaFor(m_window);
    // The rules place the outer frame: a shown window has one; before its first showing the
    // title bar and edges are estimated from the system metrics.
    int w = m_window->width() + 4 * g_edgeWidth;
    int h = m_window->height() + g_captionHeight + 4 * g_edgeHeight;
    if (m_window->isVisible()) {
        w = m_window->frameGeometry().width();
        h = m_window->frameGeometry().height();
    }
    WindowPos pos;
    switch (placement) {
    case WindowPlacement::OverOwner:
        pos = centreOverOwner(owner, w, h, area);
        break;
    case WindowPlacement::WorkArea:
        pos = alignOnWorkArea(w, h, 0, 0, area);
        break;
    case WindowPlacement::Keep:
        m_placed = true;
        return;
    }
    m_window->move(pos.left, pos.top);
    m_placed = true;
}

bool WindowConventions::eventFilter(QObject *watched, QEvent *event)
{
    // Moving and sizing both end in a pull-back into the work area.
    if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        m_placed && m_window->isVisible())
        m_moveTimer->start();
    return QObject::eventFilter(watched, event);
}

void WindowConventions::pullBack()
{
    // Only a move by the user, who moves the active window; the program itself parks a
    // window out of sight while a tool is open.
    if (!m_window->isActiveWindow())
        return;
    // A pause with the button still down is not the end of the drag.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_moveTimer->start();
        return;
    }
    const QRect frame = m_window->frameGeometry();
    const WindowPos pos = clampToWorkArea(frame.left(), frame.top(), frame.width(), frame.height(),
                                          workAreaFor(m_window));
    if (pos.left != frame.left() || pos.top != frame.top())
        m_window->move(pos.left, pos.top);
}
