// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include <lcms2.h>

#include "imaging/colourtransform_p.h"

namespace imaging {

using detail::ProfileHandle;

namespace {

using TransformHandle = std::unique_ptr<void, decltype(&cmsDeleteTransform)>;

// Linear-light sRGB: lcms2's own sRGB primaries and white with straight curves, made once.
cmsHPROFILE linearSrgbProfile()
{
    static const ProfileHandle profile = [] {
        const cmsCIExyY d65{0.3127, 0.3290, 1.0};
        const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
        cmsToneCurve *straight = cmsBuildGamma(nullptr, 1.0);
        if (!straight)
            return ProfileHandle(nullptr);
        cmsToneCurve *curves[3] = {straight, straight, straight};
        ProfileHandle made(cmsCreateRGBProfile(&d65, &primaries, curves));
        cmsFreeToneCurve(straight);
        return made;
    }();
    return profile.get();
}

// lcms2's sRGB curve as it reverses it for output, from linear light 0 to 1 in 1/16384 steps,
// clipped below and above; nullptr if lcms2 could not make it.
const ColourTransform::ChannelTables::Encoding *srgbEncoding()
{
    using Tables = ColourTransform::ChannelTables;
    static const std::unique_ptr<const Tables::Encoding> encoding =
        []() -> std::unique_ptr<const Tables::Encoding> {
        const cmsHPROFILE srgb = detail::srgbProfile();
        const auto *curve =
            srgb ? static_cast<const cmsToneCurve *>(cmsReadTag(srgb, cmsSigRedTRCTag)) : nullptr;
        const std::unique_ptr<cmsToneCurve, decltype(&cmsFreeToneCurve)> encoder(
            curve ? cmsReverseToneCurve(curve) : nullptr, cmsFreeToneCurve);
        if (!encoder)
            return nullptr;
        constexpr std::size_t kSteps = Tables::kOne >> Tables::kIndexShift;
        std::vector<std::uint8_t> encoded(kSteps + 1);
        for (std::size_t i = 0; i <= kSteps; ++i) {
            const auto level = cmsUInt16Number((i * 65535 + kSteps / 2) / kSteps);
            encoded[i] =
                std::uint8_t((cmsEvalToneCurve16(encoder.get(), level) * 255u + 32767u) / 65535u);
        }
        auto table = std::make_unique<Tables::Encoding>();
        constexpr auto kZero = std::int64_t(3 * Tables::kTermBias) >> Tables::kIndexShift;
        for (std::size_t i = 0; i < table->size(); ++i) {
            const auto step =
                std::clamp(std::int64_t(i) - kZero, std::int64_t(0), std::int64_t(kSteps));
            (*table)[i] = encoded[std::size_t(step)];
        }
        return table;
    }();
    return encoding.get();
}

} // namespace

// The profiles every transform is made towards are made once; only used under the transform
// cache's lock.
cmsHPROFILE detail::srgbProfile()
{
    static const ProfileHandle profile(cmsCreate_sRGBProfile());
    return profile.get();
}

// The tables for an RGB matrix/curve profile, or nullptr when it is not one. lcms2 gives the
// linear light of each level alone on its channel; that the light of any colour is the sum of
// its channels' is checked on a sample of mixed colours, so a profile lcms2 would take through
// anything else (a lookup table it prefers, say) is refused.
std::unique_ptr<ColourTransform::ChannelTables> detail::makeChannelTables(void *in,
                                                                          cmsUInt32Number flags)
{
    using Tables = ColourTransform::ChannelTables;
    if (!cmsIsMatrixShaper(in) || cmsIsCLUT(in, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT))
        return nullptr;
    const cmsHPROFILE linear = linearSrgbProfile();
    const Tables::Encoding *encoding = srgbEncoding();
    if (!linear || !encoding)
        return nullptr;
    const TransformHandle toLinear(cmsCreateTransform(in, TYPE_RGB_FLT, linear, TYPE_RGB_FLT,
                                                      INTENT_RELATIVE_COLORIMETRIC, flags),
                                   cmsDeleteTransform);
    if (!toLinear)
        return nullptr;

    // Linear light of each level alone on its channel, of black, and of the mixed colours.
    constexpr float kMixed[] = {1, 5, 40, 128, 200, 255};
    constexpr std::size_t kMixedCount = std::size(kMixed) * std::size(kMixed) * std::size(kMixed);
    std::vector<float> levels(3 * (3 * 256 + 1 + kMixedCount), 0.0f);
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v)
            levels[std::size_t(3 * (256 * k + v) + k)] = float(v) / 255.0f;
    float *mixed = &levels[3 * (3 * 256 + 1)];
    for (const float r : kMixed)
        for (const float g : kMixed)
            for (const float b : kMixed) {
                *mixed++ = r / 255.0f;
                *mixed++ = g / 255.0f;
                *mixed++ = b / 255.0f;
            }
    cmsDoTransform(toLinear.get(), levels.data(), levels.data(),
                   cmsUInt32Number(levels.size() / 3));
    const float *black = &levels[3 * 3 * 256];
    auto tables = std::make_unique<Tables>();
    tables->encode = encoding;
    std::array<std::int64_t, 3> highest{};
    for (int k = 0; k < 3; ++k) {
        std::array<std::int64_t, 3> high{};
        for (int v = 0; v < 256; ++v) {
            std::uint64_t packed = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const double light = levels[std::size_t(3 * (256 * k + v)) + c];
                if (!std::isfinite(light) || std::abs(light) > 8.0)
                    return nullptr;
                std::int64_t term =
                    std::llround((light - black[c]) * Tables::kOne) + Tables::kTermBias;
                if (k == 0)
                    term += std::llround(double(black[c]) * Tables::kOne) +
                            (1 << (Tables::kIndexShift - 1));
                if (term < 0 || term >= Tables::kFieldLimit)
                    return nullptr;
                high[c] = std::max(high[c], term);
                packed |= std::uint64_t(term) << ((2 - c) * Tables::kFieldBits);
            }
            tables->terms[std::size_t(k)][std::size_t(v)] = packed;
        }
        for (std::size_t c = 0; c < 3; ++c)
            highest[c] += high[c];
    }
    // Sums of three must stay within a field, or they would carry into the next.
    for (std::size_t c = 0; c < 3; ++c) {
        if (highest[c] >= Tables::kFieldLimit)
            return nullptr;
    }

    // Within a quarter of a table step of what lcms2 gives for the colour as a whole.
    constexpr double kTolerance = 0.25 / double(Tables::kOne >> Tables::kIndexShift);
    mixed = &levels[3 * (3 * 256 + 1)];
    for (const float r : kMixed)
        for (const float g : kMixed)
            for (const float b : kMixed) {
                const float *channel[] = {&levels[std::size_t(3 * (256 * 0 + int(r)))],
                                          &levels[std::size_t(3 * (256 * 1 + int(g)))],
                                          &levels[std::size_t(3 * (256 * 2 + int(b)))]};
                for (std::size_t c = 0; c < 3; ++c) {
                    const double sum = double(channel[0][c]) + channel[1][c] + channel[2][c] -
                                       2.0 * double(black[c]);
                    if (!(std::abs(sum - double(mixed[c])) <= kTolerance))
                        return nullptr;
                }
                mixed += 3;
            }
    return tables;
}

} // namespace imaging
