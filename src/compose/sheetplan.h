// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compose/mergelayout.h"
#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

// What one composition reads: the direction, the common size, the gap in pixels, its colour
// (0x00BBGGRR) and the sheet's layout.
struct MergeParams
{
    MergeParams() = default;
    MergeParams(MergeDirection direction, std::int32_t targetSize, std::int32_t gap,
                std::uint32_t color, const SheetLayout &layout = {}, bool smooth = false)
        : direction(direction), targetSize(targetSize), gap(gap), color(color), layout(layout),
          smooth(smooth)
    {
    }

    MergeDirection direction = MergeDirection::Horizontal;
    std::int32_t targetSize = 1;
    std::int32_t gap = 0;
    std::uint32_t color = 0xFFFFFF;
    SheetLayout layout;
    // Scaled pictures are resampled smoothly (area averaging, bilinear), not by nearest pixel.
    bool smooth = false;
    // Embedded colour profiles honoured and the resolution kept (planColour); dpi is the
    // resolution stated when the pictures do not agree on one.
    bool colourManaged = false;
    std::int32_t dpi = 300;

    // The settings in force with the given common size.
    static MergeParams fromSettings(std::int32_t targetSize);
};

// One picture's part of the sheet: which source it reads and where it lands. A scaled picture
// is resampled to its place (transparent parts become white); an unscaled one is copied 1:1
// and its transparent parts show the background.
struct PlannedPicture
{
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    Placement place;
    // The colour profile its rows are converted from to sRGB as they are read; empty: drawn
    // as decoded.
    imaging::ColourProfile convertFrom{};
};

// Everything that decides what every pixel of the sheet is, apart from the pictures' own
// pixels: computed once from the list's sizes and the settings, then read by the band
// renderer alone.
struct SheetPlan
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    imaging::Pixel background = imaging::kWhite; // gaps, margin, room beside shorter lines
    bool smooth = false;
    std::vector<PlannedPicture> pictures; // in list order
    // What the saved sheet states beside its pixels: the profile they are in (empty for
    // sRGB) and the resolution. Empty without colour management.
    imaging::PictureInfo info;

    // Whether a whole bitmap of the sheet can exist (see MergeLayout::addressable).
    bool addressable() const;
    // Whether the sheet has no pixels at all (see MergeLayout::empty).
    bool empty() const;
    // Whether both sides are at most maxSide pixels (and at least one).
    bool fitsSides(std::int64_t maxSide) const;
};

SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params);

// Colour management of a plan: infos are the pictures' own, in list order. Pictures in one
// colour space are drawn as they are and the sheet carries it; otherwise each picture not in
// sRGB is converted as it is drawn and the sheet is sRGB. The sheet states the pictures'
// resolution when they agree, fallback otherwise. Without calling it the sheet is drawn as
// the pictures were decoded and states nothing.
void planColour(SheetPlan &plan, std::span<const imaging::PictureInfo> infos,
                imaging::Resolution fallback);
