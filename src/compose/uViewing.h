// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class QWidget;
class TPictureList;
class TSharedDialogs;

// The common height (side by side) or width (stacked) of the merge; set by the main window
// before the viewer opens, changed by the viewer's Resize.
extern std::int32_t TargetSize;

// Composes the list into one picture, shows it modally over owner and lets the user save
// it. Returns true when the merged picture was saved (the list then holds no unsaved work).
bool ShowMergedViewer(QWidget *owner, TPictureList &list, TSharedDialogs &dialogs);
