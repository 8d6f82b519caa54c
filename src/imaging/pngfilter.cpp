// SPDX-License-Identifier: MIT
#include "imaging/pngfilter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace imaging::detail {

namespace {

constexpr std::size_t kPixelBytes = 3;
// A candidate is dropped once its running sum passes the best so far, checked this often so
// that the inner loops stay simple enough to vectorise.
constexpr std::size_t kBlock = 512;

enum FilterType : std::uint8_t
{
    None = 0,
    Sub = 1,
    Up = 2,
    Average = 3,
    Paeth = 4
};

// The sum of the weights of n bytes, min(v, 256 - v) each, in a form compilers vectorise.
std::size_t weightSum(const std::uint8_t *p, std::size_t n)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t v = p[i];
        const auto negated = std::uint8_t(0u - v);
        sum += v < negated ? v : negated;
    }
    return sum;
}

// Each filter writes its output for bytes [from, to); the first pixel sees zeros on its left.
template <FilterType type>
void filterSpan(const std::uint8_t *row, const std::uint8_t *above, std::size_t from,
                std::size_t to, std::uint8_t *out)
{
    std::size_t i = from;
    for (; i < to && i < kPixelBytes; ++i) {
        if constexpr (type == Up || type == Paeth)
            out[i] = std::uint8_t(row[i] - above[i]);
        else if constexpr (type == Average)
            out[i] = std::uint8_t(row[i] - above[i] / 2);
        else
            out[i] = row[i];
    }
    for (; i < to; ++i) {
        if constexpr (type == Sub) {
            out[i] = std::uint8_t(row[i] - row[i - kPixelBytes]);
        } else if constexpr (type == Up) {
            out[i] = std::uint8_t(row[i] - above[i]);
        } else if constexpr (type == Average) {
            out[i] = std::uint8_t(row[i] - ((above[i] + row[i - kPixelBytes]) >> 1));
        } else {
            // Paeth in 16-bit lanes.
            const std::int16_t a = row[i - kPixelBytes];
            const std::int16_t b = above[i];
            const std::int16_t c = above[i - kPixelBytes];
            const std::int16_t p = std::int16_t(b - c);
            const std::int16_t q = std::int16_t(a - c);
            const std::int16_t pa = std::int16_t(p < 0 ? -p : p);
            const std::int16_t pb = std::int16_t(q < 0 ? -q : q);
            const std::int16_t pq = std::int16_t(p + q);
            const std::int16_t pc = std::int16_t(pq < 0 ? -pq : pq);
            const std::int16_t predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc) ? b : c;
            out[i] = std::uint8_t(row[i] - predicted);
        }
    }
}

// The weight of the filter's output, or something above limit once it is known to exceed it.
template <FilterType type>
std::size_t tryFilter(const std::uint8_t *row, const std::uint8_t *above, std::size_t bytes,
                      std::uint8_t *out, std::size_t limit)
{
    std::size_t sum = 0;
    for (std::size_t from = 0; from < bytes; from += kBlock) {
        const std::size_t to = std::min(bytes, from + kBlock);
        filterSpan<type>(row, above, from, to, out);
        sum += weightSum(out + from, to - from);
        if (sum > limit)
            return sum;
    }
    return sum;
}

} // namespace

void packRgb(const Pixel *row, std::size_t width, std::uint8_t *out)
{
    for (std::size_t x = 0; x < width; ++x) {
        const Pixel p = row[x];
        out[0] = std::uint8_t(p >> 16);
        out[1] = std::uint8_t(p >> 8);
        out[2] = std::uint8_t(p);
        out += 3;
    }
}

FilterChoice filtersFor(std::int32_t width, std::int32_t height)
{
    FilterChoice choice;
    choice.sub = width > 1;
    choice.up = height > 1;
    choice.averageAndPaeth = width > 1 && height > 1;
    return choice;
}

void filterRow(const std::uint8_t *row, const std::uint8_t *above, std::size_t bytes,
               FilterChoice choice, std::uint8_t *out, std::uint8_t *scratch)
{
    std::size_t best = 0;
    for (std::size_t from = 0; from < bytes; from += kBlock)
        best += weightSum(row + from, std::min(bytes, from + kBlock) - from);
    FilterType bestType = None;
    // The best candidate so far lives in one buffer, the next is tried in the other.
    std::uint8_t *kept = out + 1;
    std::uint8_t *trial = scratch;
    const auto consider = [&](FilterType type, std::size_t sum) {
        if (sum < best) {
            best = sum;
            bestType = type;
            std::swap(kept, trial);
        }
    };
    if (choice.sub)
        consider(Sub, tryFilter<Sub>(row, above, bytes, trial, best));
    if (choice.up)
        consider(Up, tryFilter<Up>(row, above, bytes, trial, best));
    if (choice.averageAndPaeth) {
        consider(Average, tryFilter<Average>(row, above, bytes, trial, best));
        consider(Paeth, tryFilter<Paeth>(row, above, bytes, trial, best));
    }
    out[0] = bestType;
    if (bestType == None)
        std::memcpy(out + 1, row, bytes);
    else if (kept != out + 1)
        std::memcpy(out + 1, kept, bytes);
}

void filterRowAs(std::uint8_t type, const std::uint8_t *row, const std::uint8_t *above,
                 std::size_t bytes, std::uint8_t *out)
{
    out[0] = type;
    switch (type) {
    case Sub:
        filterSpan<Sub>(row, above, 0, bytes, out + 1);
        break;
    case Up:
        filterSpan<Up>(row, above, 0, bytes, out + 1);
        break;
    case Average:
        filterSpan<Average>(row, above, 0, bytes, out + 1);
        break;
    case Paeth:
        filterSpan<Paeth>(row, above, 0, bytes, out + 1);
        break;
    default:
        out[0] = None;
        std::memcpy(out + 1, row, bytes);
        break;
    }
}

} // namespace imaging::detail
