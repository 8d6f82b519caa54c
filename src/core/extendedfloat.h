// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A binary floating-point number with a 64-bit significand, rounded to nearest (ties to even)
// after every operation: the x87 extended precision the size rule and the calculator's
// conversion were first worked out in, now the same on every processor and compiler (arm64's
// long double has 113 bits, MSVC's 53, and half-way sizes came out differently). Finite values
// only; the exponent range is far wider than any caller needs.
class ExtendedFloat
{
public:
    constexpr ExtendedFloat() = default; // +0

    static ExtendedFloat fromInteger(std::int64_t value);
    static ExtendedFloat fromDouble(double value); // exact; value must be finite
    // numerator / denominator rounded once, as a decimal constant such as 2.54L is.
    static ExtendedFloat fromRatio(std::int64_t numerator, std::int64_t denominator);

    friend ExtendedFloat operator+(const ExtendedFloat &a, const ExtendedFloat &b);
    friend ExtendedFloat operator-(const ExtendedFloat &a, const ExtendedFloat &b);
    friend ExtendedFloat operator*(const ExtendedFloat &a, const ExtendedFloat &b);
    // b must not be zero.
    friend ExtendedFloat operator/(const ExtendedFloat &a, const ExtendedFloat &b);

    // The nearest whole number, ties to even (nearbyintl in the default rounding mode).
    ExtendedFloat roundedToInteger() const;
    // Rounded to nearest, ties to even, as a cast of a long double to double.
    double toDouble() const;
    // Toward zero, as a cast to an integer; the value must fit in 64 bits.
    std::int64_t truncated() const;

    // The value is (negative ? -1 : 1) * significand * 2^exponent; the significand's top bit
    // is set unless the value is zero.
    bool negative() const { return m_negative; }
    std::uint64_t significand() const { return m_significand; }
    std::int32_t exponent() const { return m_exponent; }
    bool isZero() const { return m_significand == 0; }

private:
    struct Wide; // a 128-bit magnitude
    static ExtendedFloat rounded(bool negative, Wide magnitude, std::int64_t exponent);
    static ExtendedFloat fromMagnitude(bool negative, std::uint64_t magnitude);

    bool m_negative = false;
    std::int32_t m_exponent = 0;
    std::uint64_t m_significand = 0;
};
