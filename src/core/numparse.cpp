// SPDX-License-Identifier: MIT
#include "core/numparse.h"

#include <cstdint>

// Only spaces are skipped at the start, not tabs, and nothing may follow the digits, so "12 "
// gives nothing. A sign or prefix with no digits after it, such as "-" or "$", also gives nothing.
std::optional<int> parseInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    // The sign must come before the prefix: "-$10" is read, but "$-10" is not.
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;

    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        // The check after each digit keeps value far from 64-bit overflow. The decimal limit of
        // 2^31 admits "-2147483648", and the positive case is narrowed further below.
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return std::nullopt;
    }
    if (hex) {
        // Two's complement wrap, as the platform parser does for "$FFFFFFFF" and "-$1".
        auto bits = static_cast<std::uint32_t>(value);
        // For example, "-$1" becomes 0xFFFFFFFF, which is -1, and "$80000000" becomes the smallest
        // int.
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    if (!negative && value > 0x7FFFFFFFull)
        return std::nullopt;
    // The negation is done in 64 bits, so 2^31 becomes the smallest int without overflow.
    return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
}
