// SPDX-License-Identifier: MIT
#include "imaging/pictureedits.h"

#include <algorithm>
#include <utility>

namespace imaging {

namespace {

PictureSize turned(PictureSize size, int turns)
{
    // An odd number of quarter turns swaps width and height; an even number leaves the size as it
    // is.
    return turns % 2 == 0 ? size : PictureSize{size.height, size.width};
}

bool fits(const Rect &r, PictureSize size)
{
    // The sums are taken in 64 bits, so a crop whose x plus width passes the int32 range is
    // refused rather than wrapping into range.
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 &&
           std::int64_t(r.x) + r.width <= size.width && std::int64_t(r.y) + r.height <= size.height;
}

} // namespace

PictureSize PictureEdits::orientedSize(PictureSize source) const
{
    return turned(source, m_turns);
}

PictureSize PictureEdits::editedSize(PictureSize source) const
{
    // Once a crop is set, the edited size is the crop's own size, whatever the orientation.
    if (m_crop)
        return {m_crop->width, m_crop->height};
    return orientedSize(source);
}

PixelPoint PictureEdits::sourcePixel(PixelPoint p, PictureSize source) const
{
    std::int32_t x = p.x;
    std::int32_t y = p.y;
    // The crop is in oriented coordinates, so its offset is added first, before the turns are
    // undone.
    if (m_crop) {
        x += m_crop->x;
        y += m_crop->y;
    }
    // Undo the clockwise turns one at a time, last first: a turn took pixel (px, py) of a
    // picture h rows high to (h - 1 - py, px).
    for (int k = m_turns; k > 0; --k) {
        // The turn being undone is the k-th, so its height comes from the picture as it was after
        // k - 1 turns. For a 4 by 2 source turned once, the oriented point (1, 0) has
        // before.height 2 and goes back to source (0, 0).
        const PictureSize before = turned(source, k - 1);
        const std::int32_t px = y;
        const std::int32_t py = before.height - 1 - x;
        x = px;
        y = py;
    }
    // The mirror was applied first, so it is undone last.
    if (m_mirrored)
        x = source.width - 1 - x;
    return {x, y};
}

template <typename Map> void PictureEdits::carryCrop(Map oldToNew)
{
    if (!m_crop)
        return;
    const Rect &r = *m_crop;
    // Only two corners are mapped. A turn or mirror can swap which corner is top-left, so min and
    // max rebuild the rectangle.
    const PixelPoint a = oldToNew(PixelPoint{r.x, r.y});
    const PixelPoint b = oldToNew(PixelPoint{r.x + r.width - 1, r.y + r.height - 1});
    const std::int32_t left = std::min(a.x, b.x);
    const std::int32_t top = std::min(a.y, b.y);
    m_crop = Rect{left, top, std::max(a.x, b.x) - left + 1, std::max(a.y, b.y) - top + 1};
}

void PictureEdits::turnRight(PictureSize source)
{
    const PictureSize old = orientedSize(source);
    // For example, with an old oriented height of 6, a crop corner at (1, 2) goes to (3, 1).
    carryCrop([&](PixelPoint p) { return PixelPoint{old.height - 1 - p.y, p.x}; });
    m_turns = (m_turns + 1) % 4;
}

void PictureEdits::turnLeft(PictureSize source)
{
    const PictureSize old = orientedSize(source);
    carryCrop([&](PixelPoint p) { return PixelPoint{p.y, old.width - 1 - p.x}; });
    m_turns = (m_turns + 3) % 4;
}

void PictureEdits::mirrorLeftRight(PictureSize source)
{
    const PictureSize old = orientedSize(source);
    // For example, with an old oriented width of 10, a crop at x 2 and width 3 maps its corners to
    // x 7 and x 5, giving x 5 and width 3.
    carryCrop([&](PixelPoint p) { return PixelPoint{old.width - 1 - p.x, p.y}; });
    // A mirror after turns t equals the mirror first, then turns -t.
    m_mirrored = !m_mirrored;
    // For example, 1 turn becomes 3 and 0 stays 0.
    m_turns = (4 - m_turns) % 4;
}

void PictureEdits::mirrorTopBottom(PictureSize source)
{
    const PictureSize old = orientedSize(source);
    carryCrop([&](PixelPoint p) { return PixelPoint{p.x, old.height - 1 - p.y}; });
    // Top-bottom is left-right followed by a half turn.
    m_mirrored = !m_mirrored;
    // For example, 0 turns become 2 and 1 stays 1.
    m_turns = (6 - m_turns) % 4;
}

bool PictureEdits::setCrop(const Rect &crop, PictureSize source)
{
    const PictureSize oriented = orientedSize(source);
    if (!fits(crop, oriented))
        return false;
    // Storing no crop for the whole picture keeps isIdentity() and equality true for edits that
    // show everything.
    if (crop.x == 0 && crop.y == 0 && crop.width == oriented.width &&
        crop.height == oriented.height)
        m_crop.reset();
    else
        m_crop = crop;
    return true;
}

std::optional<PictureEdits> PictureEdits::fromParts(int quarterTurns, bool mirrored,
                                                    std::optional<Rect> crop, PictureSize source)
{
    if (quarterTurns < 0 || quarterTurns > 3)
        return std::nullopt;
    PictureEdits edits;
    // The turns are set before setCrop, so the crop is checked against the picture oriented with
    // them.
    edits.m_turns = quarterTurns;
    edits.m_mirrored = mirrored;
    if (crop && !edits.setCrop(*crop, source))
        return std::nullopt;
    return edits;
}

Bitmap applyEdits(const Bitmap &source, const PictureEdits &edits)
{
    if (edits.isIdentity() || source.isNull())
        return source;
    const PictureSize sourceSize{source.width(), source.height()};
    const PictureSize size = edits.editedSize(sourceSize);
    Bitmap out = Bitmap::uninitialised(size.width, size.height);
    out.setTransparentColour(source.transparentColour());
    // The mapping is affine: one step right or down in the result is a fixed step in the
    // source, so each row walks the source by its step instead of mapping every pixel.
    const PixelPoint origin = edits.sourcePixel({0, 0}, sourceSize);
    const PixelPoint right = edits.sourcePixel({1, 0}, sourceSize);
    const PixelPoint down = edits.sourcePixel({0, 1}, sourceSize);
    // For a 4 by 2 source turned right once, origin is (0, 1), right is (0, 0) and down is (1, 1).
    // So stepX is minus one stride (up a row) and stepY is plus one pixel.
    const std::int64_t stepX =
        std::int64_t(right.y - origin.y) * source.stride() + (right.x - origin.x);
    const std::int64_t stepY =
        std::int64_t(down.y - origin.y) * source.stride() + (down.x - origin.x);
    const Pixel *start = source.row(origin.y) + origin.x;
    for (std::int32_t y = 0; y < size.height; ++y) {
        const Pixel *in = start + stepY * y;
        Pixel *to = out.row(y);
        for (std::int32_t x = 0; x < size.width; ++x, in += stepX)
            to[x] = *in;
    }
    return out;
}

} // namespace imaging
