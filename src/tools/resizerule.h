// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace imaging {
class Bitmap;
}

// The resize tool's new size: the typed side is kept, the other follows the source's
// proportions by scaledToTarget (x87 extended precision, quotient first, + 0.5, truncated).
// A source with a zero side gives 0 x 0.
struct ResizeTarget
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool saveable() const { return width > 0 && height > 0; }
};
ResizeTarget resizedSize(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t typed,
                         bool heightGiven);

// The source stretched to target by the nearest pixel (rows and columns dropped or repeated,
// nothing averaged), or smoothly (area averaging, bilinear; a transparent colour stays where
// it covers at least half, never mixed into its neighbours); a null bitmap when a side is 0.
// Either way the result has no transparent colour of its own. Throws
// imaging::AllocationError when the result cannot be allocated.
imaging::Bitmap resampleBitmap(const imaging::Bitmap &source, ResizeTarget target,
                               bool smooth = false);
