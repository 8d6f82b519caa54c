// SPDX-License-Identifier: MIT
#include "cli/stripmerge.h"

#include <algorithm>
#include <thread>

#include "cli/rowsink.h"
#include "cli/stripmerge_p.h"
#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"

namespace strips {

namespace {

// Strips of about this many bytes; eight of them are in flight, so that the workers, whose
// JPEG decoders give rows in bursts of 16, seldom wait for the writer or it for them.
constexpr std::int64_t kStripBytes = 2 << 20;
// Also the most strips that can be drawn before the writer has taken them; strip k always lives in
// buffer k mod the buffer count.
constexpr int kBuffers = 8;

} // namespace

StripPipeline::StripPipeline(const SheetPlan &plan, BandRenderer &renderer, int workers)
    : m_plan(plan), m_renderer(renderer)
{
    m_width = plan.width;
    // The strip height is kStripBytes divided by the bytes of one row (4 per pixel), kept within
    // 1..256 rows. For example, a 4000-pixel-wide sheet gives 2097152 / 16000 = 131 rows.
    m_rowsPerStrip = std::clamp<std::int64_t>(kStripBytes / (m_width * 4), 1, 256);
    // This rounds up, so the last strip may be short: a height of 1000 at 131 rows gives 8 strips,
    // the last of them 83 rows.
    m_strips = (plan.height + m_rowsPerStrip - 1) / m_rowsPerStrip;
    const int buffers = int(std::min<std::int64_t>(kBuffers, m_strips));
    m_buffers.resize(size_t(buffers));
    for (auto &b : m_buffers)
        b.resize(size_t(m_rowsPerStrip * m_width));
    // The first buffers get their background before any worker starts; run refills each one after
    // it is written.
    for (int k = 0; k < buffers; ++k)
        fillBackground(k);
    // There is always at least one worker, even when workers is 0 or less. m_produced[w] then
    // counts the strips worker w has finished.
    assignPictures(std::max(1, workers));
    m_produced.assign(m_assigned.size(), 0);

    // The pictures in order of their last row, to count those done as rows are written.
    for (const auto &p : plan.pictures)
        m_bottoms.push_back(p.place.y + p.place.height);
    // Sorting lets progressAt count finished pictures with one binary search.
    std::sort(m_bottoms.begin(), m_bottoms.end());
}

std::optional<std::pair<int, QString>>
StripPipeline::run(RowSink &sink, const std::function<void(const MergeProgress &)> &progress)
{
    std::vector<std::thread> threads;
    // One thread is started per worker, including a worker with no pictures, which simply keeps
    // pace with the strips.
    for (size_t w = 0; w < m_assigned.size(); ++w)
        threads.emplace_back([this, w] { work(w); });
    std::exception_ptr sinkFailure;
    try {
        for (std::int64_t k = 0; k < m_strips; ++k) {
            {
                std::unique_lock lock(m_mutex);
                // Strip k is written only once every worker's count has passed k, so all pictures
                // have drawn their rows of it. A stop set by a failing worker ends the loop
                // instead.
                m_cv.wait(lock, [&] {
                    return m_stop || std::all_of(m_produced.begin(), m_produced.end(),
                                                 [k](std::int64_t p) { return p > k; });
                });
                if (m_stop)
                    break;
            }
            const auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
            const std::int64_t first = k * m_rowsPerStrip;
            const auto count = std::int32_t(std::min(m_rowsPerStrip, m_plan.height - first));
            sink.write(buffer.data(), m_width, count);
            if (progress)
                progress(progressAt(first + count));
            // The buffer just written is refilled for the strip that reuses it. This happens
            // before m_consumed is raised, so no worker can draw into it yet. Past the last strip,
            // fillBackground does nothing.
            fillBackground(k + std::int64_t(m_buffers.size()));
            {
                std::lock_guard lock(m_mutex);
                m_consumed = k + 1;
            }
            m_cv.notify_all();
        }
    } catch (...) {
        sinkFailure = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        // Only a sink failure sets the stop flag here. A normal end needs every worker to have
        // finished every strip, and a break means a worker has already set it.
        if (sinkFailure)
            m_stop = true;
    }
    m_cv.notify_all();
    for (auto &t : threads)
        t.join();
    // A picture failure is returned in preference to a sink failure, which is rethrown only when
    // no picture failed.
    if (m_failure)
        return m_failure;
    if (sinkFailure)
        std::rethrow_exception(sinkFailure);
    return std::nullopt;
}

MergeProgress StripPipeline::progressAt(std::int64_t rows) const
{
    // upper_bound counts the bottoms at or above rows. A picture at y = 0 with a height of 100
    // counts as done once 100 rows are written.
    const auto done = std::upper_bound(m_bottoms.begin(), m_bottoms.end(), rows);
    return {rows, m_plan.height, std::int64_t(done - m_bottoms.begin()),
            std::int64_t(m_bottoms.size())};
}

void StripPipeline::assignPictures(int workers)
{
    const auto &pictures = m_plan.pictures;
    const auto cost = [&](size_t i) {
        return std::int64_t(pictures[i].sourceWidth) * pictures[i].sourceHeight;
    };
    const std::vector<int> band = bands();
    m_assigned.resize(size_t(workers));
    std::vector<std::int64_t> total(m_assigned.size(), 0);
    std::vector<std::int64_t> inBand(m_assigned.size(), 0);
    std::vector<size_t> order(pictures.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Pictures are grouped by band, top band first, with the largest first within a band, so the
    // greedy split below places the big ones while the workers are still even.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (band[a] != band[b])
            return band[a] < band[b];
        return cost(a) > cost(b);
    });
    int currentBand = -1;
    for (size_t i : order) {
        if (band[i] != currentBand) {
            // Load is measured per band, so that pictures drawn at the same time are spread out.
            // Ties are broken by total load and then by the lowest worker index.
            std::fill(inBand.begin(), inBand.end(), 0);
            currentBand = band[i];
        }
        size_t lightest = 0;
        for (size_t w = 1; w < m_assigned.size(); ++w)
            if (std::pair(inBand[w], total[w]) < std::pair(inBand[lightest], total[lightest]))
                lightest = w;
        m_assigned[lightest].push_back(i);
        inBand[lightest] += cost(i);
        total[lightest] += cost(i);
    }
}

std::vector<int> StripPipeline::bands() const
{
    const auto &pictures = m_plan.pictures;
    std::vector<size_t> byTop(pictures.size());
    for (size_t i = 0; i < byTop.size(); ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return pictures[a].place.y < pictures[b].place.y; });
    std::vector<int> band(pictures.size(), 0);
    int current = -1;
    std::int64_t bottom = 0;
    for (size_t i : byTop) {
        const Placement &p = pictures[i].place;
        // Taken by top, a picture that starts at or below the running bottom opens a new band;
        // otherwise it stretches the current one. With tops 0 and 50 (height 100 each) and a third
        // at 150, the first two share band 0 (bottom 150) and the third opens band 1.
        if (current < 0 || p.y >= bottom) {
            ++current;
            bottom = p.y + p.height;
        } else {
            bottom = std::max(bottom, p.y + p.height);
        }
        band[i] = current;
    }
    return band;
}

void StripPipeline::fillBackground(std::int64_t k)
{
    if (k >= m_strips)
        return;
    auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
    const std::int64_t first = k * m_rowsPerStrip;
    const std::int64_t last = std::min(first + m_rowsPerStrip, m_plan.height);
    m_renderer.fillBackground(first, last, buffer.data(), m_width);
}

void StripPipeline::work(size_t w)
{
    for (std::int64_t k = 0; k < m_strips; ++k) {
        {
            std::unique_lock lock(m_mutex);
            // A worker may draw strip k only while it is fewer than the buffer count ahead of the
            // written strips, so it never overwrites a buffer the writer has not taken. With 8
            // buffers and 3 consumed, strips up to 10 may be drawn.
            m_cv.wait(lock,
                      [&] { return m_stop || k - m_consumed < std::int64_t(m_buffers.size()); });
            if (m_stop)
                return;
        }
        size_t current = 0;
        try {
            auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
            const std::int64_t first = k * m_rowsPerStrip;
            const std::int64_t last = std::min(first + m_rowsPerStrip, m_plan.height);
            for (size_t i : m_assigned[w]) {
                current = i;
                m_renderer.drawPicture(i, first, last, buffer.data(), m_width);
            }
        } catch (...) {
            const QString reason = reasonOf(std::current_exception());
            {
                std::lock_guard lock(m_mutex);
                // When several workers fail, the lowest picture index is kept; current is the
                // picture that was being drawn when the exception was thrown.
                if (!m_failure || m_failure->first > int(current))
                    m_failure = std::make_pair(int(current), reason);
                m_stop = true;
            }
            m_cv.notify_all();
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            // The count is published under the lock so that the writer's wait predicate sees it.
            m_produced[w] = k + 1;
        }
        m_cv.notify_all();
    }
}

} // namespace strips
