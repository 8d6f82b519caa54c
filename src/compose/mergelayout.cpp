// SPDX-License-Identifier: MIT
#include "compose/mergelayout.h"

#include <limits>

#include "core/extendedfloat.h"
#include "imaging/bitmap.h"

TScaledSize ScaledSize(std::int64_t along, std::int64_t across, std::int64_t targetSize)
{
    TScaledSize out;
    out.needsScaling = along != targetSize;
    if (!out.needsScaling) {
        out.length = across;
        return out;
    }
    // The order matters: dividing first loses bits that multiplying first would keep. Each
    // step rounds to 64 significand bits, which decides the half-way sizes.
    static const ExtendedFloat half = ExtendedFloat::fromDouble(0.5);
    const ExtendedFloat ratio =
        ExtendedFloat::fromInteger(targetSize) / ExtendedFloat::fromInteger(along);
    const ExtendedFloat length = ratio * ExtendedFloat::fromInteger(across) + half;
    out.length = length.truncated();
    return out;
}

namespace {
constexpr std::int64_t maxSide = std::numeric_limits<std::int32_t>::max();
}

bool MergeLayout::addressable() const
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return false;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
           imaging::kMaxPixels;
}

bool MergeLayout::empty() const
{
    return (width == 0 || height == 0) && width <= maxSide && height <= maxSide;
}

MergeLayout ComputeMergeLayout(std::span<const PictureSize> sizes, TMergeDirection direction,
                               std::int32_t targetSize, std::int32_t gap)
{
    MergeLayout layout;
    const bool horizontal = direction == mdHorizontal;
    std::int64_t position = 0;
    layout.pictures.reserve(sizes.size());
    for (const auto &size : sizes) {
        Placement p;
        if (horizontal) {
            const auto s = ScaledSize(size.height, size.width, targetSize);
            p = {position, 0, s.length, targetSize, s.needsScaling};
            position += p.width + gap;
        } else {
            const auto s = ScaledSize(size.width, size.height, targetSize);
            p = {0, position, targetSize, s.length, s.needsScaling};
            position += p.height + gap;
        }
        layout.pictures.push_back(p);
    }
    // The last advance added one gap too many; an empty list has no extent at all.
    const std::int64_t extent = sizes.empty() ? 0 : position - gap;
    layout.width = horizontal ? extent : targetSize;
    layout.height = horizontal ? targetSize : extent;
    return layout;
}
