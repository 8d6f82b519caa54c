// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QStringView>

// Reads a whole-number integer the way the settings file and the number fields accept it:
// leading blanks, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x", "X", "0x" or "0X". Anything else, or a value outside 32 bits, gives nothing.
// Hexadecimal takes the full unsigned 32-bit range and wraps ("$FFFFFFFF" is -1).
std::optional<int> parseInteger(QStringView text);
