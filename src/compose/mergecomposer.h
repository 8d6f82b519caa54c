// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>

#include "compose/mergeview.h"
#include "compose/sheetplan.h"
#include "core/settings.h"
#include "imaging/bitmap.h"

class ProgressReporter;
class PictureList;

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
    // With measure true the sheet is planned, sized and allocated.
    Status prepareResult(const PictureList &list, const MergeParams &params, bool measure,
                         MergeView *view = nullptr);
    // prepareResult, then the sheet drawn by the band renderer on every core, with one progress
    // step per picture spread over the rows drawn.
    Status composeMerged(const PictureList &list, const MergeParams &params,
                         ProgressReporter &progress, MergeView *view = nullptr);

    std::int64_t resultWidth() const { return m_resultWidth; }
    std::int64_t resultHeight() const { return m_resultHeight; }
    const imaging::Bitmap &result() const { return m_result; }
    imaging::Bitmap takeResult();
    // The plan of the last measured composition.
    const SheetPlan &plan() const { return m_plan; }

private:
    imaging::Bitmap m_result;
    SheetPlan m_plan;
    std::int64_t m_resultWidth = 0;
    std::int64_t m_resultHeight = 0;
};
