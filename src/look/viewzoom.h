// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The arithmetic of a zoomable picture view: scales, steps, the picture's scaled size, and
// scroll positions that keep a point under the mouse pointer. Sizes in pixels; a scale is
// view pixels per picture pixel.
namespace viewzoom {

constexpr double kMinScale = 1.0 / 64;
constexpr double kMaxScale = 16.0;

// The largest scale at which the whole picture shows in the view, never above 1:1 (small
// pictures are not enlarged); 1 for an empty picture or view.
double fitScale(std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t viewWidth,
                std::int64_t viewHeight);

// The next step up or down from scale: 1/64 ... 1/4, 1/3, 1/2, 2/3, 1, 3/2, 2, 3, 4 ... 16.
// A scale between steps (a fit) goes to the neighbouring step; the ends stay where they are.
double stepIn(double scale);
double stepOut(double scale);

// A side of the picture at scale: rounded to nearest, at least 1 pixel for a picture that has
// pixels.
std::int64_t scaledLength(std::int64_t length, double scale);

// The largest scroll position that still shows picture: the scaled side less the view's,
// 0 when the picture is narrower than the view.
std::int64_t maxScroll(std::int64_t scaledLength, std::int64_t viewLength);

// The part of a view that shows the picture once the scroll bars it needs are in place.
struct ViewArea
{
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
};

// The scroll bars a picture of scaled size needs in a view of full size (its size with no bar
// shown), a vertical bar taking barWidth and a horizontal one barHeight when shown. A bar is
// needed when its side does not fit beside the other bar, so a picture that fits the whole
// view (as at Fit) needs none: deciding from the view as the last scale left it keeps bars
// that squeeze each other in place.
ViewArea viewArea(std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t fullWidth,
                  std::int64_t fullHeight, std::int64_t barWidth, std::int64_t barHeight);

// The scroll position after a change of scale that keeps the picture point under anchor
// (a view position, e.g. the mouse pointer) in place, clamped to the scroll range.
std::int64_t anchoredScroll(std::int64_t scroll, std::int64_t anchor, std::int64_t length,
                            double oldScale, double newScale, std::int64_t viewLength);

// The scale as a percentage for the status line: whole numbers from 10 % up, one decimal
// below ("1.6"), trailing ".0" dropped.
double percent(double scale);

} // namespace viewzoom
