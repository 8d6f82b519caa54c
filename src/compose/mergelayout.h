// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/settings.h"

// The scaled length of a picture's other side and whether it needs resampling at all.
struct ScaledSize
{
    std::int64_t length = 0;
    bool needsScaling = false;
};

// along is the side brought to targetSize (height when horizontal, width when vertical),
// across the other one. length = trunc((targetSize / along) * across + 0.5) in x87 extended
// precision, in this order, so a half rounds up. Equal sides give across exactly.
ScaledSize scaledToTarget(std::int64_t along, std::int64_t across, std::int64_t targetSize);

// How a shorter picture sits across its line (and a shorter line on the sheet): top or left,
// centred (rounded down), bottom or right.
enum class LineAlign : std::uint8_t
{
    Start = 0,
    Center = 1,
    End = 2
};

// How the pictures fill the sheet. The defaults give one line of pictures scaled to the common
// size and no border.
struct SheetLayout
{
    std::int32_t perLine = 0; // pictures in a line; 0 puts them all in one
    LineAlign align = LineAlign::Start;
    bool scale = true;         // off: every picture keeps its own size and targetSize is not used
    std::int32_t margin = 0;   // border of the gap colour around the whole sheet, in pixels
    std::int32_t lineGap = -1; // pixels between lines (rows, or columns when vertical); -1: gap
    std::int32_t frame = 0;    // pixels of frame around each picture; its cell grows by twice it
    std::int32_t captionBand = 0; // pixels of caption band below each framed picture

    // The space between lines in force.
    std::int32_t lineGapFor(std::int32_t gap) const { return lineGap < 0 ? gap : lineGap; }
};

struct PictureSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Where one picture lands on the result, in pixels.
struct Placement
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool scaled = false;
};

// Whether a bitmap of width x height can exist: both sides in 1..INT32_MAX and the pixel
// count within the imaging library's limit.
bool sheetAddressable(std::int64_t width, std::int64_t height);
// Whether a sheet of width x height has no pixels at all: one side 0, the other within
// INT32_MAX (all pictures scaled to nothing along the row).
bool sheetEmpty(std::int64_t width, std::int64_t height);

struct MergeLayout
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<Placement> pictures;
    // Each picture with its frame around it (the same rectangle without a frame); a caption
    // band, when there is one, lies below it inside the picture's cell.
    std::vector<Placement> framed;
    // joined[i] != 0: picture i continues the chain of picture i - 1 (see computeMergeLayout).
    std::vector<std::uint8_t> joined;
    bool addressable() const; // sheetAddressable(width, height)
    bool empty() const;       // sheetEmpty(width, height)
};

// Pictures in list order, left to right (MergeDirection::Horizontal) or top to bottom
// (MergeDirection::Vertical), each in a cell of its frame and caption band, cells gap pixels
// apart, in lines of sheet.perLine: rows stacked top to bottom, or columns set left to right,
// sheet.lineGapFor(gap) pixels apart. The sheet is as long as its longest
// line; a shorter line, and a cell thinner than its line, are placed by sheet.align. The margin
// surrounds it all, unless nothing has any pixels (then the result is as empty as without it). Sums
// are 64-bit and saturate far beyond any addressable size, so a huge list is reported too large,
// never wrong.
//
// joined[i] != 0 sets picture i right after picture i - 1 of the same line, with no gap, frame
// or caption band between them: the chain of joined pictures is framed as one picture, its
// `framed` rectangle the same for every member, and a caption band below follows its last one.
// Only pictures of one thickness should be joined.
MergeLayout computeMergeLayout(std::span<const PictureSize> sizes, MergeDirection direction,
                               std::int32_t targetSize, std::int32_t gap,
                               const SheetLayout &sheet = {},
                               std::span<const std::uint8_t> joined = {});
