// SPDX-License-Identifier: MIT
#include "compose/mergecomposer.h"

#include <new>
#include <vector>

#include "compose/composetexts.h"
#include "core/progress.h"
#include "imaging/errors.h"
#include "imaging/smoothscale.h"
#include "model/picturelist.h"

MergeParams MergeParams::fromSettings(std::int32_t targetSize)
{
    const SheetLayout layout{g_settings.perLine, static_cast<LineAlign>(g_settings.align),
                             g_settings.scale != 0, g_settings.margin};
    const bool smooth = g_settings.smooth != 0;
    return {g_settings.direction, targetSize, g_settings.gap, g_settings.gapColor, layout, smooth};
}

QString allocationFailureText()
{
    return uiText(composetexts::CantAllocate) + QLatin1Char('\r') + uiText(composetexts::OutOfMemory);
}

MergeComposer::Status MergeComposer::prepareResult(const PictureList &list,
                                                   const MergeParams &params, bool measure,
                                                   MergeView *view)
{
    m_result = imaging::Bitmap();
    m_layout = {};
    if (view)
        view->resultCleared();
    const bool horizontal = params.direction == MergeDirection::Horizontal;
    m_resultWidth = horizontal ? 0 : params.targetSize;
    m_resultHeight = horizontal ? params.targetSize : 0;
    if (view)
        view->showSizes(m_resultWidth, m_resultHeight);
    if (!measure)
        return Status::Done;

    std::vector<PictureSize> sizes;
    sizes.reserve(static_cast<size_t>(list.count()));
    for (const auto &e : list.entries())
        sizes.push_back({e.picture.width(), e.picture.height()});
    m_layout =
        computeMergeLayout(sizes, params.direction, params.targetSize, params.gap, params.layout);

    // Pictures that all scale to nothing along the row make an empty result, not a failure:
    // its size shows, and there is nothing to draw.
    if (m_layout.empty()) {
        m_result = imaging::Bitmap();
        m_resultWidth = m_layout.width;
        m_resultHeight = m_layout.height;
        if (view)
            view->showSizes(m_resultWidth, m_resultHeight);
        return Status::Done;
    }
    bool allocated = false;
    if (m_layout.addressable()) {
        try {
            m_result = imaging::Bitmap(static_cast<std::int32_t>(m_layout.width),
                                       static_cast<std::int32_t>(m_layout.height));
            m_result.fill(imaging::pixelFromSettingsColour(params.color));
            allocated = true;
        } catch (const imaging::AllocationError &) {
        } catch (const std::bad_alloc &) {
        }
    }
    if (!allocated) {
        m_result = imaging::Bitmap();
        m_layout = {};
        m_resultWidth = 0;
        m_resultHeight = 0;
        return Status::AllocationFailed;
    }
    m_resultWidth = m_layout.width;
    m_resultHeight = m_layout.height;
    if (view)
        view->showSizes(m_resultWidth, m_resultHeight);
    return Status::Done;
}

MergeComposer::Status MergeComposer::composeMerged(const PictureList &list,
                                                   const MergeParams &params,
                                                   ProgressReporter &progress, MergeView *view)
{
    if (prepareResult(list, params, true, view) == Status::AllocationFailed)
        return Status::AllocationFailed;
    for (int i = 0; i < list.count(); ++i) {
        progress.step();
        if (!m_result.isNull())
            drawPlaced(list.entry(i).picture, m_layout.pictures[static_cast<size_t>(i)], m_result,
                       params.smooth);
    }
    return Status::Done;
}

imaging::Bitmap MergeComposer::takeResult()
{
    m_resultWidth = 0;
    m_resultHeight = 0;
    m_layout = {};
    return std::move(m_result);
}

void drawPlaced(const imaging::Bitmap &picture, const Placement &place, imaging::Bitmap &target,
                bool smooth)
{
    const imaging::Rect rect{static_cast<std::int32_t>(place.x), static_cast<std::int32_t>(place.y),
                             static_cast<std::int32_t>(place.width),
                             static_cast<std::int32_t>(place.height)};
    if (place.scaled && smooth) {
        // Every pixel is written; transparent parts are mixed with white, never with the key.
        imaging::smoothStretchDraw(picture, target, rect, imaging::KeyHandling{imaging::kWhite});
    } else if (place.scaled) {
        // Stretched onto a white canvas that has no transparent colour of its own.
        target.fillRect(rect, imaging::kWhite);
        imaging::stretchDraw(picture, target, rect, imaging::TransparentMode::SkipTransparent);
    } else {
        imaging::draw(picture, target, rect.x, rect.y);
    }
}
