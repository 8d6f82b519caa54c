// SPDX-License-Identifier: MIT
#include "tools/numericentry.h"

#include "core/numparse.h"

namespace {

// Only ASCII 0 to 9 count; digits of other scripts are swallowed.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Clears the key and returns false, so a filter can swallow a key and report it in a single
// return.
bool swallow(QChar &key)
{
    key = QChar();
    return false;
}

} // namespace

bool numberKeyFilter(const QString &text, int caret, QChar &key, int maxDecimals, QChar decimalChar)
{
    if (key == QChar(keycode::Backspace))
        return true;
    if (maxDecimals <= 0)
        return isDigit(key) ? true : swallow(key);

    const qsizetype p = text.indexOf(u'.') + 1; // 1-based, 0 when there is none
    const qsizetype n = text.size();
    if (isDigit(key)) {
        // Example with 2 decimals: "1.2" has p 2 and n 3, one decimal, so a digit goes anywhere.
        // "1.25" has two decimals, so a digit is taken only at caret 0 or 1, left of the point.
        if (p == 0 || n - p < maxDecimals || p > caret)
            return true;
        return swallow(key);
    }
    if (key == u'.' || key == u',') {
        // A second separator, one at the start or one in an empty field is swallowed.
        if (p != 0 || caret == 0 || text.isEmpty())
            return swallow(key);
        key = decimalChar;
        return true;
    }
    return swallow(key);
}

bool textKeyFilter(const QString &, int caret, QChar &key)
{
    switch (key.unicode()) {
    case keycode::CtrlC:
    case keycode::CtrlV:
    case keycode::CtrlX:
    case keycode::CtrlZ:
    case keycode::Enter:
    case keycode::Backspace:
        return true;
    default:
        break;
    }
    if (isLatinLetter(key) || isDigit(key))
        return true;
    if (caret > 0 && (key == u' ' || key == u'-' || key == u':'))
        return true;
    return swallow(key);
}

int readWholeNumber(const QString &text)
{
    return parseInteger(text).value_or(0);
}

bool targetSizeOkEnabled(const QString &text, int targetSize)
{
    const int v = readWholeNumber(text);
    return v >= 1 && v != targetSize;
}
