// SPDX-License-Identifier: MIT
#include "imaging/quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "imaging/errors.h"

namespace imaging {

namespace {

// Each channel keeps its top 6 bits, so the histogram has 2^18 = 262144 cells.
constexpr int kBits = 6;
constexpr std::uint32_t kCells = 1u << (3 * kBits);

// Red's 6 bits go highest, then green, then blue: 0xFF8040 gives 63, 32 and 16, so cell 63 * 4096
// + 32 * 64 + 16 = 260112.
std::uint32_t cellOf(Pixel p)
{
    return (((p >> 16) & 0xFF) >> (8 - kBits)) << (2 * kBits) |
           (((p >> 8) & 0xFF) >> (8 - kBits)) << kBits | ((p & 0xFF) >> (8 - kBits));
}

// Open-addressed set of up to `limit` colours; 0 marks a free slot (our pixels have alpha).
class SmallColourSet
{
public:
    explicit SmallColourSet(int limit) : m_limit(limit) { m_keys.fill(0); }

    // Index of the colour, added when new; -1 when the set would exceed its limit.
    int find(Pixel p)
    {
        // Multiplicative hashing keeps the top 10 bits as the slot, and collisions probe forward
        // with wraparound. With the limits used here, at most 256 colours sit in 1024 slots, so
        // the table stays at most a quarter full and a free slot is always reached.
        std::uint32_t slot = (p * 2654435761u) >> (32 - kSlotBits);
        while (true) {
            if (m_keys[slot] == p)
                return m_values[slot];
            // A free slot means the colour is new; once the set holds limit colours it is refused
            // before anything is stored.
            if (m_keys[slot] == 0) {
                if (int(m_colours.size()) >= m_limit)
                    return -1;
                m_keys[slot] = p;
                m_values[slot] = std::uint8_t(m_colours.size());
                m_colours.push_back(p);
                return m_values[slot];
            }
            slot = (slot + 1) & (kSlots - 1);
        }
    }
    const std::vector<Pixel> &colours() const { return m_colours; }

private:
    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    std::array<Pixel, kSlots> m_keys;
    std::array<std::uint8_t, kSlots> m_values{};
    std::vector<Pixel> m_colours;
    int m_limit;
};

// Maps each pixel to its exact colour's index and fails as soon as more than limit distinct
// colours appear, leaving out.indices partly written for quantise to overwrite. With a key, key
// pixels get index 255 during the scan, since the other colours take at most 0 to 254.
bool tryExact(const Bitmap &bitmap, IndexedImage &out, const std::optional<Pixel> &key)
{
    const int limit = key ? 255 : 256;
    SmallColourSet set(limit);
    std::uint8_t *dst = out.indices.data();
    const std::uint8_t keyIndex = std::uint8_t(limit);
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        const Pixel *row = bitmap.row(y);
        // last and lastIndex cache the previous pixel's index, so runs of one colour skip the hash
        // lookup; lastIndex -1 forces a lookup for each row's first pixel.
        Pixel last = 0;
        int lastIndex = -1;
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            // Alpha is forced to full so colours compare on RGB alone, matching the key as
            // toIndexed builds it.
            const Pixel p = row[x] | 0xFF000000u;
            if (key && p == *key) {
                *dst++ = keyIndex;
                continue;
            }
            if (p != last || lastIndex < 0) {
                lastIndex = set.find(p);
                if (lastIndex < 0)
                    return false;
                last = p;
            }
            *dst++ = std::uint8_t(lastIndex);
        }
    }
    out.palette = set.colours();
    if (key) {
        // The transparent entry goes last; indices already point at slot `limit`.
        const int used = int(out.palette.size());
        // For example, 10 colours plus the key move key pixels from 255 to 10. With all 255
        // colours used they already point at 255, and nothing is rewritten.
        if (used < limit) {
            for (auto &i : out.indices) {
                if (i == keyIndex)
                    i = std::uint8_t(used);
            }
        }
        out.transparentIndex = used;
        out.palette.push_back(*key);
    }
    out.exact = true;
    return true;
}

struct Cell
{
    std::uint32_t cell;
    std::uint32_t count;
    double r, g, b; // channel sums over the cell's pixels
};

// A box covers a contiguous range of cells. error() is the count-weighted squared spread of the
// cell means around the box mean, q minus |sum|^2 / count; spread inside a cell is ignored.
struct Box
{
    std::size_t begin, end; // range of cells
    double count, r, g, b, q; // q: sum of count * |mean|^2 over the cells
    double error() const { return count > 0 ? q - (r * r + g * g + b * b) / count : 0; }
};

Box makeBox(const std::vector<Cell> &cells, std::size_t begin, std::size_t end)
{
    Box box{begin, end, 0, 0, 0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        const Cell &c = cells[i];
        box.count += c.count;
        box.r += c.r;
        box.g += c.g;
        box.b += c.b;
        box.q += (c.r * c.r + c.g * c.g + c.b * c.b) / c.count;
    }
    return box;
}

int coordinate(std::uint32_t cell, int axis)
{
    return int((cell >> (kBits * (2 - axis))) & ((1u << kBits) - 1));
}

// Splits the box along its widest-variance axis at the cut that leaves the least error.
bool splitBox(std::vector<Cell> &cells, const Box &box, Box &left, Box &right)
{
    // A single cell is the smallest unit and cannot be split.
    if (box.end - box.begin < 2)
        return false;
    int bestAxis = -1;
    double bestVariance = -1;
    for (int axis = 0; axis < 3; ++axis) {
        double s = 0;
        double s2 = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const double v = axis == 0 ? cells[i].r : axis == 1 ? cells[i].g : cells[i].b;
            s += v;
            s2 += v * v / cells[i].count;
        }
        // The axis with the largest count-weighted variance of cell means wins; on a tie the
        // earlier of red, green and blue is kept.
        const double variance = s2 - s * s / box.count;
        if (variance > bestVariance) {
            bestVariance = variance;
            bestAxis = axis;
        }
    }
    constexpr int levels = 1 << kBits;
    std::array<double, levels> n{}, r{}, g{}, b{}, q{};
    // Totals per 6-bit coordinate along the chosen axis, so every cut can be scored in one sweep.
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const Cell &c = cells[i];
        const int k = coordinate(c.cell, bestAxis);
        n[k] += c.count;
        r[k] += c.r;
        g[k] += c.g;
        b[k] += c.b;
        q[k] += (c.r * c.r + c.g * c.g + c.b * c.b) / c.count;
    }
    double ln = 0, lr = 0, lg = 0, lb = 0, lq = 0;
    double bestError = std::numeric_limits<double>::max();
    int cut = -1;
    // A cut at k puts coordinates up to k on the left, and its score is the sum of both sides'
    // errors. Cuts that leave one side empty are skipped, and a tie keeps the lower k.
    for (int k = 0; k < levels - 1; ++k) {
        ln += n[k];
        lr += r[k];
        lg += g[k];
        lb += b[k];
        lq += q[k];
        const double rn = box.count - ln;
        if (ln <= 0 || rn <= 0)
            continue;
        const double rr = box.r - lr, rg = box.g - lg, rb = box.b - lb;
        const double e = (lq - (lr * lr + lg * lg + lb * lb) / ln) +
                         (box.q - lq - (rr * rr + rg * rg + rb * rb) / rn);
        if (e < bestError) {
            bestError = e;
            cut = k;
        }
    }
    // No cut exists when every cell shares one coordinate on that axis; quantise's splitting loop
    // then stops.
    if (cut < 0)
        return false;
    // Reorders only this box's range, so both halves stay contiguous and the other boxes' ranges
    // remain valid.
    const auto middle = std::partition(
        cells.begin() + std::ptrdiff_t(box.begin), cells.begin() + std::ptrdiff_t(box.end),
        [&](const Cell &c) { return coordinate(c.cell, bestAxis) <= cut; });
    const std::size_t m = std::size_t(middle - cells.begin());
    left = makeBox(cells, box.begin, m);
    right = makeBox(cells, m, box.end);
    return true;
}

// Squared Euclidean distance; a tie keeps the lowest index.
int nearest(const std::vector<std::array<double, 3>> &palette, double r, double g, double b)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double dr = palette[i][0] - r, dg = palette[i][1] - g, db = palette[i][2] - b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

// Builds a histogram without the key colour and repeatedly splits the box with the largest error
// until the palette is full or nothing splits. It then refines the box means with k-means over the
// cells and maps each pixel through its cell.
void quantise(const Bitmap &bitmap, IndexedImage &out, const std::optional<Pixel> &key)
{
    const int limit = key ? 255 : 256;
    std::vector<std::uint32_t> counts(kCells, 0);
    std::vector<std::array<std::uint64_t, 3>> sums(kCells, {0, 0, 0});
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        const Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            const Pixel p = row[x] | 0xFF000000u;
            if (key && p == *key)
                continue;
            const std::uint32_t c = cellOf(p);
            ++counts[c];
            sums[c][0] += (p >> 16) & 0xFF;
            sums[c][1] += (p >> 8) & 0xFF;
            sums[c][2] += p & 0xFF;
        }
    }
    std::vector<Cell> cells;
    for (std::uint32_t c = 0; c < kCells; ++c) {
        if (counts[c])
            cells.push_back({c, counts[c], double(sums[c][0]), double(sums[c][1]),
                             double(sums[c][2])});
    }
    std::vector<Box> boxes;
    if (!cells.empty())
        boxes.push_back(makeBox(cells, 0, cells.size()));
    // Stops at limit entries, when no box of two or more cells has positive error, or when the
    // chosen box has no cut.
    while (int(boxes.size()) < limit) {
        int pick = -1;
        double worst = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin > 1 && boxes[i].error() > worst) {
                worst = boxes[i].error();
                pick = int(i);
            }
        }
        Box left, right;
        if (pick < 0 || !splitBox(cells, boxes[std::size_t(pick)], left, right))
            break;
        boxes[std::size_t(pick)] = left;
        boxes.push_back(right);
    }
    std::vector<std::array<double, 3>> palette;
    // Every box holds at least one non-empty cell, so count is positive.
    for (const Box &box : boxes)
        palette.push_back({box.r / box.count, box.g / box.count, box.b / box.count});

    // k-means passes over the cells: each cell joins its nearest entry, entries move to means.
    std::vector<std::uint8_t> cellIndex(cells.size());
    // Passes 0 and 1 assign cells and move entries; pass 2 only assigns, so cellIndex matches the
    // palette written out. An entry that won no cells keeps its place.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<std::array<double, 4>> acc(palette.size(), {0, 0, 0, 0});
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell &c = cells[i];
            const int k = nearest(palette, c.r / c.count, c.g / c.count, c.b / c.count);
            cellIndex[i] = std::uint8_t(k);
            acc[std::size_t(k)][0] += c.r;
            acc[std::size_t(k)][1] += c.g;
            acc[std::size_t(k)][2] += c.b;
            acc[std::size_t(k)][3] += c.count;
        }
        if (pass == 2)
            break;
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (acc[k][3] > 0)
                palette[k] = {acc[k][0] / acc[k][3], acc[k][1] / acc[k][3], acc[k][2] / acc[k][3]};
        }
    }
    out.palette.clear();
    for (const auto &p : palette) {
        out.palette.push_back(rgb(std::uint32_t(std::lround(p[0])), std::uint32_t(std::lround(p[1])),
                                  std::uint32_t(std::lround(p[2]))));
    }
    // Reuse the count table as the cell -> entry lookup.
    for (std::size_t i = 0; i < cells.size(); ++i)
        counts[cells[i].cell] = cellIndex[i];
    // The key entry follows the colours; if every pixel is the key, the palette was empty and the
    // key gets index 0.
    if (key) {
        out.transparentIndex = int(out.palette.size());
        out.palette.push_back(*key);
    }
    std::uint8_t *dst = out.indices.data();
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        const Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            const Pixel p = row[x] | 0xFF000000u;
            if (key && p == *key)
                *dst++ = std::uint8_t(out.transparentIndex);
            else
                *dst++ = std::uint8_t(counts[cellOf(p)]);
        }
    }
    out.exact = false;
}

} // namespace

// A null bitmap gives a default IndexedImage. There is one index byte per pixel, and a failed
// allocation becomes AllocationError with that count. The key gets full alpha because both passes
// force it on every pixel before comparing. The exact palette is tried first, and quantise runs
// only when there are too many colours.
IndexedImage toIndexed(const Bitmap &bitmap)
{
    IndexedImage out;
    if (bitmap.isNull())
        return out;
    out.width = bitmap.width();
    out.height = bitmap.height();
    const std::uint64_t n = std::uint64_t(bitmap.width()) * std::uint64_t(bitmap.height());
    try {
        out.indices.resize(n);
    } catch (const std::bad_alloc &) {
        throw AllocationError(n);
    }
    std::optional<Pixel> key;
    if (bitmap.transparentColour())
        key = *bitmap.transparentColour() | 0xFF000000u;
    if (!tryExact(bitmap, out, key))
        quantise(bitmap, out, key);
    return out;
}

double meanColourError(const Bitmap &bitmap, const IndexedImage &indexed)
{
    if (bitmap.isNull() || indexed.indices.empty())
        return 0;
    std::uint64_t total = 0;
    const std::uint8_t *idx = indexed.indices.data();
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        const Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            const Pixel a = row[x];
            // One index is read per bitmap pixel, so indexed must match the bitmap's size.
            const Pixel b = indexed.palette[*idx++];
            // Shifts 0, 8 and 16 cover the three colour channels; alpha is ignored.
            for (int shift = 0; shift < 24; shift += 8)
                total += std::uint32_t(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    }
    // Mean absolute difference per channel, from 0 to 255: a single pixel off by 6 in red alone
    // gives 2.
    return double(total) / (3.0 * double(bitmap.width()) * double(bitmap.height()));
}

} // namespace imaging
