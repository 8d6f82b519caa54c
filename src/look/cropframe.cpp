// SPDX-License-Identifier: MIT
#include "look/cropframe.h"

#include <algorithm>

namespace cropframe {

namespace {

// a * b / c rounded to nearest (halves up), for 0 <= a, b < 2^31 and 0 < c: the product
// and its rounding fit 64 bits unsigned. Picture sides and scaled sides stay below 2^31.
std::int64_t nearestRatio(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // (2p + c) / 2c equals floor(p / c + 1/2). For a = 3, b = 1, c = 2, p = 3 and (6 + 2) / 4 = 2,
    // so 1.5 rounds up.
    const auto product = std::uint64_t(a) * std::uint64_t(b);
    return std::int64_t((2 * product + std::uint64_t(c)) / (2 * std::uint64_t(c)));
}

std::int64_t floorRatio(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The result truncates toward zero, over the same ranges as nearestRatio. For example, 5 * 3 /
    // 4 gives 3.
    return std::int64_t(std::uint64_t(a) * std::uint64_t(b) / std::uint64_t(c));
}

std::int64_t ceilRatio(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Adding c - 1 before dividing rounds up. For example, (15 + 3) / 4 gives 4 for 5 * 3 / 4.
    return std::int64_t((std::uint64_t(a) * std::uint64_t(b) + std::uint64_t(c) - 1) /
                        std::uint64_t(c));
}

// A picture edge from a view edge, for one axis.
std::int64_t toPicture(std::int64_t view, std::int64_t origin, std::int64_t shown,
                       std::int64_t length)
{
    // With nothing shown, or an empty picture, every view position maps to edge 0.
    if (shown <= 0 || length <= 0)
        return 0;
    // The offset is clamped to [0, shown], so a pointer beyond the picture gives edge 0 or length.
    // With shown 200, length 100 and offset 51, 25.5 rounds to 26.
    return nearestRatio(std::clamp<std::int64_t>(view - origin, 0, shown), length, shown);
}

std::int64_t toView(std::int64_t edge, std::int64_t origin, std::int64_t shown, std::int64_t length)
{
    // An empty picture puts every edge at the origin.
    if (length <= 0)
        return origin;
    // The edge is clamped to [0, length] and then scaled. With length 100, shown 200, origin -30
    // and edge 26, the result is -30 + 52 = 22.
    return origin + nearestRatio(std::clamp<std::int64_t>(edge, 0, length), shown, length);
}

// The picture pixels [first, last] under view pixels a..b of one axis.
std::pair<std::int64_t, std::int64_t> coveredSpan(std::int64_t a, std::int64_t b,
                                                  std::int64_t origin, std::int64_t shown,
                                                  std::int64_t length)
{
    if (shown <= 0 || length <= 0)
        return {0, 0};
    // Both ends are clamped to the shown pixels, so a pointer past the picture still names its
    // first or last pixel.
    const std::int64_t from = std::clamp<std::int64_t>(std::min(a, b) - origin, 0, shown - 1);
    const std::int64_t to = std::clamp<std::int64_t>(std::max(a, b) - origin, 0, shown - 1);
    // first is the picture pixel under view pixel from. end is one past the pixel under view pixel
    // to, found from the ceiling at to + 1. At shown 50 and length 100, from = to = 10 gives
    // pixels 20 and 21.
    const std::int64_t first = std::min(floorRatio(from, length, shown), length - 1);
    // end is at least first + 1, so a span always holds at least one pixel, even when upscaled.
    const std::int64_t end = std::max(first + 1, ceilRatio(to + 1, length, shown));
    return {first, std::min(end, length)};
}

// One axis of an edge drag: the moving edge goes to the nearest picture edge under the
// pointer and keeps kMinimumSide from the fixed edge.
std::int64_t movedLowEdge(std::int64_t nearest, std::int64_t high)
{
    // The low edge stops kMinimumSide before the high edge, so dragging it past the other edge
    // stops it rather than flipping the frame.
    return std::min(nearest, high - kMinimumSide);
}

std::int64_t movedHighEdge(std::int64_t nearest, std::int64_t low)
{
    // The high edge stops kMinimumSide past the low edge.
    return std::max(nearest, low + kMinimumSide);
}

// A right or bottom edge taken to the view's last pixel means the picture's end: the
// pointer cannot go past that pixel when the picture fills the view.
std::int64_t highEdgeView(std::int64_t view, std::int64_t origin, std::int64_t shown)
{
    // With origin 0 and shown 200, view 199 or more becomes 200. For a 400-pixel picture, 199
    // alone would round to edge 398 and never reach 400.
    return view >= origin + shown - 1 ? origin + shown : view;
}

bool near(std::int64_t a, std::int64_t b)
{
    // Both differences are bounded, so this holds when |a - b| <= kGripReach, ends included.
    return a - b <= kGripReach && b - a <= kGripReach;
}

} // namespace

std::int64_t Mapping::viewX(std::int64_t pictureX) const
{
    return toView(pictureX, left, shownWidth, picture.width);
}

std::int64_t Mapping::viewY(std::int64_t pictureY) const
{
    return toView(pictureY, top, shownHeight, picture.height);
}

ViewRect Mapping::viewRect(const imaging::Rect &frame) const
{
    // The sums x + width and y + height are taken in 64 bits, so they cannot overflow int32.
    return {viewX(frame.x), viewY(frame.y), viewX(std::int64_t(frame.x) + frame.width),
            viewY(std::int64_t(frame.y) + frame.height)};
}

std::int64_t Mapping::nearestX(std::int64_t view) const
{
    return toPicture(view, left, shownWidth, picture.width);
}

std::int64_t Mapping::nearestY(std::int64_t view) const
{
    return toPicture(view, top, shownHeight, picture.height);
}

imaging::Rect Mapping::covered(ViewPoint a, ViewPoint b) const
{
    const auto [x0, x1] = coveredSpan(a.x, b.x, left, shownWidth, picture.width);
    const auto [y0, y1] = coveredSpan(a.y, b.y, top, shownHeight, picture.height);
    return {std::int32_t(x0), std::int32_t(y0), std::int32_t(x1 - x0), std::int32_t(y1 - y0)};
}

bool Mapping::touches(ViewPoint a, ViewPoint b) const
{
    const auto overlaps = [](std::int64_t p, std::int64_t q, std::int64_t origin,
                             std::int64_t shown) {
        // The span [min, max] meets the shown half-open range [origin, origin + shown).
        return std::max(p, q) >= origin && std::min(p, q) < origin + shown;
    };
    return overlaps(a.x, b.x, left, shownWidth) && overlaps(a.y, b.y, top, shownHeight);
}

Grip gripAt(const ViewRect &frame, ViewPoint p)
{
    const bool inside =
        p.x >= frame.left && p.x < frame.right && p.y >= frame.top && p.y < frame.bottom;
    // Handles of a frame narrower than three reaches would cover all of it.
    const bool roomy =
        frame.right - frame.left > 3 * kGripReach && frame.bottom - frame.top > 3 * kGripReach;
    // Not roomy means a side of at most 15 view pixels when the reach is 5. There, any point
    // inside moves the frame and no edge is tested.
    if (inside && !roomy)
        return Grip::Inside;
    // The right and bottom edges lie between the last pixel inside and the first outside.
    const bool atLeft = near(p.x, frame.left);
    // The right reach extends both ways from the last pixel inside and from the first pixel
    // outside.
    const bool atRight = near(p.x, frame.right - 1) || near(p.x, frame.right);
    const bool atTop = near(p.y, frame.top);
    const bool atBottom = near(p.y, frame.bottom - 1) || near(p.y, frame.bottom);
    // The pointer must also lie across the frame's span on the other axis, widened by the reach.
    // Otherwise a point far above the frame, in line with its left edge, would grab Left.
    const bool acrossX = p.x >= frame.left - kGripReach && p.x <= frame.right + kGripReach;
    const bool acrossY = p.y >= frame.top - kGripReach && p.y <= frame.bottom + kGripReach;
    // Corners are tested before edges, so a point near two edges grabs the corner.
    if (atTop && atLeft)
        return Grip::TopLeft;
    if (atTop && atRight)
        return Grip::TopRight;
    if (atBottom && atLeft)
        return Grip::BottomLeft;
    if (atBottom && atRight)
        return Grip::BottomRight;
    if (atLeft && acrossY)
        return Grip::Left;
    if (atRight && acrossY)
        return Grip::Right;
    if (atTop && acrossX)
        return Grip::Top;
    if (atBottom && acrossX)
        return Grip::Bottom;
    return inside ? Grip::Inside : Grip::None;
}

imaging::Rect dragged(const Mapping &mapping, Grip grip, const imaging::Rect &start,
                      ViewPoint press, ViewPoint now)
{
    // The offsets are in view pixels. Each moved edge goes to the view, is shifted, and snaps back
    // to the nearest picture edge at the current scale.
    const std::int64_t dx = now.x - press.x;
    const std::int64_t dy = now.y - press.y;
    std::int64_t left = start.x;
    std::int64_t top = start.y;
    std::int64_t right = left + start.width;
    std::int64_t bottom = top + start.height;
    if (grip == Grip::Inside) {
        // The left and top edges follow the pointer; the size stays.
        const std::int64_t newLeft = mapping.nearestX(mapping.viewX(left) + dx);
        const std::int64_t newTop = mapping.nearestY(mapping.viewY(top) + dy);
        return moved(start, newLeft - left, newTop - top, mapping.picture);
    }
    // A corner grip sets two of these flags, one for each edge it moves.
    const bool movesLeft = grip == Grip::Left || grip == Grip::TopLeft || grip == Grip::BottomLeft;
    const bool movesRight =
        grip == Grip::Right || grip == Grip::TopRight || grip == Grip::BottomRight;
    const bool movesTop = grip == Grip::Top || grip == Grip::TopLeft || grip == Grip::TopRight;
    const bool movesBottom =
        grip == Grip::Bottom || grip == Grip::BottomLeft || grip == Grip::BottomRight;
    if (movesLeft)
        left = movedLowEdge(mapping.nearestX(mapping.viewX(left) + dx), right);
    if (movesRight)
        right = movedHighEdge(mapping.nearestX(highEdgeView(mapping.viewX(right) + dx, mapping.left,
                                                            mapping.shownWidth)),
                              left);
    if (movesTop)
        top = movedLowEdge(mapping.nearestY(mapping.viewY(top) + dy), bottom);
    if (movesBottom)
        bottom = movedHighEdge(mapping.nearestY(highEdgeView(mapping.viewY(bottom) + dy,
                                                             mapping.top, mapping.shownHeight)),
                               top);
    // fitted makes the frame lie wholly in the picture with sides of at least kMinimumSide.
    return fitted({std::int32_t(left), std::int32_t(top), std::int32_t(right - left),
                   std::int32_t(bottom - top)},
                  mapping.picture);
}

imaging::Rect moved(const imaging::Rect &frame, std::int64_t dx, std::int64_t dy,
                    imaging::PictureSize picture)
{
    // Fitting first makes the frame no larger than the picture, so each clamp range below starts
    // at 0 and ends at 0 or more.
    const imaging::Rect inside = fitted(frame, picture);
    const std::int64_t x =
        std::clamp<std::int64_t>(std::int64_t(inside.x) + dx, 0, picture.width - inside.width);
    const std::int64_t y =
        std::clamp<std::int64_t>(std::int64_t(inside.y) + dy, 0, picture.height - inside.height);
    return {std::int32_t(x), std::int32_t(y), inside.width, inside.height};
}

imaging::Rect fitted(const imaging::Rect &frame, imaging::PictureSize picture)
{
    const std::int64_t left = std::max<std::int64_t>(frame.x, 0);
    const std::int64_t top = std::max<std::int64_t>(frame.y, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t(frame.x) + frame.width, picture.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(frame.y) + frame.height, picture.height);
    // A frame that is empty or wholly outside the picture becomes the whole picture.
    if (right - left < 1 || bottom - top < 1)
        return {0, 0, picture.width, picture.height};
    // A side below the minimum grows to the right and down, or back from the picture's end.
    const std::int64_t width = std::max<std::int64_t>(right - left, kMinimumSide);
    const std::int64_t height = std::max<std::int64_t>(bottom - top, kMinimumSide);
    // x is pulled back so that x + width stays within the picture, but never below 0.
    const std::int64_t x = std::max<std::int64_t>(0, std::min(left, picture.width - width));
    const std::int64_t y = std::max<std::int64_t>(0, std::min(top, picture.height - height));
    // When the picture is smaller than kMinimumSide, the side is cut to the picture's own size.
    return {std::int32_t(x), std::int32_t(y),
            std::int32_t(std::min<std::int64_t>(width, picture.width)),
            std::int32_t(std::min<std::int64_t>(height, picture.height))};
}

} // namespace cropframe
