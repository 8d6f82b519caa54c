// SPDX-License-Identifier: MIT
#include "compose/sheetplan.h"

MergeParams MergeParams::fromSettings(std::int32_t targetSize)
{
    const SheetLayout layout{g_settings.perLine, static_cast<LineAlign>(g_settings.align),
                             g_settings.scale != 0, g_settings.margin};
    const bool smooth = g_settings.smooth != 0;
    return {g_settings.direction, targetSize, g_settings.gap, g_settings.gapColor, layout, smooth};
}

bool SheetPlan::addressable() const
{
    MergeLayout layout;
    layout.width = width;
    layout.height = height;
    return layout.addressable();
}

bool SheetPlan::empty() const
{
    MergeLayout layout;
    layout.width = width;
    layout.height = height;
    return layout.empty();
}

bool SheetPlan::fitsSides(std::int64_t maxSide) const
{
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params,
                    std::span<const imaging::PictureEdits> edits)
{
    std::vector<PictureSize> drawn(sizes.begin(), sizes.end());
    for (std::size_t i = 0; i < edits.size() && i < drawn.size(); ++i) {
        const auto edited = edits[i].editedSize({sizes[i].width, sizes[i].height});
        drawn[i] = {edited.width, edited.height};
    }
    const MergeLayout layout =
        computeMergeLayout(drawn, params.direction, params.targetSize, params.gap, params.layout);
    SheetPlan plan;
    plan.width = layout.width;
    plan.height = layout.height;
    plan.background = imaging::pixelFromSettingsColour(params.color);
    plan.smooth = params.smooth;
    plan.pictures.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        plan.pictures.push_back({sizes[i].width, sizes[i].height,
                                 i < edits.size() ? edits[i] : imaging::PictureEdits(),
                                 layout.pictures[i]});
    return plan;
}
