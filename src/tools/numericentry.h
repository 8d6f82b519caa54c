// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>

// Character codes the key filters see besides printable characters.
namespace keycode {
constexpr char16_t Backspace = 8;
constexpr char16_t Enter = 13;
constexpr char16_t CtrlC = 3;
constexpr char16_t CtrlV = 22;
constexpr char16_t CtrlX = 24;
constexpr char16_t CtrlZ = 26;
} // namespace keycode

// Key filters of the number fields. Each gets the field's current text (before the key),
// the caret position (0-based start of the selection) and the typed character, which it
// leaves, replaces, or clears to QChar() when the key is swallowed (the caller beeps then).
// Returns false when swallowed.
//
// Whole numbers (maxDecimals 0): digits and Backspace only. With decimals: digits while the
// decimals are not full or the caret is left of the point; "." or "," becomes decimalChar
// once, never at the start.
bool numberKeyFilter(const QString &text, int caret, QChar &key, int maxDecimals,
                     QChar decimalChar = u'.');
// Latin letters and digits anywhere; a space, "-" or ":" after the first position; the
// clipboard keys, Enter and Backspace always.
bool textKeyFilter(const QString &text, int caret, QChar &key);

// The target size field: OK is enabled exactly when the text reads as a whole number (see
// ParseInteger) of at least 1 that differs from the current target size. Values below 1
// would give the composition nothing to draw, so they are refused too.
bool targetSizeOkEnabled(const QString &text, int targetSize);
// The number in the field, 0 when the text is not one.
int readWholeNumber(const QString &text);
