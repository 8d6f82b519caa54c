// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/pictureedits.h"

// The arithmetic of a crop frame dragged over a scaled picture: where picture edges lie in
// the view and back, which part of the frame the pointer holds, and how a drag or a key
// moves the frame. The frame is a rectangle of picture pixels; view positions are pixels of
// the view, edges counted from the view's left and top.
namespace cropframe {

// The smallest frame side, in picture pixels.
constexpr std::int32_t kMinimumSide = 1;
// How far from an edge or corner, in view pixels, the pointer still holds it.
constexpr std::int64_t kGripReach = 5;

struct ViewPoint
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A rectangle of view edges: left and top inside, right and bottom one past the last pixel.
struct ViewRect
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    friend bool operator==(const ViewRect &, const ViewRect &) = default;
};

// A picture shown in a view: its size in picture pixels, its scaled size in view pixels
// (the view's rounded size, so that the last view edge is the last picture edge) and the
// view position of its top left corner (negative when scrolled).
struct Mapping
{
    imaging::PictureSize picture;
    std::int64_t shownWidth = 0;
    std::int64_t shownHeight = 0;
    std::int64_t left = 0;
    std::int64_t top = 0;

    // The view edge of a picture edge, rounded to nearest.
    std::int64_t viewX(std::int64_t pictureX) const;
    std::int64_t viewY(std::int64_t pictureY) const;
    ViewRect viewRect(const imaging::Rect &frame) const;
    // The picture edge nearest a view edge, inside the picture.
    std::int64_t nearestX(std::int64_t viewX) const;
    std::int64_t nearestY(std::int64_t viewY) const;
    // The picture pixels under the view pixels from a to b (both included, in any order),
    // clipped to the picture; at least one pixel each way.
    imaging::Rect covered(ViewPoint a, ViewPoint b) const;
    // Whether the view pixels from a to b include any of the picture: a drag wholly beside
    // the picture draws no frame.
    bool touches(ViewPoint a, ViewPoint b) const;
};

// The part of the frame the pointer holds.
enum class Grip
{
    None, // outside: a drag there draws a new frame
    Inside,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// What the pointer at p holds of a frame shown at frame: the corners first, then the edges,
// within kGripReach; a frame too small for its handles is moved from anywhere inside it.
Grip gripAt(const ViewRect &frame, ViewPoint p);

// The frame after the pointer held grip at press and is now at now (view positions): edges
// follow the pointer to the nearest picture edge (a right or bottom edge on the view's last
// pixel of the picture to the picture's end) and stop kMinimumSide short of the opposite
// one; Inside moves the frame whole and keeps it in the picture. start is the frame at the
// press.
imaging::Rect dragged(const Mapping &mapping, Grip grip, const imaging::Rect &start,
                      ViewPoint press, ViewPoint now);

// The frame moved by dx, dy picture pixels, kept in the picture.
imaging::Rect moved(const imaging::Rect &frame, std::int64_t dx, std::int64_t dy,
                    imaging::PictureSize picture);

// The frame made to fit the picture: at least kMinimumSide each way, wholly inside; the
// whole picture for a frame that does not touch it.
imaging::Rect fitted(const imaging::Rect &frame, imaging::PictureSize picture);

} // namespace cropframe
