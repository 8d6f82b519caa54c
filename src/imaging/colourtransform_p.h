// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: what the colour transforms, their tables and the built
// profiles share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <lcms2.h>

#include "imaging/colourtransform.h"

namespace imaging::detail {

// lcms2 reports through one process-wide handler; installed once, its text goes to the
// thread that asked (lcmsMessage()).
void installErrorHandler();

struct ProfileCloser
{
    void operator()(void *p) const { cmsCloseProfile(p); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

// lcms2's sRGB profile, made once; only used under the transform cache's lock.
cmsHPROFILE srgbProfile();

// The tables for an RGB matrix/curve profile, or nullptr when it is not one (see
// ColourTransform::ChannelTables).
std::unique_ptr<ColourTransform::ChannelTables> makeChannelTables(void *in, cmsUInt32Number flags);

} // namespace imaging::detail

namespace imaging {

// An RGB profile made of curves and a matrix converts, in lcms2 as in the ICC's model, by
// taking each channel through its curve to linear light, mixing the three with a matrix (with
// black-point compensation an offset too), clipping and applying the sRGB curve. In linear
// light each output channel is then a sum of one term per input channel, so the whole
// transform fits in three 256-entry tables of lcms2's own linear results and one table of
// lcms2's sRGB curve that also clips: three additions and three look-ups a pixel, in integers,
// so every machine gives the same for the same tables. Over all 2^24 colours it differs from
// lcms2's 8-bit transform by at most one level (tst_colour).
struct ColourTransform::ChannelTables
{
    static constexpr int kFieldBits = 21; // one output channel in a term or a sum of three
    static constexpr std::int64_t kFieldLimit = std::int64_t(1) << kFieldBits;
    static constexpr std::int64_t kOne = 1 << 18;   // linear light 1.0
    static constexpr std::int64_t kTermBias = kOne; // terms may be as low as -1.0
    static constexpr int kIndexShift = 4;           // linear light in steps of 1/16384
    static constexpr std::size_t kIndexMask = (std::size_t(1) << (kFieldBits - kIndexShift)) - 1;
    using Encoding = std::array<std::uint8_t, kIndexMask + 1>;

    // By input channel (red, green, blue) and level: the linear red, green and blue it adds,
    // plus kTermBias, as fields from the top; the red table also holds black and rounding.
    std::array<std::array<std::uint64_t, 256>, 3> terms;
    // The sRGB level by a field's sum of three terms, shifted: linear light from -3 to 5.
    // The same for every profile, so made once.
    const Encoding *encode = nullptr;

    Pixel convert(Pixel p) const
    {
        const std::uint64_t sum =
            terms[0][(p >> 16) & 0xFF] + terms[1][(p >> 8) & 0xFF] + terms[2][p & 0xFF];
        const std::uint32_t r = (*encode)[sum >> (2 * kFieldBits + kIndexShift)];
        const std::uint32_t g = (*encode)[(sum >> (kFieldBits + kIndexShift)) & kIndexMask];
        const std::uint32_t b = (*encode)[(sum >> kIndexShift) & kIndexMask];
        return (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
};

} // namespace imaging
