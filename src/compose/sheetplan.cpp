// SPDX-License-Identifier: MIT
#include "compose/sheetplan.h"

#include <optional>

#include "imaging/sheetcolour.h"
#include <algorithm>

// Plans from the global settings. The overload below takes any Settings object.
MergeParams MergeParams::fromSettings(std::int32_t targetSize)
{
    return fromSettings(targetSize, g_settings);
}

MergeParams MergeParams::fromSettings(std::int32_t targetSize, const Settings &settings)
{
    // Aggregate order: perLine, align, whether to scale, and margin. The stored align integer is
    // cast as it is.
    SheetLayout layout{settings.perLine, static_cast<LineAlign>(settings.align),
                       settings.scale != 0, settings.margin};
    layout.lineGap = settings.lineGap;
    layout.frame = settings.frame;
    const bool smooth = settings.smooth != 0;
    MergeParams params{settings.direction, targetSize, settings.gap,
                       settings.gapColor,  layout,     smooth};
    params.frameColor = settings.frameColor;
    params.radius = settings.radius;
    params.caption.kind = static_cast<CaptionKind>(settings.caption);
    params.caption.place = static_cast<CaptionPlace>(settings.captionPlace);
    params.caption.size = settings.captionSize;
    params.caption.color = settings.captionColor;
    params.caption.font = settings.captionFont;
    params.colourManaged = settings.colourManagement != 0;
    params.dpi = settings.dpi;
    params.stitch = settings.stitch != 0;
    return params;
}

CornerMask CornerMask::forRadius(std::int32_t radius)
{
    // Sample points sit at the centres of a 16 x 16 grid in each pixel; in units of 1/32 pixel
    // they are odd, so none falls on the circle's edge by accident of rounding.
    constexpr std::int64_t grid = 16;
    // The coverage table covers one quarter corner, radius x radius. at() mirrors it onto all four
    // corners of a box.
    CornerMask mask;
    mask.radius = radius;
    mask.coverage.resize(std::size_t(radius) * std::size_t(radius));
    // Coordinates are in 1/32 pixel. The circle's centre lies radius pixels in from the corner on
    // both axes, and limit is the radius squared in those units.
    const std::int64_t centre = 2 * grid * radius;
    const std::int64_t limit = centre * centre;
    for (std::int32_t y = 0; y < radius; ++y) {
        for (std::int32_t x = 0; x < radius; ++x) {
            std::int64_t inside = 0;
            for (std::int64_t sy = 0; sy < grid; ++sy) {
                // dx and dy measure from the centre to each sample's odd-numbered position, so
                // pixel (0, 0) is the outermost corner pixel, mostly outside the circle.
                const std::int64_t dy = centre - (2 * grid * y + 2 * sy + 1);
                for (std::int64_t sx = 0; sx < grid; ++sx) {
                    const std::int64_t dx = centre - (2 * grid * x + 2 * sx + 1);
                    if (dx * dx + dy * dy <= limit)
                        ++inside;
                }
            }
            // Rounds the inside fraction to 0..255: all 256 samples inside give (65280 + 128) /
            // 256 = 255, and half give 128.
            mask.coverage[std::size_t(y) * std::size_t(radius) + std::size_t(x)] =
                std::uint8_t((inside * 255 + grid * grid / 2) / (grid * grid));
        }
    }
    return mask;
}

std::uint8_t CornerMask::at(std::int64_t x, std::int64_t y, std::int64_t width,
                            std::int64_t height) const
{
    // Positions in a corner zone become their distance from the nearer edge. For width 100 and
    // radius 10, x = 95 gives 4. Positions in the middle band give -1 and so full coverage.
    const std::int64_t cx = x < radius ? x : (x >= width - radius ? width - 1 - x : -1);
    const std::int64_t cy = y < radius ? y : (y >= height - radius ? height - 1 - y : -1);
    if (cx < 0 || cy < 0)
        return 255;
    return coverage[std::size_t(cy) * std::size_t(radius) + std::size_t(cx)];
}

bool SheetPlan::addressable() const
{
    return sheetAddressable(width, height);
}

bool SheetPlan::empty() const
{
    return sheetEmpty(width, height);
}

// Wider captions than this are left blank rather than drawn on an image of that width.
constexpr std::int64_t kMaxCaptionWidth = 1 << 16;
SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params,
                    std::span<const QString> captions, std::span<const imaging::PictureEdits> edits,
                    const SheetStitches *stitches)
{
    // Sizes after each picture's edits. Pictures beyond the edits given keep default edits, and
    // extra edits are ignored.
    const std::size_t count = sizes.size();
    std::vector<PictureSize> drawn(sizes.begin(), sizes.end());
    std::vector<imaging::PictureEdits> drawnEdits(count);
    for (std::size_t i = 0; i < edits.size() && i < count; ++i) {
        drawnEdits[i] = edits[i];
        const auto edited = edits[i].editedSize({sizes[i].width, sizes[i].height});
        drawn[i] = {edited.width, edited.height};
    }
    // What stitching cuts is one more crop, after the picture's own edits.
    std::vector<std::uint8_t> joined;
    const bool stacked = params.direction == MergeDirection::Vertical;
    // Stitches are used only with exactly one kept range and one joined flag per picture.
    // Otherwise joined stays empty and nothing is cut.
    if (stitches && stitches->kept.size() == count && stitches->joined.size() == count) {
        joined = stitches->joined;
        for (std::size_t i = 0; i < count; ++i) {
            const imaging::LineRange kept = stitches->kept[i];
            // Lines run along the stacking direction: heights when stacked vertically, widths
            // otherwise.
            const std::int32_t lines = stacked ? drawn[i].height : drawn[i].width;
            // Skips a range that keeps every line, as well as a range outside the picture or an
            // empty one.
            if ((kept.begin == 0 && kept.end == lines) || kept.begin < 0 || kept.end > lines ||
                kept.begin >= kept.end)
                continue;
            const imaging::PictureSize source{sizes[i].width, sizes[i].height};
            // Kept lines are offsets in the drawn picture, so they are added to the existing
            // crop's origin. For example, height 500 with kept {40, 500} moves crop.y down 40 and
            // sets the height to 460.
            imaging::Rect crop =
                drawnEdits[i].crop().value_or(imaging::Rect{0, 0, drawn[i].width, drawn[i].height});
            if (stacked) {
                crop.y += kept.begin;
                crop.height = kept.end - kept.begin;
            } else {
                crop.x += kept.begin;
                crop.width = kept.end - kept.begin;
            }
            // If setCrop refuses the rectangle, the picture keeps its drawn size uncut.
            if (drawnEdits[i].setCrop(crop, source))
                drawn[i] = stacked ? PictureSize{drawn[i].width, crop.height}
                                   : PictureSize{crop.width, drawn[i].height};
        }
    }
    const CaptionStyle &caption = params.caption;
    const bool captioned = caption.kind != CaptionKind::None;
    const std::int32_t letters = caption.pixelSizeFor(params.targetSize);
    const std::int32_t band = captioned ? CaptionStyle::bandFor(letters) : 0;
    SheetLayout sheet = params.layout;
    // Only captions below need room in the layout. Captions over the picture are drawn inside it.
    if (captioned && caption.place == CaptionPlace::Below)
        sheet.captionBand = band;
    const MergeLayout layout =
        computeMergeLayout(drawn, params.direction, params.targetSize, params.gap, sheet, joined);
    // Indexes past layout.joined count as not joined, so i + 1 after the last picture always ends
    // its chain.
    const auto joinsPrevious = [&layout](std::size_t i) {
        return i < layout.joined.size() && layout.joined[i] != 0;
    };
    SheetPlan plan;
    plan.width = layout.width;
    plan.height = layout.height;
    plan.background = imaging::pixelFromSettingsColour(params.color);
    plan.smooth = params.smooth;
    plan.frameColor = imaging::pixelFromSettingsColour(params.frameColor);
    plan.hasFrames = params.layout.frame > 0;
    plan.frame = std::max(params.layout.frame, 0);
    plan.pictures.reserve(count);
    std::size_t chainFirst = 0;
    for (std::size_t i = 0; i < count; ++i) {
        PlannedPicture planned;
        planned.sourceWidth = sizes[i].width;
        planned.sourceHeight = sizes[i].height;
        planned.edits = drawnEdits[i];
        planned.place = layout.pictures[i];
        planned.framed = layout.framed[i];
        planned.stitched = joinsPrevious(i);
        // chainFirst stays on the first picture of the current stitched chain, whose caption text
        // the chain uses.
        if (!planned.stitched)
            chainFirst = i;
        const Placement &box = planned.framed;
        // A box too small for the radius is rounded as far as it can be: a half-circle end.
        const std::int64_t radius =
            std::min({std::int64_t(std::max(params.radius, 0)), box.width / 2, box.height / 2});
        if (radius > 0) {
            // One mask is kept per distinct radius, and planned.corner is its index in
            // plan.corners.
            auto found = std::find_if(plan.corners.begin(), plan.corners.end(),
                                      [&](const CornerMask &m) { return m.radius == radius; });
            if (found == plan.corners.end())
                found = plan.corners.insert(plan.corners.end(),
                                            CornerMask::forRadius(std::int32_t(radius)));
            planned.corner = std::int32_t(found - plan.corners.begin());
        }
        // A chain is captioned once, at its last member, with its first member's text.
        if (captioned && !joinsPrevious(i + 1)) {
            const Placement &p = planned.place;
            if (caption.place == CaptionPlace::Below)
                planned.caption = {box.x, box.y + box.height, box.width, band};
            else
                planned.caption = {p.x, p.y + p.height - std::min<std::int64_t>(band, p.height),
                                   p.width, std::min<std::int64_t>(band, p.height)};
            const CaptionRasterizer *rasterizer = captionRasterizer();
            const Placement &area = planned.caption;
            // The area is set even when no mask is drawn. That happens when there is no
            // rasterizer, no text for the chain's first picture, an empty area, or a width over
            // kMaxCaptionWidth.
            if (rasterizer && chainFirst < captions.size() && !captions[chainFirst].isEmpty() &&
                area.width > 0 && area.height > 0 && area.width <= kMaxCaptionWidth)
                planned.captionMask =
                    rasterizer->draw(captions[chainFirst], std::int32_t(area.width),
                                     std::int32_t(area.height), letters, caption.font);
        }
        plan.pictures.push_back(std::move(planned));
    }
    plan.hasCaptions = captioned;
    plan.captionsOver = caption.place == CaptionPlace::Over;
    plan.captionColor = imaging::pixelFromSettingsColour(caption.color);
    // Stitches are copied even when their sizes did not match and they were ignored above.
    if (stitches)
        plan.stitches = *stitches;
    return plan;
}

void planColour(SheetPlan &plan, std::span<const imaging::PictureInfo> infos,
                imaging::Resolution fallback)
{
    std::vector<imaging::ColourProfile> profiles;
    std::vector<std::optional<imaging::Resolution>> resolutions;
    profiles.reserve(infos.size());
    resolutions.reserve(infos.size());
    for (const auto &info : infos) {
        profiles.push_back(info.profile);
        resolutions.push_back(info.resolution);
    }
    // The profiles and resolutions are gathered into parallel vectors for the choosers, in the
    // order of the pictures.
    const imaging::SheetColour colour = imaging::chooseSheetColour(profiles);
    // Each picture converts from its own profile only when the sheet is converted to sRGB, and
    // otherwise gets an empty profile. The loop stops at the shorter of pictures and infos.
    for (std::size_t i = 0; i < plan.pictures.size() && i < infos.size(); ++i)
        plan.pictures[i].convertFrom =
            colour.convertToSrgb ? infos[i].profile : imaging::ColourProfile();
    // The whole info is reset, so no field from an earlier call remains beside the new profile and
    // resolution.
    plan.info = {};
    plan.info.profile = colour.profile;
    plan.info.resolution = imaging::chooseSheetResolution(resolutions, fallback);
}
