// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/bitmap.h"

namespace imaging {

struct PictureSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PictureSize &, const PictureSize &) = default;
};

struct PixelPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint &, const PixelPoint &) = default;
};

// Quarter turns, mirrors and a crop of one list picture. The decoded picture stays as it is;
// the edits are applied whenever it is shown or drawn. The order is fixed: the picture is
// first oriented (mirrored left-right if mirrored(), then turned quarterTurns() times
// clockwise) and then cropped, so the crop rectangle is in the coordinates of the oriented
// picture. Each edit keeps the part of the picture the user sees: turning or mirroring a
// cropped picture turns or mirrors its crop with it.
class PictureEdits
{
public:
    // 0 to 3 quarter turns clockwise, after the mirror.
    int quarterTurns() const { return m_turns; }
    // Mirrored left-right before the turns.
    bool mirrored() const { return m_mirrored; }
    std::optional<Rect> crop() const { return m_crop; }
    bool isIdentity() const { return m_turns == 0 && !m_mirrored && !m_crop; }

    // The operations take the size of the decoded picture.
    void turnRight(PictureSize source);
    void turnLeft(PictureSize source);
    void mirrorLeftRight(PictureSize source);
    void mirrorTopBottom(PictureSize source);
    // A rectangle of the oriented picture. False (and nothing changes) when it is empty or
    // does not lie wholly inside the oriented picture; the whole picture clears the crop.
    bool setCrop(const Rect &crop, PictureSize source);
    void clearCrop() { m_crop.reset(); }
    void reset() { *this = PictureEdits(); }

    // Edits read from a stored description; nothing when the parts do not fit the picture
    // (turns outside 0..3, a crop that setCrop refuses).
    static std::optional<PictureEdits> fromParts(int quarterTurns, bool mirrored,
                                                 std::optional<Rect> crop, PictureSize source);

    // The picture's size after the turns and mirrors, and after the crop as well.
    PictureSize orientedSize(PictureSize source) const;
    PictureSize editedSize(PictureSize source) const;
    // The source pixel shown at pixel p of the edited picture (p inside editedSize).
    PixelPoint sourcePixel(PixelPoint p, PictureSize source) const;

    friend bool operator==(const PictureEdits &, const PictureEdits &) = default;

private:
    // Re-expresses the crop after the orientation changed: oldToNew maps a pixel of the old
    // oriented picture to the new one.
    template <typename Map> void carryCrop(Map oldToNew);

    int m_turns = 0;
    bool m_mirrored = false;
    std::optional<Rect> m_crop;
};

// The picture as the edits show it, with its transparent colour. A copy of the source when
// the edits change nothing. Throws AllocationError when memory runs out.
Bitmap applyEdits(const Bitmap &source, const PictureEdits &edits);

} // namespace imaging
