// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QLocale>
#include <QString>

// The pixel and centimetre conversion of the calculator, at a resolution in dots per inch.
enum class CalcMode { CmToPixel = 0, PixelToCm = 1 };

// Reads a field as a decimal number. The key filter always enters "." while results are shown
// in the user's number format, so both must read back: a text holding the locale's decimal
// separator is read in the locale (grouping allowed); otherwise "." is the decimal point and
// no grouping is allowed. Nothing when the text is not a number.
std::optional<double> readDecimal(const QString &text, const QLocale &locale);

// The result text for the length and resolution fields, or nothing when the resolution is 0
// (the result then keeps its text). A resolution that is not a number counts as 1, a length
// that is not a number as 0; both are held as 32-bit floats. Pixels to centimetres rounds to
// two decimals (ties to even) and shows them grouped; centimetres to pixels rounds to a whole
// number (ties to even) and shows it plainly.
std::optional<QString> convertLength(CalcMode mode, const QString &sizeText, const QString &dpiText,
                                     const QLocale &locale = QLocale::system());

// The resolution stored when the calculator closes: the field as a whole number, 1 when it
// is not one; no range test (the settings reader repairs it at the next start).
int dpiToStore(const QString &dpiText);
