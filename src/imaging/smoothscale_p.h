// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: the smooth scaler's arithmetic on four floats at once and
// its tables between sRGB codes and linear light.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "imaging/bitmap.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QUILTORA_SMOOTH_SSE2 1
#endif

namespace imaging::detail {

// Four floats at once where the processor has SSE2. The same multiplications and additions
// in the same order either way (no fused multiply-add), so both give the same pixels.
#ifdef QUILTORA_SMOOTH_SSE2
using Quad = __m128;
inline Quad makeQuad(float b, float g, float r, float a)
{
    return _mm_set_ps(a, r, g, b);
}
inline Quad zeroQuad()
{
    return _mm_setzero_ps();
}
inline Quad scaled(Quad q, float w)
{
    return _mm_mul_ps(q, _mm_set1_ps(w));
}
inline Quad add(Quad a, Quad b)
{
    return _mm_add_ps(a, b);
}
template <class L> inline Quad load(const L &l)
{
    return _mm_load_ps(l.c);
}
template <class L> inline void store(L &l, Quad q)
{
    _mm_store_ps(l.c, q);
}
// q clamped to [0, 1] into f, and its 1/65536 buckets into bucket.
inline void clampToBuckets(Quad q, float *f, std::int32_t *bucket)
{
    q = _mm_min_ps(_mm_max_ps(q, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    _mm_storeu_ps(f, q);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(bucket),
                     _mm_cvttps_epi32(_mm_mul_ps(q, _mm_set1_ps(65536.0f))));
}
#else
struct Quad
{
    float c[4];
};
inline Quad makeQuad(float b, float g, float r, float a)
{
    return {{b, g, r, a}};
}
inline Quad zeroQuad()
{
    return {{0, 0, 0, 0}};
}
inline Quad scaled(Quad q, float w)
{
    return {{q.c[0] * w, q.c[1] * w, q.c[2] * w, q.c[3] * w}};
}
inline Quad add(Quad a, Quad b)
{
    return {{a.c[0] + b.c[0], a.c[1] + b.c[1], a.c[2] + b.c[2], a.c[3] + b.c[3]}};
}
template <class L> inline Quad load(const L &l)
{
    return {{l.c[0], l.c[1], l.c[2], l.c[3]}};
}
template <class L> inline void store(L &l, Quad q)
{
    for (int i = 0; i < 4; ++i)
        l.c[i] = q.c[i];
}
inline void clampToBuckets(Quad q, float *f, std::int32_t *bucket)
{
    for (int i = 0; i < 4; ++i) {
        f[i] = std::min(std::max(q.c[i], 0.0f), 1.0f);
        bucket[i] = std::int32_t(f[i] * 65536.0f);
    }
}
#endif

// sRGB codes to light and back. Light is cut into 65536 buckets, each narrower than the gap
// between two neighbouring codes' rounding points (the narrowest, between codes 0 and 1, is
// about 20 buckets wide), so a bucket's code plus one comparison rounds any light value
// exactly to the nearest code.
struct Tables
{
    struct alignas(16) Lane
    {
        float c[4];
    };
    std::array<float, 256> light{};
    // Per code, its light in the blue, green or red lane, the others 0 (red's coverage 1):
    // a pixel's light is the sum of three of them.
    std::array<Lane, 256> blue{}, green{}, red{};
    std::array<float, 256> roundUpFrom{}; // light at which code k becomes k + 1
    // The code at a bucket's lower end, plus 0x100 when the bucket holds that code's
    // rounding point (about one bucket in 250).
    std::array<std::uint16_t, 65537> bucketCode{};

    Tables();

    Quad lightOf(Pixel p) const
    {
        return add(add(load(blue[p & 0xFFu]), load(green[(p >> 8) & 0xFFu])),
                   load(red[(p >> 16) & 0xFFu]));
    }

    Pixel pixel(Quad q) const
    {
        float f[4];
        std::int32_t bucket[4];
        clampToBuckets(q, f, bucket);
        auto code = [&](int i) {
            const std::uint32_t entry = bucketCode[std::size_t(bucket[i])];
            const std::uint32_t c = entry & 0xFFu;
            if (entry < 0x100u) [[likely]]
                return c;
            return c + (f[i] >= roundUpFrom[c] ? 1u : 0u);
        };
        return 0xFF000000u | (code(2) << 16) | (code(1) << 8) | code(0);
    }
};

// Made on first use, then shared by every scaler.
const Tables &tables();

} // namespace imaging::detail
