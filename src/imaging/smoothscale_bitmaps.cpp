// SPDX-License-Identifier: MIT
// Whole bitmaps scaled smoothly: drawn onto a rectangle, copied at a new size, made into a
// list row's thumbnail.
#include "imaging/smoothscale.h"

#include <algorithm>

namespace imaging {

void smoothStretchDraw(const Bitmap &src, Bitmap &dst, const Rect &target, KeyHandling handling)
{
    const Rect drawn = clippedTarget(dst, target);
    if (src.isNull() || drawn.width == 0)
        return;
    SmoothScaler scaler(src.width(), src.height(), target.width, target.height,
                        src.transparentColour(), handling,
                        std::int32_t(std::int64_t(drawn.x) - target.x), drawn.width);
    const SmoothScaler::RowFetch fetch = [&src](std::int32_t y) { return src.row(y); };
    for (std::int32_t y = drawn.y; y < drawn.y + drawn.height; ++y)
        scaler.scaleRow(std::int32_t(std::int64_t(y) - target.y), dst.row(y) + drawn.x, fetch);
}

Bitmap smoothScaled(const Bitmap &src, std::int32_t width, std::int32_t height)
{
    if (src.isNull())
        return {};
    Bitmap result = Bitmap::uninitialised(width, height);
    smoothStretchDraw(src, result, {0, 0, width, height}, {});
    result.setTransparentColour(src.transparentColour());
    return result;
}

Bitmap makeThumbnail(const Bitmap &picture, std::int32_t boxWidth, std::int32_t boxHeight,
                     Pixel background)
{
    if (picture.isNull() || boxWidth < 1 || boxHeight < 1)
        return {};
    const std::int64_t pw = picture.width();
    const std::int64_t ph = picture.height();
    std::int64_t w = pw;
    std::int64_t h = ph;
    if (pw > boxWidth || ph > boxHeight) {
        // The side that hits the box first sets the scale; the other rounds to nearest.
        if (pw * boxHeight >= ph * boxWidth) {
            w = boxWidth;
            h = std::max<std::int64_t>(1, (ph * boxWidth * 2 + pw) / (2 * pw));
        } else {
            h = boxHeight;
            w = std::max<std::int64_t>(1, (pw * boxHeight * 2 + ph) / (2 * ph));
        }
    }
    // Four samples each way per thumbnail pixel are plenty for a picture this small, and
    // cost the same on a 50-megapixel picture as on a small one.
    constexpr std::int64_t samples = 4;
    const auto sw = std::int32_t(std::min(pw, w * samples));
    const auto sh = std::int32_t(std::min(ph, h * samples));
    Bitmap sampled = Bitmap::uninitialised(sw, sh);
    stretchDraw(picture, sampled, {0, 0, sw, sh});
    sampled.setTransparentColour(picture.transparentColour());
    Bitmap thumb = Bitmap::uninitialised(std::int32_t(w), std::int32_t(h));
    smoothStretchDraw(sampled, thumb, {0, 0, std::int32_t(w), std::int32_t(h)},
                      KeyHandling{background});
    return thumb;
}

} // namespace imaging
