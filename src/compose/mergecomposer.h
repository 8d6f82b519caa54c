// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>

#include "compose/mergelayout.h"
#include "compose/mergeview.h"
#include "core/settings.h"
#include "imaging/bitmap.h"

class ProgressReporter;
class PictureList;

// What one composition reads: Direction, g_targetSize, Size (gap in pixels), Color
// (0x00BBGGRR) and the sheet's layout.
struct MergeParams
{
    MergeParams() = default;
    MergeParams(MergeDirection direction, std::int32_t targetSize, std::int32_t gap,
                std::uint32_t color, const SheetLayout &layout = {}, bool smooth = false)
        : direction(direction), targetSize(targetSize), gap(gap), color(color), layout(layout),
          smooth(smooth)
    {
    }

    MergeDirection direction = MergeDirection::Horizontal;
    std::int32_t targetSize = 1;
    std::int32_t gap = 0;
    std::uint32_t color = 0xFFFFFF;
    SheetLayout layout;
    // Scaled pictures are resampled smoothly (area averaging, bilinear), not by nearest pixel.
    bool smooth = false;

    // The settings in force with the given g_targetSize.
    static MergeParams fromSettings(std::int32_t targetSize);
};

// "Can't allocate memory for result image!", a carriage return, "Out of memory".
QString allocationFailureText();

// Builds the merged picture from the image list. Keeps nothing between runs but the result.
class MergeComposer
{
public:
    enum class Status
    {
        Done,
        AllocationFailed // result too large to address or allocate; the result is 0 x 0
    };

    // With measure false only the start values are shown (0 x g_targetSize or g_targetSize x 0).
    // With measure true the result is sized, allocated and filled with Color.
    Status prepareResult(const PictureList &list, const MergeParams &params, bool measure,
                         MergeView *view = nullptr);
    // prepareResult, then every picture in list order: one progress step before each, scaled
    // pictures drawn white where transparent, unscaled ones showing Color there.
    Status composeMerged(const PictureList &list, const MergeParams &params,
                         ProgressReporter &progress, MergeView *view = nullptr);

    std::int64_t resultWidth() const { return m_resultWidth; }
    std::int64_t resultHeight() const { return m_resultHeight; }
    const imaging::Bitmap &result() const { return m_result; }
    imaging::Bitmap takeResult();

private:
    imaging::Bitmap m_result;
    MergeLayout m_layout;
    std::int64_t m_resultWidth = 0;
    std::int64_t m_resultHeight = 0;
};

// Draws one picture at its place: stretched onto white when it needs scaling (its transparent
// pixels stay white), else copied 1:1 with its transparent pixels left as they were.
void drawPlaced(const imaging::Bitmap &picture, const Placement &place, imaging::Bitmap &target,
                bool smooth = false);
