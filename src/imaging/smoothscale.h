// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "imaging/bitmap.h"

namespace imaging {

// What becomes of a source's transparent colour when it is scaled smoothly. Either way the
// key is a mask, not a colour: its pixels carry no weight, so the key never tints its
// neighbours.
struct KeyHandling
{
    // Flatten: the picture lands on this colour (transparent parts and soft edges show it);
    // the output is opaque. Without it the key is kept: an output pixel is the key where less
    // than half of what it covers is opaque, else the mean of its opaque part.
    std::optional<Pixel> background;
};

// Resamples a picture one destination row at a time: area averaging along a side that
// shrinks (every source pixel counts with the exact share of it that a destination pixel
// covers), bilinear along a side that grows, a plain copy along a side that keeps its size.
//
// The work happens in linear light: 8-bit sRGB values are turned into light intensities,
// mixed, and turned back. Averaging gamma-encoded values darkens fine bright detail (a black
// and white pixel checkerboard would shrink to 128 grey, which looks darker than the
// checkerboard itself); mixing light gives 188, what the eye sees from a distance. Growth
// uses the same working space so that one picture never mixes two rules.
//
// Rows come from a fetch function, in non-decreasing order and each at most once while the
// destination rows are asked for in increasing order, so a source decoded row by row works.
class SmoothScaler
{
public:
    using RowFetch = std::function<const Pixel *(std::int32_t sourceRow)>;

    // Columns [firstColumn, firstColumn + columnCount) of each destination row are made;
    // by default all of them.
    SmoothScaler(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t width,
                 std::int32_t height, std::optional<Pixel> key, KeyHandling handling,
                 std::int32_t firstColumn = 0, std::int32_t columnCount = -1);

    // Writes the chosen columns of destination row y (0 <= y < height) to out.
    void scaleRow(std::int32_t y, Pixel *out, const RowFetch &fetch);

    // The last source row a full pass reads; a streaming reader may want to read on to its end.
    std::int32_t lastSourceRowRead() const;
    // Frees the working rows; the next scaleRow allocates them again.
    void release();

    // The source pixels (index, weight) that make one destination sample.
    struct Span
    {
        std::int32_t first = 0;
        std::int32_t count = 0;
        std::int32_t weightIndex = 0; // into the axis' weights
    };
    struct Axis
    {
        std::vector<Span> spans;
        std::vector<float> weights;
    };
    // The weights along one side, srcSize samples to dstSize, for destination samples
    // [first, first + count).
    static Axis axis(std::int32_t srcSize, std::int32_t dstSize, std::int32_t first,
                     std::int32_t count);

private:
    // Blue, green, red light and coverage (0 to 1), colours premultiplied by coverage.
    struct alignas(16) Light
    {
        float c[4];
    };
    // Source row sourceRow scaled across, in light; keep names a row that must stay cached.
    const Light *horizontalRow(std::int32_t sourceRow, const RowFetch &fetch, std::int32_t keep);
    template<class LightOf>
    void scaleAcross(const Pixel *in, Light *out, LightOf lightOf);
    template<class Mix>
    void writeRow(Pixel *out, Mix mix) const;
    void ensureBuffers();

    std::int32_t m_height;
    std::int32_t m_columns;
    std::optional<Pixel> m_key;
    KeyHandling m_handling;
    bool m_sameWidth; // columns are copied, not mixed
    Axis m_horizontal;
    Axis m_vertical;
    std::int32_t m_sourceFirstColumn = 0; // the source columns the chosen ones read
    std::int32_t m_sourceColumnCount = 0;
    // Across, every column mixes m_taps source pixels from m_tapStart (relative to
    // m_sourceFirstColumn) with m_taps weights, the unused ones 0.
    std::int32_t m_taps = 1;
    std::vector<std::int32_t> m_tapStart;
    std::vector<float> m_tapWeights;

    std::vector<Light> m_linear; // one source row in light
    std::vector<Light> m_sum;    // the destination row being mixed
    struct Slot
    {
        std::int32_t sourceRow = -1;
        std::vector<Light> row;
    };
    Slot m_slots[2]; // the two source rows scaled across most recently
};

// Scales the whole of src smoothly onto the rectangle target of dst, clipped to dst, every
// destination pixel written (flattened onto handling.background when src has a key and one
// is given).
void smoothStretchDraw(const Bitmap &src, Bitmap &dst, const Rect &target, KeyHandling handling);

// src at width x height, scaled smoothly; a key is kept (see KeyHandling) and stays the
// result's transparent colour. Throws AllocationError.
Bitmap smoothScaled(const Bitmap &src, std::int32_t width, std::int32_t height);

// A small picture for a list row: the whole picture fitted into boxWidth x boxHeight with its
// proportions, never enlarged, transparent parts shown on background. Cheap on any size: it
// samples a few source pixels per thumbnail pixel instead of reading them all.
Bitmap makeThumbnail(const Bitmap &picture, std::int32_t boxWidth, std::int32_t boxHeight,
                     Pixel background);

} // namespace imaging
