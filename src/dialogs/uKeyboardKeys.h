// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "look/placement.h"

// The list of keyboard shortcuts, modal, centred over owner. Three actions are the main
// window's menu hints as they stand.
void ShowKeyboardShortcuts(const TOwnerRect &owner, const QString &newHint,
                           const QString &viewHint, const QString &calculatorHint);
