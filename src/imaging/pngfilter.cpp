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

inline std::size_t weight(std::uint8_t v)
{
    return v < 128 ? v : 256u - v;
}

inline std::uint8_t paethPredictor(int a, int b, int c)
{
    const int p = b - c;
    const int q = a - c;
    const int pa = p < 0 ? -p : p;
    const int pb = q < 0 ? -q : q;
    const int pc = p + q < 0 ? -(p + q) : p + q;
    return std::uint8_t((pa <= pb && pa <= pc) ? a : (pb <= pc) ? b : c);
}

// Each filter writes its output for bytes [from, to) and returns their weight. Bytes before
// the first pixel's end see zeros on their left.
template <FilterType type>
std::size_t filterSpan(const std::uint8_t *row, const std::uint8_t *above, std::size_t from,
                       std::size_t to, std::uint8_t *out)
{
    std::size_t sum = 0;
    std::size_t i = from;
    for (; i < to && i < kPixelBytes; ++i) {
        std::uint8_t v = row[i];
        if constexpr (type == Up || type == Paeth)
            v = std::uint8_t(row[i] - above[i]);
        else if constexpr (type == Average)
            v = std::uint8_t(row[i] - above[i] / 2);
        out[i] = v;
        sum += weight(v);
    }
    for (; i < to; ++i) {
        std::uint8_t v = 0;
        if constexpr (type == Sub)
            v = std::uint8_t(row[i] - row[i - kPixelBytes]);
        else if constexpr (type == Up)
            v = std::uint8_t(row[i] - above[i]);
        else if constexpr (type == Average)
            v = std::uint8_t(row[i] - (unsigned(above[i]) + row[i - kPixelBytes]) / 2);
        else
            v = std::uint8_t(row[i] - paethPredictor(row[i - kPixelBytes], above[i],
                                                     above[i - kPixelBytes]));
        out[i] = v;
        sum += weight(v);
    }
    return sum;
}

// The weight of the filter's output, or something above limit once it is known to exceed it.
template <FilterType type>
std::size_t tryFilter(const std::uint8_t *row, const std::uint8_t *above, std::size_t bytes,
                      std::uint8_t *out, std::size_t limit)
{
    std::size_t sum = 0;
    for (std::size_t from = 0; from < bytes; from += kBlock) {
        sum += filterSpan<type>(row, above, from, std::min(bytes, from + kBlock), out);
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
    for (std::size_t i = 0; i < bytes; ++i)
        best += weight(row[i]);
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

} // namespace imaging::detail
