// SPDX-License-Identifier: MIT
#include "compose/mergelayout.h"

#include <algorithm>
#include <limits>

#include "core/extendedfloat.h"
#include "imaging/bitmap.h"

ScaledSize scaledToTarget(std::int64_t along, std::int64_t across, std::int64_t targetSize)
{
    ScaledSize out;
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
// Far past any addressable side, yet a few of them still add up within 64 bits.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t add(std::int64_t a, std::int64_t b)
{
    return std::min(a + b, kSaturated);
}

// The offset that places something room pixels shorter than its space.
std::int64_t aligned(std::int64_t room, LineAlign align)
{
    switch (align) {
    case LineAlign::Center:
        return room / 2;
    case LineAlign::End:
        return room;
    case LineAlign::Start:
        break;
    }
    return 0;
}

// A run of pictures [first, end) set along one row or column.
struct Line
{
    std::size_t first = 0;
    std::size_t end = 0;
    std::int64_t length = 0;    // along the line, gaps included
    std::int64_t thickness = 0; // across it: its thickest picture
};

} // namespace

bool sheetAddressable(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return false;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <=
           imaging::kMaxPixels;
}

bool sheetEmpty(std::int64_t width, std::int64_t height)
{
    return (width == 0 || height == 0) && width <= maxSide && height <= maxSide;
}

bool MergeLayout::addressable() const
{
    return sheetAddressable(width, height);
}

bool MergeLayout::empty() const
{
    return sheetEmpty(width, height);
}

MergeLayout computeMergeLayout(std::span<const PictureSize> sizes, MergeDirection direction,
                               std::int32_t targetSize, std::int32_t gap, const SheetLayout &sheet,
                               std::span<const std::uint8_t> joined)
{
    MergeLayout layout;
    const bool horizontal = direction == MergeDirection::Horizontal;
    const std::size_t count = sizes.size();
    const std::size_t perLine = sheet.perLine > 0 ? static_cast<std::size_t>(sheet.perLine)
                                                  : std::max<std::size_t>(count, 1);
    // A chain never crosses from one line to the next.
    const auto joinsPrevious = [&](std::size_t i) {
        return i < count && i < joined.size() && joined[i] != 0 && i % perLine != 0;
    };

    // Worked out as a row (x along the line, y across it) and turned for columns at the end;
    // `cells` holds each picture's cell in those row terms.
    const std::int64_t frame = std::max(sheet.frame, 0);
    const std::int64_t band = std::max(sheet.captionBand, 0);
    const std::int64_t lineGap = sheet.lineGapFor(gap);
    layout.pictures.resize(count);
    layout.joined.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        layout.joined[i] = joinsPrevious(i) ? 1 : 0;
    std::vector<Placement> cells(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t along = horizontal ? sizes[i].width : sizes[i].height;
        const std::int64_t across = horizontal ? sizes[i].height : sizes[i].width;
        Placement &p = layout.pictures[i];
        if (sheet.scale) {
            const auto s = scaledToTarget(across, along, targetSize);
            p.width = std::min(s.length, kSaturated);
            p.height = targetSize;
            p.scaled = s.needsScaling;
        } else {
            p.width = along;
            p.height = across;
        }
        // The caption band lies below the picture on the sheet: across a row, along a column.
        // Joined pictures share one frame, and a column's band follows the chain's last one.
        const bool startsChain = !joinsPrevious(i);
        const bool endsChain = !joinsPrevious(i + 1);
        cells[i].width = add(p.width, (startsChain ? frame : 0) +
                                          (endsChain ? frame + (horizontal ? 0 : band) : 0));
        cells[i].height = add(p.height, 2 * frame + (horizontal ? band : 0));
    }

    std::vector<Line> lines;
    std::int64_t sheetLength = 0;
    std::int64_t sheetThickness = 0;
    for (std::size_t first = 0; first < count; first += perLine) {
        Line line{first, std::min(count, first + perLine)};
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Placement &c = cells[i];
            line.length =
                add(line.length, c.width + (i > line.first && !joinsPrevious(i) ? gap : 0));
            line.thickness = std::max(line.thickness, c.height);
        }
        sheetLength = std::max(sheetLength, line.length);
        sheetThickness = add(sheetThickness, line.thickness + (lines.empty() ? 0 : lineGap));
        lines.push_back(line);
    }
    // An empty list is as thick as the common size, as a row of pictures would be.
    if (lines.empty() && sheet.scale)
        sheetThickness = targetSize;

    // Nothing to see gets no border either: the result stays empty.
    const std::int64_t margin =
        sheetLength > 0 && sheetThickness > 0 ? std::int64_t(sheet.margin) : 0;
    std::int64_t across = margin;
    layout.framed.resize(count);
    for (const Line &line : lines) {
        std::int64_t along = add(margin, aligned(sheetLength - line.length, sheet.align));
        for (std::size_t i = line.first; i < line.end; ++i) {
            Placement cell = cells[i];
            cell.x = along;
            cell.y = add(across, aligned(line.thickness - cell.height, sheet.align));
            along = add(along, cell.width + (joinsPrevious(i + 1) ? 0 : gap));
            const std::int64_t lead = joinsPrevious(i) ? 0 : frame;
            if (!horizontal)
                cell = {cell.y, cell.x, cell.height, cell.width};
            // In sheet terms now: the frame surrounds the picture, the band lies below.
            Placement &p = layout.pictures[i];
            if (!horizontal)
                p = {p.y, p.x, p.height, p.width, p.scaled};
            p.x = add(cell.x, horizontal ? lead : frame);
            p.y = add(cell.y, horizontal ? frame : lead);
            layout.framed[i] = {p.x - frame, p.y - frame, add(p.width, 2 * frame),
                                add(p.height, 2 * frame)};
        }
        across = add(across, line.thickness + lineGap);
    }
    // Every member of a chain is framed by the chain's whole box.
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (joinsPrevious(end))
            ++end;
        if (end - first > 1) {
            const Placement &a = layout.framed[first];
            const Placement &b = layout.framed[end - 1];
            const Placement box{a.x, a.y, b.x + b.width - a.x, b.y + b.height - a.y};
            for (std::size_t i = first; i < end; ++i)
                layout.framed[i] = box;
        }
        first = end;
    }
    sheetLength = add(sheetLength, 2 * margin);
    sheetThickness = add(sheetThickness, 2 * margin);
    layout.width = horizontal ? sheetLength : sheetThickness;
    layout.height = horizontal ? sheetThickness : sheetLength;
    return layout;
}
