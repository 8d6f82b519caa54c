// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>

#include "imaging/pictureinfo.h"

namespace imaging {

// The colour space of one sheet. Pictures in one colour space are joined as they are and the
// result carries it; pictures in different ones are all converted to sRGB.
struct SheetColour
{
    bool convertToSrgb = false; // every picture goes through convertToSrgb() first
    ColourProfile profile;      // what the sheet is in; empty for sRGB
};

// profiles: every picture's, as decoded. They agree when byte for byte equal or when all are
// sRGB in some form (none, a vendor's sRGB, an sRGB chunk). A grey profile is never carried:
// the sheet is RGB, so grey pictures with a profile of their own are converted.
SheetColour chooseSheetColour(std::span<const ColourProfile> profiles);

// The resolution a sheet is saved with: the pictures' own when every one states one and they
// agree to 0.05 dpi (72 dpi in JFIF and 2835 pixels per metre in pHYs are the same setting),
// otherwise fallback, the program's DPI setting.
Resolution chooseSheetResolution(std::span<const std::optional<Resolution>> resolutions,
                                 Resolution fallback);

} // namespace imaging
