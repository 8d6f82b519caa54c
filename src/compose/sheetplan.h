// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compose/captions.h"
#include "compose/mergelayout.h"
#include "compose/sheetstitches.h"
#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"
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
    // Embedded colour profiles honoured and the resolution kept (planColour); dpi is the
    // resolution stated when the pictures do not agree on one.
    bool colourManaged = false;
    std::int32_t dpi = 300;
    std::uint32_t frameColor = 0x000000; // layout.frame pixels of it around each picture
    std::int32_t radius = 0;             // rounds each framed picture's outer corners, in pixels
    CaptionStyle caption;
    // Screenshots taken while scrolling are stitched: their repeated bars and overlaps are
    // drawn once (findSheetStitches, then planSheet).
    bool stitch = false;

    // The settings in force (or those given) with the given common size.
    static MergeParams fromSettings(std::int32_t targetSize);
    static MergeParams fromSettings(std::int32_t targetSize, const Settings &settings);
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
    Placement framed;         // the picture with its frame; the same as place without one
    std::int32_t corner = -1; // index of its rounded corners in SheetPlan::corners, or none
    Placement caption;        // its caption's band below the frame, or strip over the picture
    CaptionMask captionMask;  // the caption's text inside that rectangle
    // The colour profile its rows are converted from to sRGB as they are read; empty: drawn
    // as decoded.
    imaging::ColourProfile convertFrom{};
    // It continues the picture before it as one stitched picture: the seam lies along its
    // first row (stacked) or column.
    bool stitched = false;

    // The picture as drawn: the source after the edits.
    imaging::PictureSize drawnSize() const
    {
        return edits.editedSize({sourceWidth, sourceHeight});
    }
};

// How much of each pixel of a rounded corner lies inside the rounding, 0..255, row by row
// for the top left corner (radius x radius); the other corners mirror it. Worked out on a
// 16 x 16 grid in each pixel with integers alone, so every machine gets the same edge.
struct CornerMask
{
    std::int32_t radius = 0;
    std::vector<std::uint8_t> coverage;

    static CornerMask forRadius(std::int32_t radius);
    // Coverage of the pixel at (x, y) inside a width x height box with these corners.
    std::uint8_t at(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) const;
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
    imaging::Pixel frameColor = 0xFF000000u;
    std::int64_t frame = 0; // the frame's width around each framed box
    std::vector<PlannedPicture> pictures; // in list order
    std::vector<CornerMask> corners;      // one per radius in use; a box smaller than twice
                                          // the radius gets its own, smaller one

    bool hasFrames = false;
    bool hasCaptions = false;
    bool captionsOver = false; // on a strip over the pictures, else in bands below them
    imaging::Pixel captionColor = 0xFF000000u;
    // What the saved sheet states beside its pixels: the profile they are in (empty for
    // sRGB) and the resolution. Empty without colour management.
    imaging::PictureInfo info;
    // What stitching found, for reports; empty when it was not asked for.
    SheetStitches stitches;

    // Whether a whole bitmap of the sheet can exist (see sheetAddressable).
    bool addressable() const;
    // Whether the sheet has no pixels at all (see sheetEmpty).
    bool empty() const;
};

// sizes: the decoded pictures'; captions: each picture's caption text in list order when
// params.caption asks for captions (drawn by captionRasterizer() here, once); edits: one per
// picture, or none when nothing is edited; stitches: what findSheetStitches found in the edited
// pictures, or nullptr. A stitched picture keeps only its kept lines, as if cropped after its
// edits; a chain of stitched pictures is framed as one and captioned once, below or over its
// last member, with the text of its first.
SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params,
                    std::span<const QString> captions = {},
                    std::span<const imaging::PictureEdits> edits = {},
                    const SheetStitches *stitches = nullptr);

// Colour management of a plan: infos are the pictures' own, in list order. Pictures in one
// colour space are drawn as they are and the sheet carries it; otherwise each picture not in
// sRGB is converted as it is drawn and the sheet is sRGB. The sheet states the pictures'
// resolution when they agree, fallback otherwise. Without calling it the sheet is drawn as
// the pictures were decoded and states nothing.
void planColour(SheetPlan &plan, std::span<const imaging::PictureInfo> infos,
                imaging::Resolution fallback);
