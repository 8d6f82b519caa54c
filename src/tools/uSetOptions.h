// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "look/placement.h"

class QColorDialog;

// Which settings the last confirmed options dialog changed (TOptionsChange bits).
extern std::uint8_t OptionsChanged;

// The options dialog over owner; true when the user confirmed it with OK (the settings are
// then written).
bool ShowOptionsDialog(const TOwnerRect &owner, QColorDialog *colorDialog);
