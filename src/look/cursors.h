// SPDX-License-Identifier: MIT
#pragma once

#include <QCursor>

class QWidget;

// The program's cursor numbers. 0 and below stay the toolkit's own.
enum CursorId : int
{
    CursorArrow = 1,
    CursorHand = 2,
    CursorWait = 3,
    CursorSizeVertical = 4,
    CursorSizeHorizontal = 5,
    CursorMove = 6,
};

// Module start-up: reads the six cursors from the resources into the cursor table. A cursor
// whose data is damaged leaves its slot empty; the toolkit's matching shape stands in.
void installCursors();
// Module shutdown: empties the table and gives every widget back its own cursor.
void restoreCursors();
bool cursorsInstalled();

// The current picture of a slot (the running frame of an animated one).
QCursor programCursor(int number);
// widget shows slot number; animated slots swap frames on it while it is visible.
void setProgramCursor(QWidget *widget, int number);
// The screen-wide cursor (over every window) becomes slot number until restoreScreenCursor.
void setScreenCursor(int number);
void restoreScreenCursor();
// For tests: whether the frame timer of slot number runs, and which step it shows.
bool cursorAnimating(int number);
int cursorStep(int number);
