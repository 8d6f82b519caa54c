// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: the row filters of the PNG writer.

#include <cstddef>
#include <cstdint>

#include "imaging/bitmap.h"

namespace imaging::detail {

// B, G, R, X pixels to PNG's R, G, B bytes.
void packRgb(const Pixel *row, std::size_t width, std::uint8_t *out);

// The filters libpng tries for a picture of this size: a single column has nothing on the
// left to predict from, a single row nothing above.
struct FilterChoice
{
    bool sub = true;
    bool up = true;
    bool averageAndPaeth = true;
};
FilterChoice filtersFor(std::int32_t width, std::int32_t height);

// Filters one row of 3-byte pixels against the row above it (zeros above the first row) the
// way libpng does by default, so that files keep their size: of None and the filters in
// choice, the one whose output has the smallest sum of absolute values, bytes read as signed,
// and on a tie the first of None, Sub, Up, Average, Paeth. out receives the filter type byte
// and then `bytes` bytes; scratch holds `bytes` bytes.
void filterRow(const std::uint8_t *row, const std::uint8_t *above, std::size_t bytes,
               FilterChoice choice, std::uint8_t *out, std::uint8_t *scratch);

// One filter for every row, without weighing the others: for a picture that must be ready at
// once. type is PNG's filter type, 0 (None) to 4 (Paeth); out as for filterRow.
void filterRowAs(std::uint8_t type, const std::uint8_t *row, const std::uint8_t *above,
                 std::size_t bytes, std::uint8_t *out);

} // namespace imaging::detail
