// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include "look/placement.h"

class QTimer;
class QWidget;

// How a window places itself when it is created.
enum class WindowPlacement {
    OverOwner,  // dialogs: centred over the caller, or on the work area when it does not fit
    WorkArea,   // main window, resize tool, format parameters: centred on the work area
    Keep,       // the window places itself
};

// The behaviour every window of the program shares: the border allowance added to its size,
// its first placement, F1 opening the About window, Esc closing dialogs, and the pull-back
// into the work area once the user has finished moving it. X11 sends no mouse release at the
// end of a move, so a move counts as finished after 400 ms without a new Move event.
class WindowConventions : public QObject
{
    Q_OBJECT

public:
    // Installs itself on window (which becomes its parent). closeOnEscape for dialogs.
    static WindowConventions *install(QWidget *window, bool closeOnEscape);

    // Grows the window's size by g_borderAllowance and places it.
    void place(WindowPlacement placement, const OwnerRect &owner = {});

    static WorkArea workAreaFor(const QWidget *window);
    static OwnerRect ownerRectOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowConventions(QWidget *window, bool closeOnEscape);
    void pullBack();

    QWidget *m_window;
    QTimer *m_moveTimer;
    bool m_placed = false;
};
