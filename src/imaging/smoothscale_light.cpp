// SPDX-License-Identifier: MIT
// The smooth scaler's tables between sRGB codes and linear light, made once.
#include "imaging/smoothscale_p.h"

#include <cmath>
#include <cstddef>

namespace imaging::detail {

namespace {

// Builds, on the first call to tables(), the shared tables between 8-bit sRGB codes and linear
// light: lightFromCode applies the sRGB decoding curve, and the constructor derives each code's
// light lanes, rounding points and the bucket codes that pixel() reads.
double lightFromCode(double code)
{
    const double c = code / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Tables::Tables()
{
    for (int k = 0; k < 256; ++k) {
        const auto i = std::size_t(k);
        light[i] = float(lightFromCode(k));
        blue[i] = {{light[i], 0, 0, 0}};
        green[i] = {{0, light[i], 0, 0}};
        red[i] = {{0, 0, light[i], 1.0f}};
        // Code k rounds up at the light of k + 0.5; 255 gets 2.0, above any clamped value, so
        // rounding never passes 255.
        roundUpFrom[i] = k == 255 ? 2.0f : float(lightFromCode(k + 0.5));
    }
    int code = 0;
    for (int i = 0; i <= 65536; ++i) {
        const float v = float(i) / 65536.0f;
        while (code < 255 && v >= roundUpFrom[std::size_t(code)])
            ++code;
        // A bucket whose upper end passes its code's rounding point is flagged, so pixel()
        // compares the exact value there.
        const bool split = float(i + 1) / 65536.0f > roundUpFrom[std::size_t(code)];
        bucketCode[std::size_t(i)] = std::uint16_t(code | (split ? 0x100 : 0));
    }
}

const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace imaging::detail
