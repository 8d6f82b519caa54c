// SPDX-License-Identifier: MIT
#include "core/extendedfloat.h"

#include <algorithm>
#include <bit>
#include <cmath>

struct ExtendedFloat::Wide
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool isZero() const { return high == 0 && low == 0; }
    int leadingZeros() const { return high ? std::countl_zero(high) : 64 + std::countl_zero(low); }
    Wide shiftedLeft(int n) const
    {
        if (n == 0)
            return *this;
        if (n >= 64)
            return {low << (n - 64), 0};
        return {high << n | low >> (64 - n), low << n};
    }
    // Bits shifted out are kept as one sticky bit in bit 0, which is enough for rounding later
    // as long as at least two bits lie between it and the rounding point.
    Wide shiftedRightSticky(int n) const
    {
        if (n == 0)
            return *this;
        if (n >= 128)
            return {0, isZero() ? 0u : 1u};
        Wide out;
        std::uint64_t lost = 0;
        if (n >= 64) {
            out = {0, high >> (n - 64)};
            lost = low | (n > 64 ? high << (128 - n) : 0);
        } else {
            out = {high >> n, low >> n | high << (64 - n)};
            lost = low << (64 - n);
        }
        if (lost)
            out.low |= 1;
        return out;
    }
    friend bool operator<(const Wide &a, const Wide &b)
    {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
    friend Wide operator+(const Wide &a, const Wide &b)
    {
        const std::uint64_t low = a.low + b.low;
        return {a.high + b.high + (low < a.low ? 1 : 0), low};
    }
    friend Wide operator-(const Wide &a, const Wide &b)
    {
        return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
    }
};

namespace {

// The full 128-bit product of two 64-bit numbers, in 32-bit halves (no compiler extensions).
void multiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t &high, std::uint64_t &low)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

} // namespace

ExtendedFloat ExtendedFloat::rounded(bool negative, Wide m, std::int64_t exponent)
{
    ExtendedFloat out;
    out.m_negative = negative;
    if (m.isZero())
        return out;
    const int shift = m.leadingZeros();
    m = m.shiftedLeft(shift);
    exponent -= shift;
    // The value is m * 2^exponent with bit 127 set: keep the high 64 bits, round on the rest.
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    std::uint64_t significand = m.high;
    exponent += 64;
    if (m.low > half || (m.low == half && (significand & 1))) {
        ++significand;
        if (significand == 0) {
            significand = half;
            ++exponent;
        }
    }
    out.m_significand = significand;
    out.m_exponent = static_cast<std::int32_t>(exponent);
    return out;
}

ExtendedFloat ExtendedFloat::fromMagnitude(bool negative, std::uint64_t magnitude)
{
    return rounded(negative, Wide{0, magnitude}, 0);
}

ExtendedFloat ExtendedFloat::fromInteger(std::int64_t value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest value.
    const auto magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : std::uint64_t(value);
    return fromMagnitude(negative, magnitude);
}

ExtendedFloat ExtendedFloat::fromDouble(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1) or 0
    // 53 bits at most, so the scaled fraction is a whole number that converts exactly.
    const auto whole = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return rounded(std::signbit(value), Wide{0, whole}, std::int64_t(exponent) - 64);
}

ExtendedFloat ExtendedFloat::fromRatio(std::int64_t numerator, std::int64_t denominator)
{
    return fromInteger(numerator) / fromInteger(denominator);
}

ExtendedFloat operator+(const ExtendedFloat &a, const ExtendedFloat &b)
{
    using Wide = ExtendedFloat::Wide;
    if (b.isZero())
        return a.isZero() ? ExtendedFloat::fromMagnitude(a.m_negative && b.m_negative, 0) : a;
    if (a.isZero())
        return b;
    // big has the larger magnitude.
    const bool aBigger = a.m_exponent != b.m_exponent ? a.m_exponent > b.m_exponent
                                                      : a.m_significand >= b.m_significand;
    const ExtendedFloat &big = aBigger ? a : b;
    const ExtendedFloat &small = aBigger ? b : a;
    // Significands sit at bits 126..63: room for a carry above, 63 rounding bits below.
    const Wide bigM = Wide{0, big.m_significand}.shiftedLeft(63);
    const Wide smallM = Wide{0, small.m_significand}.shiftedLeft(63).shiftedRightSticky(
        int(std::min<std::int64_t>(std::int64_t(big.m_exponent) - small.m_exponent, 128)));
    const std::int64_t exponent = std::int64_t(big.m_exponent) - 63;
    if (big.m_negative == small.m_negative)
        return ExtendedFloat::rounded(big.m_negative, bigM + smallM, exponent);
    // An exact cancellation gives +0 when rounding to nearest.
    const Wide difference = bigM - smallM;
    return ExtendedFloat::rounded(difference.isZero() ? false : big.m_negative, difference,
                                  exponent);
}

ExtendedFloat operator-(const ExtendedFloat &a, const ExtendedFloat &b)
{
    ExtendedFloat negated = b;
    negated.m_negative = !b.m_negative;
    return a + negated;
}

ExtendedFloat operator*(const ExtendedFloat &a, const ExtendedFloat &b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isZero() || b.isZero())
        return ExtendedFloat::fromMagnitude(negative, 0);
    ExtendedFloat::Wide product;
    multiplyWide(a.m_significand, b.m_significand, product.high, product.low);
    return ExtendedFloat::rounded(negative, product,
                                  std::int64_t(a.m_exponent) + std::int64_t(b.m_exponent));
}

ExtendedFloat operator/(const ExtendedFloat &a, const ExtendedFloat &b)
{
    const bool negative = a.m_negative != b.m_negative;
    if (a.isZero())
        return ExtendedFloat::fromMagnitude(negative, 0);
    // Long division of the significands, one bit at a time: 66 quotient bits (64 kept, two to
    // round on) and whether anything remains.
    constexpr int extraBits = 65;
    const std::uint64_t divisor = b.m_significand;
    std::uint64_t remainder = a.m_significand;
    ExtendedFloat::Wide quotient;
    if (remainder >= divisor) {
        quotient.low = 1;
        remainder -= divisor;
    }
    for (int i = 0; i < extraBits; ++i) {
        const bool carry = (remainder >> 63) != 0;
        remainder <<= 1;
        quotient = quotient.shiftedLeft(1);
        // With the carry the true remainder is at least 2^64, above any divisor.
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient.low |= 1;
        }
    }
    const int shift = quotient.leadingZeros();
    quotient = quotient.shiftedLeft(shift);
    if (remainder != 0)
        quotient.low |= 1; // at least 62 bits below the last quotient bit
    return ExtendedFloat::rounded(negative, quotient,
                                  std::int64_t(a.m_exponent) - b.m_exponent - extraBits - shift);
}

ExtendedFloat ExtendedFloat::roundedToInteger() const
{
    if (isZero() || m_exponent >= 0)
        return *this;
    if (m_exponent < -64) // below one half
        return fromMagnitude(m_negative, 0);
    const int shift = -m_exponent;
    const std::uint64_t whole = shift == 64 ? 0 : m_significand >> shift;
    const std::uint64_t fraction =
        shift == 64 ? m_significand : m_significand & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    const bool up = fraction > half || (fraction == half && (whole & 1));
    return fromMagnitude(m_negative, whole + (up ? 1 : 0));
}

double ExtendedFloat::toDouble() const
{
    const double zero = m_negative ? -0.0 : 0.0;
    if (isZero())
        return zero;
    // Bits kept: 53, fewer where the result falls among the subnormal doubles.
    const std::int64_t top = std::int64_t(m_exponent) + 63; // exponent of the leading bit
    const std::int64_t keep = top < -1022 ? 53 - (-1022 - top) : 53;
    if (keep < 0) // below half the smallest double
        return zero;
    const int shift = int(64 - keep); // 11..64
    std::uint64_t kept = shift == 64 ? 0 : m_significand >> shift;
    const std::uint64_t fraction =
        shift == 64 ? m_significand : m_significand & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (fraction > half || (fraction == half && (kept & 1)))
        ++kept;
    const double magnitude =
        std::ldexp(static_cast<double>(kept), int(std::int64_t(m_exponent) + shift));
    return m_negative ? -magnitude : magnitude;
}

std::int64_t ExtendedFloat::truncated() const
{
    if (isZero() || m_exponent <= -64 || m_exponent >= 64)
        return 0;
    const std::uint64_t magnitude =
        m_exponent >= 0 ? m_significand << m_exponent : m_significand >> -m_exponent;
    return m_negative ? -static_cast<std::int64_t>(magnitude)
                      : static_cast<std::int64_t>(magnitude);
}
