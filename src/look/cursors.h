// SPDX-License-Identifier: MIT
#pragma once

#include <QCursor>

class QWidget;

// The program's cursor numbers. 0 and below stay the toolkit's own.
enum ZolvCursorNumber : int
{
    CUR3DARROW = 1,
    CUR3DHAND = 2,
    CUR3DWAIT = 3,
    CUR3DSIZENS = 4,
    CUR3DSIZEWE = 5,
    CUR3DMOVE = 6,
};

// Module start-up: reads the six cursors from the resources into the cursor table. A cursor
// whose data is damaged leaves its slot empty; the toolkit's matching shape stands in.
void InstallCursors();
// Module shutdown: empties the table and gives every widget back its own cursor.
void RestoreCursors();
bool CursorsInstalled();

// The current picture of a slot (the running frame of an animated one).
QCursor ZolvCursor(int number);
// widget shows slot number; animated slots swap frames on it while it is visible.
void SetZolvCursor(QWidget *widget, int number);
// The screen-wide cursor (over every window) becomes slot number until RestoreScreenCursor.
void SetScreenCursor(int number);
void RestoreScreenCursor();
// For tests: whether the frame timer of slot number runs, and which step it shows.
bool CursorAnimating(int number);
int CursorStep(int number);
