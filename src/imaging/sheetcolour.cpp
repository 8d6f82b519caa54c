// SPDX-License-Identifier: MIT
#include "imaging/sheetcolour.h"

#include <algorithm>
#include <cmath>

#include "imaging/colourtransform.h"

namespace imaging {

SheetColour chooseSheetColour(std::span<const ColourProfile> profiles)
{
    // With no pictures, the result is the default: no conversion and an empty profile.
    if (profiles.empty())
        return {};
    const ColourProfile &first = profiles.front();
    const bool allEqual = std::all_of(profiles.begin(), profiles.end(),
                                      [&](const ColourProfile &p) { return p == first; });
    // This needs identical profiles in RGB layout; identical grey profiles fall through to the
    // checks below.
    if (allEqual && decodedLayout(first) == SampleLayout::Rgb) {
        // An sRGB profile under another name needs no bytes in the result.
        return {false, isSrgb(first) ? ColourProfile() : first};
    }
    // These are sRGB in mixed forms, so no conversion is needed and the sheet carries no profile.
    if (std::all_of(profiles.begin(), profiles.end(),
                    [](const ColourProfile &p) { return isSrgb(p); }))
        return {};
    // Any other mix converts every picture to sRGB.
    return {true, {}};
}

Resolution chooseSheetResolution(std::span<const std::optional<Resolution>> resolutions,
                                 Resolution fallback)
{
    if (resolutions.empty() || !resolutions.front())
        return fallback;
    const Resolution first = *resolutions.front();
    constexpr double kSame = 0.05;
    // Each resolution is compared with the first, not with every other, so two pictures can differ
    // by up to 0.1 dpi and still pass. Any picture without a resolution gives the fallback.
    for (const auto &r : resolutions) {
        if (!r || std::abs(r->horizontal - first.horizontal) > kSame ||
            std::abs(r->vertical - first.vertical) > kSame)
            return fallback;
    }
    return first;
}

} // namespace imaging
