// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/lineview.h"

namespace imaging {

// How alike two lines or bands must be to count as the same picture content.
struct StitchOptions
{
    // Largest difference, in levels of any one channel, of two pixels that count as equal
    // (room for JPEG noise); also the largest difference of two fingerprint parts.
    int pixelTolerance = 24;
    // Of the pixels in an overlap, at most one in this many may differ by more (JPEG rings at
    // sharp edges; a blinking cursor).
    int outlierShare = 64;
    // Shortest overlap that is believed, in lines.
    std::int32_t minOverlap = 16;
};

enum class SeamKind
{
    Stitched,         // exactly one overlap fits: it is cut
    StitchedSmallest, // several overlaps fit (a repeating band); the smallest is cut, keeping
                      // the most content, and every line cut repeats under any of them
    Uniform,          // only bands that fit nearly anywhere (a blank background, a smooth
                      // gradient, fine stripes): joined whole
    NoMatch,          // nothing fits: joined whole
    LengthsDiffer     // the pictures' lines differ in length: joined whole
};

struct StitchSeam
{
    SeamKind kind = SeamKind::NoMatch;
    // Lines cut from the start of the later picture's content, just after its top bar;
    // 0 unless stitched.
    std::int32_t overlap = 0;
    // The largest overlap that fits (for reports); equals overlap when one fits.
    std::int32_t largestFit = 0;

    bool stitched() const
    {
        return kind == SeamKind::Stitched || kind == SeamKind::StitchedSmallest;
    }
};

// Lines [begin, end) of one picture.
struct LineRange
{
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

struct StitchResult
{
    // Bars found in every picture of the series, in lines.
    std::int32_t topBar = 0;
    std::int32_t bottomBar = 0;
    // seams[i] lies between pictures i and i + 1.
    std::vector<StitchSeam> seams;
    // Per picture, the lines it keeps. At a stitched seam the earlier picture drops its bottom
    // bar and the later one its top bar and the overlap; at any other seam both stay whole.
    std::vector<LineRange> kept;
};

// Finds what a series of screenshots taken while scrolling repeats, so that it can be drawn
// once: the fixed bars and the band each neighbour shares with the next. Lines are rows when
// the pictures are stacked, columns when they stand side by side.
//
// Fixed bars: the top bar is the longest run of lines from the start that are the same in
// every picture, the bottom bar the same from the end; each is at most a third of the
// shortest picture. Two lines are the same when, of the 16 equal parts the line is cut into,
// at most a quarter hold more than an eighth of pixels beyond twice the tolerance: a status-bar
// clock or battery figure that changed between captures leaves the bar intact, while a line
// of text that scrolled differs across most of the line. (A bar sits at the same place in
// every picture; the looser tolerance is for JPEG, which smears the scrolled content into the
// bar's edge.) Blank lines beside a bar that are the same in every picture join the bar; that
// changes no result, as they would be cut as overlap otherwise.
//
// Overlap: between the bars, the k such that the last k lines of one picture match the first
// k lines of the next: every line's fingerprint (the mean channel sum of each part) within
// the tolerance in all parts but one (a scroll indicator that moved), but for one line in
// outlierShare that may be off by up to three times as much (JPEG moves colour edges by a
// line), and of all pixels of the band at most one in outlierShare beyond the tolerance. The two
// lines beside a bar are not compared (JPEG mixes the bar into them). A band that still fits
// when moved by one line (blank, smooth) cannot tell where to cut and is never used. When
// several k fit, the band repeats with their difference as period; the smallest is taken,
// which keeps the most content and cuts only lines that repeat under every reading. The
// overlap leaves at least one line of each picture.
//
// Every picture's lines must have one length (their width for rows); otherwise every seam is
// LengthsDiffer. Integer arithmetic only, so every front end gets the same answer; the memory
// taken is 32 bytes a line.
StitchResult findStitches(const std::vector<LineView> &pictures, const StitchOptions &options = {});

// The same for bitmaps, their rows or their columns as lines.
StitchResult findStitches(const std::vector<const Bitmap *> &pictures, LineDirection direction,
                          const StitchOptions &options = {});

} // namespace imaging
