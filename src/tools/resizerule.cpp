// SPDX-License-Identifier: MIT
#include "tools/resizerule.h"

#include <algorithm>
#include <limits>

#include "compose/mergelayout.h"
#include "imaging/bitmap.h"
#include "imaging/smoothscale.h"

namespace {
// Clamps a 64-bit length into 0..INT32_MAX, so a negative length becomes 0 and an oversized one
// stops at the limit; for example, -5 gives 0 and 3000000000 gives 2147483647.
std::int32_t clampToInt32(std::int64_t value)
{
    return std::int32_t(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

ResizeTarget resizedSize(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t typed,
                         bool heightGiven)
{
    // A source side of zero or less gives 0 x 0, which saveable() rejects.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return {};
    // When the height was typed, the sides are passed to scaledToTarget in swapped order and the
    // derived length becomes the width; otherwise the typed value is the width and the height is
    // derived.
    if (heightGiven)
        return {clampToInt32(scaledToTarget(sourceHeight, sourceWidth, typed).length), typed};
    return {typed, clampToInt32(scaledToTarget(sourceWidth, sourceHeight, typed).length)};
}

imaging::Bitmap resampleBitmap(const imaging::Bitmap &source, ResizeTarget target, bool smooth)
{
    // An unsaveable target or a null source returns a null bitmap before anything is allocated.
    if (!target.saveable() || source.isNull())
        return {};
    imaging::Bitmap result(target.width, target.height);
    if (smooth)
        imaging::smoothStretchDraw(source, result, {0, 0, target.width, target.height}, {});
    else
        imaging::stretchDraw(source, result, {0, 0, target.width, target.height});
    return result;
}
