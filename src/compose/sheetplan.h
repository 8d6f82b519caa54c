// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compose/mergelayout.h"
#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/pictureedits.h"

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

    // The settings in force with the given common size.
    static MergeParams fromSettings(std::int32_t targetSize);
};

// One picture's part of the sheet: which source it reads, how it is turned, mirrored and
// cropped, and where it lands. A scaled picture is resampled to its place (transparent parts
// become white); an unscaled one is copied 1:1 and its transparent parts show the background.
struct PlannedPicture
{
    std::int32_t sourceWidth = 0; // the decoded picture, before the edits
    std::int32_t sourceHeight = 0;
    imaging::PictureEdits edits;
    Placement place;

    // The picture as drawn: the source after the edits.
    imaging::PictureSize drawnSize() const
    {
        return edits.editedSize({sourceWidth, sourceHeight});
    }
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

    // Whether a whole bitmap of the sheet can exist (see MergeLayout::addressable).
    bool addressable() const;
    // Whether the sheet has no pixels at all (see MergeLayout::empty).
    bool empty() const;
    // Whether both sides are at most maxSide pixels (and at least one).
    bool fitsSides(std::int64_t maxSide) const;
};

// sizes: the decoded pictures'; edits: one per picture, or none when nothing is edited.
SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params,
                    std::span<const imaging::PictureEdits> edits = {});
