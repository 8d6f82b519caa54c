// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Asks the desktop's file manager to show its properties window for a file. The path travels
// as a message argument, never through a shell. Returns false when no file manager answered;
// the caller then shows its own window.
bool showDesktopFileProperties(const QString &path);
