// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/lineview.h"

// Comparing lines of pictures for the stitch search: fingerprints and pixel counts, four
// pixels at a time where the processor has SSE2.
namespace imaging::detail {

// Parts a line is cut into for its fingerprint and for the bar rule.
constexpr int kLineParts = 16;

// Parts of a line of the given length: 16, fewer for lines shorter than that.
int partCount(std::int32_t length);
// First position of a part; part == parts gives the line's length.
std::int32_t partBegin(int part, int parts, std::int32_t length);

// Pixels of two runs of count pixels, step apart, that differ by more than the tolerance in
// a channel (alpha aside).
std::int32_t countDiffering(const Pixel *a, const Pixel *b, std::int64_t step, std::int32_t count,
                            int tolerance);

// Per line, the mean channel sum (red + green + blue, 0..765) of each part.
struct Fingerprints
{
    int parts = 0;
    std::vector<std::uint16_t> means; // parts per line

    const std::uint16_t *of(std::int32_t line) const
    {
        return means.data() + std::size_t(line) * std::size_t(parts);
    }
    // The parts' means lie within 2 of each other: the line is one colour, or as good as.
    bool plain(std::int32_t line) const;
};

Fingerprints fingerprint(const LineView &view);

// How two lines' fingerprints compare, part by part, each leaving out its one most different
// part: a scroll indicator that moved, or a cursor, sits in one part of the lines it crosses.
enum class LineFit
{
    Close,    // every other part within the tolerance
    Shifted,  // some beyond it, none beyond three times: JPEG moved a colour edge by a line
    Different // some beyond three times the tolerance
};

LineFit compareLines(const Fingerprints &a, std::int32_t lineA, const Fingerprints &b,
                     std::int32_t lineB, int tolerance);

} // namespace imaging::detail
