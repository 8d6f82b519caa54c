// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/stitchsearch.h"

// One run of neighbours in a line that were searched together: pictures [first, first + count).
struct StitchedRun
{
    std::size_t first = 0;
    std::size_t count = 0;
    imaging::StitchResult result;
};

// What stitching a series of screenshots taken while scrolling cuts from a sheet, decided
// before the sheet is planned. Lines are rows when the pictures are stacked, columns when they
// stand side by side.
struct SheetStitches
{
    // Per picture, the lines it keeps of the picture as edited; empty when nothing is cut.
    std::vector<imaging::LineRange> kept;
    // Per picture, all its lines.
    std::vector<std::int32_t> lines;
    // joined[i] != 0: picture i continues picture i - 1 as one picture, with no gap, frame or
    // caption between them.
    std::vector<std::uint8_t> joined;
    // The series that were searched as one, in list order of their first pictures: runs of
    // two neighbours of one length, chains of pairs that stitch, and the pairs between chains
    // that do not.
    std::vector<StitchedRun> runs;

    // Seams where an overlap or a bar was cut.
    int seamsStitched() const;
    // Lines no longer drawn, over all pictures.
    std::int64_t linesRemoved() const;
    bool empty() const { return seamsStitched() == 0; }
};

// Runs [first, end) of two or more neighbours in one line of perLine pictures (0: one line)
// whose lines have one length (lengths[i]; 0 for a picture never stitched): what
// findSheetStitches searches, and what a front end must have the pixels of.
std::vector<std::pair<std::size_t, std::size_t>> stitchRuns(std::span<const std::int32_t> lengths,
                                                            std::int32_t perLine);

// Searches every run of neighbours in a line whose lines have one length (the same width when
// stacked, height side by side); a run ends where the length changes or a line of perLine
// pictures ends (perLine 0: one line). Within a run, neighbours are searched in pairs first,
// and every chain of pairs that stitch is searched again as one series, so that its bars are
// the ones all of its pictures share. pictures holds each picture as edited, in list order;
// nullptr for one that is not at hand, which is never stitched.
SheetStitches findSheetStitches(std::span<const imaging::Bitmap *const> pictures,
                                MergeDirection direction, std::int32_t perLine);
