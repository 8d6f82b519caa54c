// SPDX-License-Identifier: MIT
#include "imaging/sheetcolour.h"

#include <algorithm>

#include "imaging/colourtransform.h"

namespace imaging {

SheetColour chooseSheetColour(std::span<const ColourProfile> profiles)
{
    if (profiles.empty())
        return {};
    const ColourProfile &first = profiles.front();
    const bool allEqual = std::all_of(profiles.begin(), profiles.end(),
                                      [&](const ColourProfile &p) { return p == first; });
    if (allEqual && decodedLayout(first) == SampleLayout::Rgb) {
        // An sRGB profile under another name needs no bytes in the result.
        return {false, isSrgb(first) ? ColourProfile() : first};
    }
    if (std::all_of(profiles.begin(), profiles.end(),
                    [](const ColourProfile &p) { return isSrgb(p); }))
        return {};
    return {true, {}};
}

} // namespace imaging
