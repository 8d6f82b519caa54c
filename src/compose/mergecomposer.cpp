// SPDX-License-Identifier: MIT
#include "compose/mergecomposer.h"

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

#include "compose/bandrenderer.h"
#include "compose/composetexts.h"
#include "core/progress.h"
#include "imaging/errors.h"
#include "model/picturelist.h"

QString allocationFailureText()
{
    return uiText(composetexts::CantAllocate) + QLatin1Char('\r') +
           uiText(composetexts::OutOfMemory);
}

MergeComposer::Status MergeComposer::prepareResult(const PictureList &list,
                                                   const MergeParams &params, bool measure,
                                                   MergeView *view)
{
    // Everything is cleared before measuring, so a run that stops early or fails never shows an
    // old result.
    m_result = imaging::Bitmap();
    m_plan = {};
    if (view)
        view->resultCleared();
    const bool horizontal = params.direction == MergeDirection::Horizontal;
    // The start values: the side along the direction is 0 and the side across it is the common
    // size.
    m_resultWidth = horizontal ? 0 : params.targetSize;
    m_resultHeight = horizontal ? params.targetSize : 0;
    if (view)
        view->showSizes(m_resultWidth, m_resultHeight);
    if (!measure)
        return Status::Done;

    std::vector<PictureSize> sizes;
    sizes.reserve(static_cast<size_t>(list.count()));
    std::vector<QString> captions;
    std::vector<imaging::PictureEdits> edits;
    edits.reserve(static_cast<size_t>(list.count()));
    for (const auto &e : list.entries()) {
        sizes.push_back({e.picture.width(), e.picture.height()});
        edits.push_back(e.edits);
        // captions.size() equals the entry's position, since one caption is pushed per entry
        // whenever captions are on.
        if (params.caption.kind != CaptionKind::None)
            captions.push_back(
                captionText(params.caption.kind, captions.size(), e.fileName, e.caption));
    }
    if (params.stitch) {
        // The search reads the pictures as edited; unedited ones are read where they are.
        std::vector<imaging::Bitmap> editedCopies;
        // The reserve means push_back never reallocates, so the pointers taken into editedCopies
        // below stay valid until findSheetStitches has run.
        editedCopies.reserve(sizes.size());
        std::vector<const imaging::Bitmap *> pictures;
        pictures.reserve(sizes.size());
        for (const auto &e : list.entries()) {
            if (e.edits.isIdentity()) {
                pictures.push_back(&e.picture);
                continue;
            }
            try {
                editedCopies.push_back(imaging::applyEdits(e.picture, e.edits));
                pictures.push_back(&editedCopies.back());
            } catch (const imaging::AllocationError &) {
                pictures.push_back(nullptr); // joined whole, as if nothing matched
            } catch (const std::bad_alloc &) {
                pictures.push_back(nullptr);
            }
        }
        const SheetStitches stitches =
            findSheetStitches(pictures, params.direction, params.layout.perLine);
        m_plan = planSheet(sizes, params, captions, edits, &stitches);
    } else {
        m_plan = planSheet(sizes, params, captions, edits);
    }
    if (params.colourManaged) {
        std::vector<imaging::PictureInfo> infos;
        infos.reserve(sizes.size());
        for (const auto &e : list.entries())
            infos.push_back(e.infoRead || e.filePath.isEmpty() ? e.info
                                                               : readPictureInfo(e.filePath));
        planColour(m_plan, infos, {double(params.dpi), double(params.dpi)});
    }

    // Pictures that all scale to nothing along the row make an empty result, not a failure:
    // its size shows, and there is nothing to draw.
    if (m_plan.empty()) {
        m_result = imaging::Bitmap();
        m_resultWidth = m_plan.width;
        m_resultHeight = m_plan.height;
        if (view)
            view->showSizes(m_resultWidth, m_resultHeight);
        return Status::Done;
    }
    bool allocated = false;
    // Only an addressable plan gets a bitmap, which also makes the narrowing casts to 32 bits
    // exact.
    if (m_plan.addressable()) {
        try {
            // The renderer writes every pixel.
            m_result = imaging::Bitmap::uninitialised(static_cast<std::int32_t>(m_plan.width),
                                                      static_cast<std::int32_t>(m_plan.height));
            allocated = true;
        } catch (const imaging::AllocationError &) {
        } catch (const std::bad_alloc &) {
        }
    }
    // On failure the sizes are zeroed without calling showSizes, so the view keeps its labels as
    // the allocation-failure case expects.
    if (!allocated) {
        m_result = imaging::Bitmap();
        m_plan = {};
        m_resultWidth = 0;
        m_resultHeight = 0;
        return Status::AllocationFailed;
    }
    m_resultWidth = m_plan.width;
    m_resultHeight = m_plan.height;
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
    const int steps = list.count();
    int stepped = 0;
    const auto stepTo = [&](std::int64_t rowsDone) {
        // One step per picture, spread over the rows: with 4 pictures and 1000 rows, 500 rows done
        // gives 4 * 500 / 1000 = 2 steps. stepped only grows, so a step is never repeated.
        const auto due = m_plan.height > 0 ? int(rowsDone * steps / m_plan.height) : steps;
        for (; stepped < due; ++stepped)
            progress.step();
    };
    // An empty plan leaves the result null and nothing is drawn.
    if (!m_result.isNull()) {
        const SourceOpener open = [&list](std::size_t i) {
            // Each source reads the list's unedited bitmap in place, from the render threads, so
            // the list must stay unchanged until renderSheet returns.
            return std::make_unique<BitmapSource>(list.entry(int(i)).picture);
        };
        // hardware_concurrency may report 0, so at least one thread is used.
        const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
        renderSheet(m_plan, open, m_result.bits(), m_result.stride(), threads, stepTo);
    }
    // Completes any steps still due, which is all of them when nothing was drawn.
    stepTo(m_plan.height);
    return Status::Done;
}

imaging::Bitmap MergeComposer::takeResult()
{
    // The sizes and plan go with the result, so a taken result is not reported twice.
    m_resultWidth = 0;
    m_resultHeight = 0;
    m_plan = {};
    return std::move(m_result);
}
