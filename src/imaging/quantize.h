// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

namespace imaging {

// A picture as palette indices, ready for an 8-bit format.
struct IndexedImage
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Pixel> palette;         // at most 256 entries
    std::vector<std::uint8_t> indices;  // width * height, row by row
    int transparentIndex = -1;          // palette entry of the transparent colour, or -1
    bool exact = false;                 // every pixel kept its colour
};

// Exact palette when the picture has few enough colours (the transparent colour takes one
// entry of 256); otherwise a variance-splitting median cut on a 6-bit-per-channel histogram,
// refined by two k-means passes, each pixel mapped to the entry nearest its histogram cell.
// Deterministic; no dithering.
IndexedImage toIndexed(const Bitmap &bitmap);

// Mean absolute difference per channel between the picture and its indexed form.
double meanColourError(const Bitmap &bitmap, const IndexedImage &indexed);

} // namespace imaging
