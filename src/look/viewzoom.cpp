// SPDX-License-Identifier: MIT
#include "look/viewzoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace viewzoom {

namespace {

// Each step about 1.33 to 1.5 times the last, halving and doubling at the ends.
constexpr std::array<double, 21> kSteps = {
    1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
    1.0 / 6,  1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  1.0,      3.0 / 2,
    2.0,      3.0,      4.0,      6.0,      8.0,      12.0,     16.0};

// Steps closer than this count as the same scale: a fit that is a hair off a step.
constexpr double kSameScale = 1e-6;

} // namespace

double fitScale(std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t viewWidth,
                std::int64_t viewHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return 1.0;
    const double scale = std::min(double(viewWidth) / double(pictureWidth),
                                  double(viewHeight) / double(pictureHeight));
    return std::clamp(scale, kMinScale, 1.0);
}

double stepIn(double scale)
{
    for (double step : kSteps) {
        if (step > scale * (1 + kSameScale))
            return step;
    }
    return kSteps.back();
}

double stepOut(double scale)
{
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it) {
        if (*it < scale * (1 - kSameScale))
            return *it;
    }
    return kSteps.front();
}

std::int64_t scaledLength(std::int64_t length, double scale)
{
    if (length <= 0)
        return 0;
    return std::max<std::int64_t>(1, std::llround(double(length) * scale));
}

std::int64_t maxScroll(std::int64_t scaledLength, std::int64_t viewLength)
{
    return std::max<std::int64_t>(0, scaledLength - viewLength);
}

ViewArea viewArea(std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t fullWidth,
                  std::int64_t fullHeight, std::int64_t barWidth, std::int64_t barHeight)
{
    ViewArea area;
    area.horizontalBar = scaledWidth > fullWidth;
    area.verticalBar = scaledHeight > fullHeight;
    // One bar may take the room the other side needed.
    if (area.horizontalBar && !area.verticalBar)
        area.verticalBar = scaledHeight > fullHeight - barHeight;
    if (area.verticalBar && !area.horizontalBar)
        area.horizontalBar = scaledWidth > fullWidth - barWidth;
    area.width = std::max<std::int64_t>(0, fullWidth - (area.verticalBar ? barWidth : 0));
    area.height = std::max<std::int64_t>(0, fullHeight - (area.horizontalBar ? barHeight : 0));
    return area;
}

std::int64_t anchoredScroll(std::int64_t scroll, std::int64_t anchor, std::int64_t length,
                            double oldScale, double newScale, std::int64_t viewLength)
{
    // The picture point under the anchor, in picture pixels, before and after.
    const double point = (double(scroll) + double(anchor)) / oldScale;
    const auto wanted = std::llround(point * newScale - double(anchor));
    return std::clamp<std::int64_t>(wanted, 0,
                                    maxScroll(scaledLength(length, newScale), viewLength));
}

double percent(double scale)
{
    const double p = scale * 100;
    if (p >= 10)
        return std::round(p);
    return std::round(p * 10) / 10;
}

} // namespace viewzoom
