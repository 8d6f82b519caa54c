// SPDX-License-Identifier: MIT
#include "cli/stripmerge.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <QFile>
#include <QIODevice>

#include "cli/rowsink.h"
#include "cli/rowsource.h"
#include "compose/mergelayout.h"
#include "core/progress.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/smoothscale.h"

namespace {

using imaging::Pixel;

// Strips of about this many bytes; three of them are in flight.
constexpr std::int64_t kStripBytes = 2 << 20;
constexpr int kBuffers = 3;

QString reasonOf(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory");
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// The desktop program loads every picture, in list order, before it composes or writes, and
// stops at the first one that fails. A streamed picture fails only when its bad rows are
// reached, so before any other outcome is reported the streamed pictures before `upTo` that
// were not read to the end are decoded in full here.
std::optional<StreamMergeResult>
earlierLoadFailure(const QStringList &inputs, int upTo,
                   const std::vector<std::unique_ptr<RowSource>> &sources,
                   const std::vector<std::uint8_t> &finished)
{
    for (int i = 0; i < upTo; ++i) {
        if (i < int(sources.size()) && sources[size_t(i)] && !sources[size_t(i)]->streams())
            continue; // decoded whole when opened
        if (i < int(finished.size()) && finished[size_t(i)])
            continue;
        try {
            const auto b = imaging::decodeFile(QFile::encodeName(inputs[i]).toStdString());
            if (b.width() < 1 || b.height() < 1)
                return StreamMergeResult{StreamMergeResult::Status::LoadFailed, inputs[i],
                                         QStringLiteral("the picture has no pixels")};
        } catch (...) {
            return StreamMergeResult{StreamMergeResult::Status::LoadFailed, inputs[i],
                                     reasonOf(std::current_exception())};
        }
    }
    return std::nullopt;
}

StreamMergeResult firstLoadFailure(const QStringList &inputs, int failed, const QString &reason,
                                   const std::vector<std::unique_ptr<RowSource>> &sources,
                                   const std::vector<std::uint8_t> &finished)
{
    if (auto earlier = earlierLoadFailure(inputs, failed, sources, finished))
        return *earlier;
    return {StreamMergeResult::Status::LoadFailed, inputs[failed], reason};
}

// One picture's part of the result.
struct Piece
{
    RowSource *source = nullptr;
    Placement place;
    std::vector<std::int32_t> columns; // source column of each result column when scaled
    std::optional<Pixel> key;
    std::unique_ptr<imaging::SmoothScaler> smooth; // set when scaled smoothly
};

// Thrown through the writer to cancel the file when a picture fails.
struct LoadAbort : std::runtime_error
{
    LoadAbort() : std::runtime_error("a picture could not be loaded") {}
};

class StripPipeline
{
public:
    StripPipeline(const MergeLayout &layout, std::vector<Piece> &pieces, Pixel background,
                  int workers)
        : m_layout(layout), m_pieces(pieces), m_background(background)
    {
        m_width = layout.width;
        m_rowsPerStrip = std::clamp<std::int64_t>(kStripBytes / (m_width * 4), 1, 256);
        m_strips = (layout.height + m_rowsPerStrip - 1) / m_rowsPerStrip;
        const int buffers = int(std::min<std::int64_t>(kBuffers, m_strips));
        m_buffers.resize(size_t(buffers));
        for (auto &b : m_buffers)
            b.assign(size_t(m_rowsPerStrip * m_width), background);
        for (int k = 0; k < buffers; ++k)
            fillUncovered(k);

        // Share the decoding by source pixels, the bulk of the work, among the pictures that are
        // decoded at the same time: those whose rows overlap (one line of a sheet).
        const std::vector<int> band = bands(pieces);
        m_assigned.resize(size_t(std::max(1, workers)));
        std::vector<std::int64_t> total(m_assigned.size(), 0);
        std::vector<std::int64_t> inBand(m_assigned.size(), 0);
        std::vector<size_t> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (band[a] != band[b])
                return band[a] < band[b];
            return cost(pieces[a]) > cost(pieces[b]);
        });
        int currentBand = -1;
        for (size_t i : order) {
            if (band[i] != currentBand) {
                std::fill(inBand.begin(), inBand.end(), 0);
                currentBand = band[i];
            }
            size_t lightest = 0;
            for (size_t w = 1; w < m_assigned.size(); ++w)
                if (std::pair(inBand[w], total[w]) < std::pair(inBand[lightest], total[lightest]))
                    lightest = w;
            m_assigned[lightest].push_back(i);
            inBand[lightest] += cost(pieces[i]);
            total[lightest] += cost(pieces[i]);
        }
        m_produced.assign(m_assigned.size(), 0);
        m_finished.assign(pieces.size(), 0);
    }

    // Runs the workers and hands every strip to sink, in order. Returns the failing piece, if
    // any; a failing sink throws.
    std::optional<std::pair<int, QString>>
    run(RowSink &sink, const std::function<void(std::int64_t, std::int64_t)> &rows)
    {
        std::vector<std::thread> threads;
        for (size_t w = 0; w < m_assigned.size(); ++w)
            threads.emplace_back([this, w] { work(w); });
        std::exception_ptr sinkFailure;
        try {
            for (std::int64_t k = 0; k < m_strips; ++k) {
                {
                    std::unique_lock lock(m_mutex);
                    m_cv.wait(lock, [&] {
                        return m_stop || std::all_of(m_produced.begin(), m_produced.end(),
                                                     [k](std::int64_t p) { return p > k; });
                    });
                    if (m_stop)
                        break;
                }
                const auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
                const std::int64_t first = k * m_rowsPerStrip;
                const auto count = std::int32_t(std::min(m_rowsPerStrip, m_layout.height - first));
                sink.write(buffer.data(), m_width, count);
                if (rows)
                    rows(first + count, m_layout.height);
                fillUncovered(k + std::int64_t(m_buffers.size()));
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
            if (sinkFailure)
                m_stop = true;
        }
        m_cv.notify_all();
        for (auto &t : threads)
            t.join();
        if (m_failure)
            return m_failure;
        if (sinkFailure)
            std::rethrow_exception(sinkFailure);
        return std::nullopt;
    }

    const std::vector<std::uint8_t> &finished() const { return m_finished; }

private:
    static std::int64_t cost(const Piece &p)
    {
        // A streamed picture is decoded here; one decoded whole is only sampled, or read
        // once when scaled smoothly.
        const std::int64_t pixels = std::int64_t(p.source->width()) * p.source->height();
        if (p.source->streams())
            return p.smooth ? pixels * 2 : pixels;
        return p.smooth ? pixels : p.place.width * p.place.height / 4;
    }

    // The band number of each piece: pieces whose rows overlap, directly or through others,
    // share one; bands are numbered from the top.
    static std::vector<int> bands(const std::vector<Piece> &pieces)
    {
        std::vector<size_t> byTop(pieces.size());
        for (size_t i = 0; i < byTop.size(); ++i)
            byTop[i] = i;
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](size_t a, size_t b) { return pieces[a].place.y < pieces[b].place.y; });
        std::vector<int> band(pieces.size(), 0);
        int current = -1;
        std::int64_t bottom = 0;
        for (size_t i : byTop) {
            const Placement &p = pieces[i].place;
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

    // What no picture covers shows the background: gaps, the margin, the room beside a shorter
    // line or picture. A buffer is reused for rows of other lines, so this is redone for every
    // strip; the pictures' own pixels are always rewritten by the workers.
    void fillUncovered(std::int64_t k)
    {
        if (k >= m_strips)
            return;
        auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
        const std::int64_t first = k * m_rowsPerStrip;
        const std::int64_t last = std::min(first + m_rowsPerStrip, m_layout.height);
        for (std::int64_t r = first; r < last; ++r) {
            m_spans.clear();
            for (const Piece &p : m_pieces)
                if (r >= p.place.y && r < p.place.y + p.place.height && p.place.width > 0)
                    m_spans.emplace_back(p.place.x, p.place.x + p.place.width);
            std::sort(m_spans.begin(), m_spans.end());
            Pixel *row = buffer.data() + (r - first) * m_width;
            std::int64_t x = 0;
            for (const auto &[from, to] : m_spans) {
                if (from > x)
                    std::fill(row + x, row + from, m_background);
                x = std::max(x, to);
            }
            if (x < m_width)
                std::fill(row + x, row + m_width, m_background);
        }
    }

    void work(size_t w)
    {
        for (std::int64_t k = 0; k < m_strips; ++k) {
            {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [&] {
                    return m_stop || k - m_consumed < std::int64_t(m_buffers.size());
                });
                if (m_stop)
                    return;
            }
            size_t current = 0;
            try {
                for (size_t i : m_assigned[w]) {
                    current = i;
                    fill(i, k);
                }
            } catch (...) {
                const QString reason = reasonOf(std::current_exception());
                {
                    std::lock_guard lock(m_mutex);
                    if (!m_failure || m_failure->first > int(current))
                        m_failure = std::make_pair(int(current), reason);
                    m_stop = true;
                }
                m_cv.notify_all();
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                m_produced[w] = k + 1;
            }
            m_cv.notify_all();
        }
    }

    // The rows of strip k that piece i covers, drawn as the desktop composition draws them.
    void fill(size_t i, std::int64_t k)
    {
        Piece &p = m_pieces[i];
        const std::int64_t first = k * m_rowsPerStrip;
        const std::int64_t from = std::max(first, p.place.y);
        const std::int64_t to =
            std::min({first + m_rowsPerStrip, m_layout.height, p.place.y + p.place.height});
        if (from >= to || p.place.width <= 0)
            return;
        auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
        const auto srcHeight = p.source->height();
        for (std::int64_t r = from; r < to; ++r) {
            const std::int64_t local = r - p.place.y;
            if (p.smooth) {
                fillSmoothRow(i, local, buffer.data() + (r - first) * m_width + p.place.x);
                continue;
            }
            const auto sy =
                p.place.scaled
                    ? imaging::stretchSourceIndex(local, srcHeight, std::int32_t(p.place.height))
                    : std::int32_t(local);
            const Pixel *in = p.source->row(sy);
            Pixel *out = buffer.data() + (r - first) * m_width + p.place.x;
            const auto n = size_t(p.place.width);
            if (p.place.scaled) {
                // Stretched onto white: transparent pixels stay white.
                if (p.key) {
                    for (size_t c = 0; c < n; ++c) {
                        const Pixel v = in[p.columns[c]];
                        out[c] = v == *p.key ? imaging::kWhite : v;
                    }
                } else {
                    for (size_t c = 0; c < n; ++c)
                        out[c] = in[p.columns[c]];
                }
            } else if (p.key) {
                // Drawn 1:1: transparent pixels show the background.
                for (size_t c = 0; c < n; ++c)
                    out[c] = in[c] == *p.key ? m_background : in[c];
            } else {
                std::copy_n(in, n, out);
            }
            if (local + 1 == p.place.height) {
                // Reading on to the end finds damage after the last row used.
                if (p.place.scaled && sy + 1 < srcHeight)
                    p.source->row(srcHeight - 1);
                p.source->release();
                m_finished[i] = 1;
            }
        }
    }

    // Row `local` of piece i scaled smoothly, as the desktop composition's smooth draw does.
    void fillSmoothRow(size_t i, std::int64_t local, Pixel *out)
    {
        Piece &p = m_pieces[i];
        p.smooth->scaleRow(std::int32_t(local), out,
                           [&p](std::int32_t y) { return p.source->row(y); });
        if (local + 1 == p.place.height) {
            // Reading on to the end finds damage after the last row used.
            if (p.smooth->lastSourceRowRead() + 1 < p.source->height())
                p.source->row(p.source->height() - 1);
            p.source->release();
            p.smooth->release();
            m_finished[i] = 1;
        }
    }

    const MergeLayout &m_layout;
    std::vector<Piece> &m_pieces;
    Pixel m_background;
    std::int64_t m_width = 0;
    std::int64_t m_rowsPerStrip = 1;
    std::int64_t m_strips = 0;
    std::vector<std::vector<Pixel>> m_buffers;
    std::vector<std::vector<size_t>> m_assigned;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_spans; // main thread only

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::int64_t m_consumed = 0;
    std::vector<std::int64_t> m_produced;
    std::vector<std::uint8_t> m_finished; // one byte each: workers write their own
    bool m_stop = false;
    std::optional<std::pair<int, QString>> m_failure;
};

void writeAll(QIODevice &out, const std::vector<std::uint8_t> &bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
        throw imaging::WriteError(out.errorString().toStdString());
}

} // namespace

StreamMergeResult streamMerge(const StreamMergeJob &job, ProgressReporter &opened,
                              const std::function<void(std::int64_t, std::int64_t)> &rows)
{
    const int count = int(job.inputs.size());
    std::vector<std::unique_ptr<RowSource>> sources(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        opened.step();
        try {
            sources[size_t(i)] = openRowSource(job.inputs[i]);
        } catch (...) {
            return firstLoadFailure(job.inputs, i, reasonOf(std::current_exception()), sources, {});
        }
    }

    std::vector<PictureSize> sizes;
    for (const auto &s : sources)
        sizes.push_back({s->width(), s->height()});
    std::int32_t target = 0;
    if (job.size) {
        target = *job.size;
    } else {
        target = job.direction == MergeDirection::Vertical ? sizes[0].width : sizes[0].height;
        for (const auto &s : sizes)
            target =
                std::min(target, job.direction == MergeDirection::Vertical ? s.width : s.height);
    }
    const MergeLayout layout =
        computeMergeLayout(sizes, job.direction, target, job.gap, job.layout);
    StreamMergeResult result;
    result.width = layout.width;
    result.height = layout.height;
    if (!layout.addressable()) {
        if (auto failed = earlierLoadFailure(job.inputs, count, sources, {}))
            return *failed;
        result.status =
            layout.empty() ? StreamMergeResult::Status::Empty : StreamMergeResult::Status::TooLarge;
        result.path = job.output;
        return result;
    }

    std::vector<Piece> pieces(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Piece &p = pieces[size_t(i)];
        p.source = sources[size_t(i)].get();
        p.place = layout.pictures[size_t(i)];
        p.key = p.source->transparentColour();
        if (p.place.scaled && job.smooth && p.place.width > 0 && p.place.height > 0) {
            p.smooth = std::make_unique<imaging::SmoothScaler>(
                p.source->width(), p.source->height(), std::int32_t(p.place.width),
                std::int32_t(p.place.height), p.key, imaging::KeyHandling{imaging::kWhite});
        } else if (p.place.scaled) {
            p.columns.resize(size_t(p.place.width));
            for (std::int64_t c = 0; c < p.place.width; ++c)
                p.columns[size_t(c)] =
                    imaging::stretchSourceIndex(c, p.source->width(), std::int32_t(p.place.width));
        }
    }
    const Pixel background = imaging::pixelFromSettingsColour(job.color);
    const int workers = std::clamp(job.decodeThreads, 1, std::max(1, count));
    StripPipeline pipeline(layout, pieces, background, workers);
    std::optional<std::pair<int, QString>> loadFailure;
    std::optional<StreamMergeResult> unreadFailure;

    const auto width = std::int32_t(layout.width);
    const auto height = std::int32_t(layout.height);
    const SaveResult saved = writeFileAtomically(job.output, [&](QIODevice &out) {
        std::unique_ptr<RowSink> sink;
        imaging::Bitmap whole;
        if (job.format == SaveAsJpeg) {
            sink = makeJpegSink(out, width, height, job.parameters.jpegQuality);
        } else if (job.format == SaveAsPng) {
            sink = makePngSink(out, width, height, job.parameters.pngLevel);
        } else {
            whole = imaging::Bitmap(width, height);
            sink = makeBitmapSink(whole);
        }
        loadFailure = pipeline.run(*sink, rows);
        if (loadFailure)
            throw LoadAbort{};
        // A picture scaled to nothing gives no rows, so nothing above has read it; the desktop
        // program loads it all the same and refuses the merge if it is damaged.
        unreadFailure = earlierLoadFailure(job.inputs, count, sources, pipeline.finished());
        if (unreadFailure)
            throw LoadAbort{};
        sink->finish();
        if (job.format == SaveAsGif)
            writeAll(out, imaging::encodeGif(whole, job.parameters.gifTransparency != 0));
        else if (job.format == sfWebp)
            writeAll(out, imaging::encodeWebp(whole, webpOptionsOf(job.parameters)));
        else if (job.format == SaveAsBmp)
            imaging::writeBmp(whole, [&out](const std::uint8_t *data, std::size_t size) {
                if (out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
                    throw imaging::WriteError(out.errorString().toStdString());
            });
    });
    if (loadFailure)
        return firstLoadFailure(job.inputs, loadFailure->first, loadFailure->second, sources,
                                pipeline.finished());
    if (unreadFailure)
        return *unreadFailure;
    if (!saved.saved) {
        if (auto failed = earlierLoadFailure(job.inputs, count, sources, pipeline.finished()))
            return *failed;
        result.status = StreamMergeResult::Status::WriteFailed;
        result.path = job.output;
        result.reason = saved.reason;
    }
    return result;
}
