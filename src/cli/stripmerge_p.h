// SPDX-License-Identifier: MIT
#pragma once

// Internal to the streaming merge: the strip pipeline and the reporting of pictures that fail
// to load, shared by stripmerge.cpp, stripmerge_pipeline.cpp and stripmerge_loadfailure.cpp.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "cli/stripmerge.h"
#include "imaging/bitmap.h"

class BandRenderer;
class RowSink;
struct SheetPlan;

namespace strips {

QString reasonOf(const std::exception_ptr &e);

// The desktop program loads every picture, in list order, before it composes or writes, and
// stops at the first one that fails. A picture here fails only when its bad rows are reached,
// so before any other outcome is reported the pictures before `upTo` that were not read to
// the end are decoded in full here.
std::optional<StreamMergeResult> earlierLoadFailure(const QStringList &inputs, int upTo,
                                                    const std::vector<std::uint8_t> &readWhole);

StreamMergeResult firstLoadFailure(const QStringList &inputs, int failed, const QString &reason,
                                   const std::vector<std::uint8_t> &readWhole);

// Hands the sheet to a writer strip by strip. Worker threads draw the pictures (each its own
// share of them, so every source is read by one thread), the calling thread fills the
// background and writes; up to kBuffers strips are in flight.
class StripPipeline
{
public:
    StripPipeline(const SheetPlan &plan, BandRenderer &renderer, int workers);

    // Runs the workers and hands every strip to sink, in order. Returns the failing picture,
    // if any; a failing sink throws.
    std::optional<std::pair<int, QString>>
    run(RowSink &sink, const std::function<void(const MergeProgress &)> &progress);

private:
    MergeProgress progressAt(std::int64_t rows) const;

    // Shares the decoding, the bulk of the work, by source pixels among the workers, line by
    // line: the pictures drawn at the same time are those whose rows overlap.
    void assignPictures(int workers);

    // The band number of each picture: pictures whose rows overlap, directly or through
    // others, share one; bands are numbered from the top.
    std::vector<int> bands() const;

    // A buffer is reused for rows of other lines, so the background is redrawn for every
    // strip; the pictures' own pixels are always rewritten by the workers.
    void fillBackground(std::int64_t k);

    void work(size_t w);

    const SheetPlan &m_plan;
    BandRenderer &m_renderer;
    std::int64_t m_width = 0;
    std::int64_t m_rowsPerStrip = 1;
    std::int64_t m_strips = 0;
    std::vector<std::vector<imaging::Pixel>> m_buffers;
    std::vector<std::vector<size_t>> m_assigned;
    std::vector<std::int64_t> m_bottoms;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::int64_t m_consumed = 0;
    std::vector<std::int64_t> m_produced;
    bool m_stop = false;
    std::optional<std::pair<int, QString>> m_failure;
};

} // namespace strips
