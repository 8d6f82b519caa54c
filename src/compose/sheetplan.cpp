// SPDX-License-Identifier: MIT
#include "compose/sheetplan.h"

#include <optional>

#include "imaging/sheetcolour.h"

MergeParams MergeParams::fromSettings(std::int32_t targetSize)
{
    const SheetLayout layout{g_settings.perLine, static_cast<LineAlign>(g_settings.align),
                             g_settings.scale != 0, g_settings.margin};
    const bool smooth = g_settings.smooth != 0;
    MergeParams params(g_settings.direction, targetSize, g_settings.gap, g_settings.gapColor,
                       layout, smooth);
    params.colourManaged = g_settings.colourManagement != 0;
    params.dpi = g_settings.dpi;
    return params;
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

SheetPlan planSheet(std::span<const PictureSize> sizes, const MergeParams &params)
{
    const MergeLayout layout =
        computeMergeLayout(sizes, params.direction, params.targetSize, params.gap, params.layout);
    SheetPlan plan;
    plan.width = layout.width;
    plan.height = layout.height;
    plan.background = imaging::pixelFromSettingsColour(params.color);
    plan.smooth = params.smooth;
    plan.pictures.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        plan.pictures.push_back({sizes[i].width, sizes[i].height, layout.pictures[i]});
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
    const imaging::SheetColour colour = imaging::chooseSheetColour(profiles);
    for (std::size_t i = 0; i < plan.pictures.size() && i < infos.size(); ++i)
        plan.pictures[i].convertFrom =
            colour.convertToSrgb ? infos[i].profile : imaging::ColourProfile();
    plan.info = {};
    plan.info.profile = colour.profile;
    plan.info.resolution = imaging::chooseSheetResolution(resolutions, fallback);
}
