// SPDX-License-Identifier: MIT
#include "cli/stripmerge.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <QFile>
#include <QIODevice>
#include <QLocale>

#include "cli/rowsink.h"
#include "cli/rowsource.h"
#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"
#include "core/progress.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

namespace {

using imaging::Pixel;

// Strips of about this many bytes; eight of them are in flight, so that the workers, whose
// JPEG decoders give rows in bursts of 16, seldom wait for the writer or it for them.
constexpr std::int64_t kStripBytes = 2 << 20;
constexpr int kBuffers = 8;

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
// stops at the first one that fails. A picture here fails only when its bad rows are reached,
// so before any other outcome is reported the pictures before `upTo` that were not read to
// the end are decoded in full here.
std::optional<StreamMergeResult> earlierLoadFailure(const QStringList &inputs, int upTo,
                                                    const std::vector<std::uint8_t> &readWhole)
{
    for (int i = 0; i < upTo; ++i) {
        if (i < int(readWhole.size()) && readWhole[size_t(i)])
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

// A picture's rows read whole, as the renderer would read them.
imaging::Bitmap readWholePicture(const QString &path, bool colourManaged)
{
    auto source = openRowSource(path, colourManaged);
    if (const imaging::Bitmap *whole = source->whole())
        return *whole;
    imaging::Bitmap out = imaging::Bitmap::uninitialised(source->width(), source->height());
    for (std::int32_t y = 0; y < source->height(); ++y)
        std::copy_n(source->row(y), source->width(), out.row(y));
    out.setTransparentColour(source->transparentColour());
    return out;
}

StreamMergeResult firstLoadFailure(const QStringList &inputs, int failed, const QString &reason,
                                   const std::vector<std::uint8_t> &readWhole)
{
    if (auto earlier = earlierLoadFailure(inputs, failed, readWhole))
        return *earlier;
    return {StreamMergeResult::Status::LoadFailed, inputs[failed], reason};
}

// Thrown through the writer to cancel the file when a picture fails.
struct LoadAbort : std::runtime_error
{
    LoadAbort() : std::runtime_error("a picture could not be loaded") {}
};

// Hands the sheet to a writer strip by strip. Worker threads draw the pictures (each its own
// share of them, so every source is read by one thread), the calling thread fills the
// background and writes; three strips are in flight.
class StripPipeline
{
public:
    StripPipeline(const SheetPlan &plan, BandRenderer &renderer, int workers)
        : m_plan(plan), m_renderer(renderer)
    {
        m_width = plan.width;
        m_rowsPerStrip = std::clamp<std::int64_t>(kStripBytes / (m_width * 4), 1, 256);
        m_strips = (plan.height + m_rowsPerStrip - 1) / m_rowsPerStrip;
        const int buffers = int(std::min<std::int64_t>(kBuffers, m_strips));
        m_buffers.resize(size_t(buffers));
        for (auto &b : m_buffers)
            b.resize(size_t(m_rowsPerStrip * m_width));
        for (int k = 0; k < buffers; ++k)
            fillBackground(k);
        assignPictures(std::max(1, workers));
        m_produced.assign(m_assigned.size(), 0);

        // The pictures in order of their last row, to count those done as rows are written.
        for (const auto &p : plan.pictures)
            m_bottoms.push_back(p.place.y + p.place.height);
        std::sort(m_bottoms.begin(), m_bottoms.end());
    }

    // Runs the workers and hands every strip to sink, in order. Returns the failing picture,
    // if any; a failing sink throws.
    std::optional<std::pair<int, QString>>
    run(RowSink &sink, const std::function<void(const MergeProgress &)> &progress)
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
                const auto count = std::int32_t(std::min(m_rowsPerStrip, m_plan.height - first));
                sink.write(buffer.data(), m_width, count);
                if (progress)
                    progress(progressAt(first + count));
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

private:
    MergeProgress progressAt(std::int64_t rows) const
    {
        const auto done = std::upper_bound(m_bottoms.begin(), m_bottoms.end(), rows);
        return {rows, m_plan.height, std::int64_t(done - m_bottoms.begin()),
                std::int64_t(m_bottoms.size())};
    }

    // Shares the decoding, the bulk of the work, by source pixels among the workers, line by
    // line: the pictures drawn at the same time are those whose rows overlap.
    void assignPictures(int workers)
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
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (band[a] != band[b])
                return band[a] < band[b];
            return cost(a) > cost(b);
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
            inBand[lightest] += cost(i);
            total[lightest] += cost(i);
        }
    }

    // The band number of each picture: pictures whose rows overlap, directly or through
    // others, share one; bands are numbered from the top.
    std::vector<int> bands() const
    {
        const auto &pictures = m_plan.pictures;
        std::vector<size_t> byTop(pictures.size());
        for (size_t i = 0; i < byTop.size(); ++i)
            byTop[i] = i;
        std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
            return pictures[a].place.y < pictures[b].place.y;
        });
        std::vector<int> band(pictures.size(), 0);
        int current = -1;
        std::int64_t bottom = 0;
        for (size_t i : byTop) {
            const Placement &p = pictures[i].place;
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

    // A buffer is reused for rows of other lines, so the background is redrawn for every
    // strip; the pictures' own pixels are always rewritten by the workers.
    void fillBackground(std::int64_t k)
    {
        if (k >= m_strips)
            return;
        auto &buffer = m_buffers[size_t(k % std::int64_t(m_buffers.size()))];
        const std::int64_t first = k * m_rowsPerStrip;
        const std::int64_t last = std::min(first + m_rowsPerStrip, m_plan.height);
        m_renderer.fillBackground(first, last, buffer.data(), m_width);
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

    const SheetPlan &m_plan;
    BandRenderer &m_renderer;
    std::int64_t m_width = 0;
    std::int64_t m_rowsPerStrip = 1;
    std::int64_t m_strips = 0;
    std::vector<std::vector<Pixel>> m_buffers;
    std::vector<std::vector<size_t>> m_assigned;
    std::vector<std::int64_t> m_bottoms;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::int64_t m_consumed = 0;
    std::vector<std::int64_t> m_produced;
    bool m_stop = false;
    std::optional<std::pair<int, QString>> m_failure;
};

void writeAll(QIODevice &out, const std::vector<std::uint8_t> &bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
        throw imaging::WriteError(out.errorString().toStdString());
}

// 65535 as "65,535".
QString number(std::uint64_t n)
{
    QLocale c = QLocale::c(); // its digits and separator, without its default of no grouping
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(qulonglong(n));
}

} // namespace

QString sheetTooLargeReason(SaveFormatCode format, std::int64_t width, std::int64_t height)
{
    const FormatLimit limit = formatLimit(format, true);
    if (limit.holds(width, height))
        return {};
    const QString name = QString::fromLatin1(formatShortName(format));
    QString reason = QStringLiteral("too large for %1, which holds at most %2 pixels a side")
                         .arg(name, number(std::uint64_t(limit.maxSide)));
    if (limit.maxPixels != std::numeric_limits<std::uint64_t>::max())
        reason += QStringLiteral(" and %1 pixels in all").arg(number(limit.maxPixels));
    QStringList others;
    for (const int code : {SaveAsJpeg, SaveAsPng, SaveAsGif, SaveAsBmp, sfWebp})
        if (code != format && formatLimit(code, true).holds(width, height))
            others << QString::fromLatin1(formatShortName(code));
    if (others.isEmpty())
        reason += QStringLiteral("; no format can hold it");
    else
        reason += QStringLiteral("; %1 can hold it")
                      .arg(others.size() == 1
                               ? others.first()
                               : others.mid(0, others.size() - 1).join(QStringLiteral(", ")) +
                                     QStringLiteral(" or ") + others.last());
    return reason;
}

StreamMergeResult streamMerge(const StreamMergeJob &job, ProgressReporter &opened,
                              const std::function<void(const MergeProgress &)> &progress)
{
    const int count = int(job.inputs.size());
    std::vector<std::uint8_t> readWhole(static_cast<size_t>(count), 0);
    std::vector<PictureSize> sizes;
    sizes.reserve(static_cast<size_t>(count));
    std::vector<imaging::PictureInfo> infos;
    for (int i = 0; i < count; ++i) {
        opened.step();
        try {
            imaging::PictureInfo info;
            sizes.push_back(readPictureSize(job.inputs[i], job.colourManaged ? &info : nullptr));
            if (job.colourManaged)
                infos.push_back(std::move(info));
        } catch (...) {
            auto failed =
                firstLoadFailure(job.inputs, i, reasonOf(std::current_exception()), readWhole);
            failed.infos = std::move(infos);
            return failed;
        }
    }

    // The edits, checked against the sizes before anything is written.
    std::vector<imaging::PictureEdits> edits(sizes.size());
    std::vector<PictureSize> drawn = sizes;
    for (std::size_t i = 0; i < job.edits.size() && i < sizes.size(); ++i) {
        const imaging::PictureSize source{sizes[i].width, sizes[i].height};
        const auto made = editsFor(job.edits[i], source);
        if (!made) {
            EditRequest uncropped = job.edits[i];
            uncropped.crop.reset();
            const auto oriented = editsFor(uncropped, source)->orientedSize(source);
            StreamMergeResult refused{StreamMergeResult::Status::BadEdit, job.inputs[int(i)],
                                      QStringLiteral("%1 does not lie inside picture %2, which "
                                                     "is %3 x %4 pixels as flipped and turned")
                                          .arg(job.edits[i].cropOption)
                                          .arg(i + 1)
                                          .arg(oriented.width)
                                          .arg(oriented.height)};
            refused.infos = std::move(infos);
            return refused;
        }
        edits[i] = *made;
        const auto edited = made->editedSize(source);
        drawn[i] = {edited.width, edited.height};
    }

    // As the desktop's View: the smallest edited height (width when stacked).
    std::int32_t target = 0;
    if (job.size) {
        target = *job.size;
    } else if (!drawn.empty()) {
        const bool vertical = job.direction == MergeDirection::Vertical;
        target = vertical ? drawn[0].width : drawn[0].height;
        for (const auto &s : drawn)
            target = std::min(target, vertical ? s.width : s.height);
    }
    MergeParams params(job.direction, target, job.gap, job.color, job.layout, job.smooth);
    params.frameColor = job.frameColor;
    params.radius = job.radius;
    params.caption = job.caption;
    params.stitch = job.stitch;
    SheetStitches stitches;
    if (job.stitch) {
        // The search needs the pixels, as edited, of the pictures in its runs; the others are
        // never stitched and go on streaming.
        const bool stacked = job.direction == MergeDirection::Vertical;
        std::vector<std::int32_t> lengths;
        for (const PictureSize &s : drawn)
            lengths.push_back(stacked ? s.width : s.height);
        std::vector<imaging::Bitmap> held(static_cast<size_t>(count));
        std::vector<const imaging::Bitmap *> pictures(static_cast<size_t>(count), nullptr);
        for (const auto &[first, end] : stitchRuns(lengths, job.layout.perLine)) {
            for (std::size_t i = first; i < end; ++i) {
                try {
                    held[i] = readWholePicture(job.inputs[int(i)], job.colourManaged);
                    if (!edits[i].isIdentity())
                        held[i] = imaging::applyEdits(held[i], edits[i]);
                    pictures[i] = &held[i];
                } catch (...) {
                    auto failed = firstLoadFailure(job.inputs, int(i),
                                                   reasonOf(std::current_exception()), readWhole);
                    failed.infos = std::move(infos);
                    return failed;
                }
            }
        }
        stitches = findSheetStitches(pictures, job.direction, job.layout.perLine);
    }
    SheetPlan plan =
        planSheet(sizes, params, job.captions, edits, job.stitch ? &stitches : nullptr);
    if (job.colourManaged)
        planColour(plan, infos, {double(job.dpi), double(job.dpi)});
    StreamMergeResult result;
    result.width = plan.width;
    result.height = plan.height;
    result.infos = infos;
    result.sheetInfo = infoForFormat(job.format, plan.info);
    result.stitches = plan.stitches;
    const auto withInfos = [&](StreamMergeResult failed) {
        failed.infos = infos;
        return failed;
    };
    const QString tooLarge = sheetTooLargeReason(job.format, plan.width, plan.height);
    if (plan.empty() || !tooLarge.isEmpty()) {
        if (auto failed = earlierLoadFailure(job.inputs, count, readWhole))
            return withInfos(*failed);
        result.status =
            plan.empty() ? StreamMergeResult::Status::Empty : StreamMergeResult::Status::TooLarge;
        result.path = job.output;
        result.reason = tooLarge;
        return result;
    }

    // Opened on the worker that draws the picture, which alone touches its byte of readWhole.
    BandRenderer renderer(plan, [&](std::size_t i) {
        auto source = openRowSource(job.inputs[int(i)], job.colourManaged);
        if (!source->streams())
            readWhole[i] = 1;
        return source;
    });
    const int threads = job.decodeThreads > 0
                            ? job.decodeThreads
                            : std::max(2, int(std::thread::hardware_concurrency()));
    const int workers = std::clamp(threads, 1, std::max(1, count));
    StripPipeline pipeline(plan, renderer, workers);
    std::optional<std::pair<int, QString>> loadFailure;
    std::optional<StreamMergeResult> unreadFailure;
    const auto readSoFar = [&] {
        std::vector<std::uint8_t> known = readWhole;
        for (int i = 0; i < count; ++i)
            if (renderer.finished(size_t(i)))
                known[size_t(i)] = 1;
        return known;
    };

    const auto width = std::int32_t(plan.width);
    const auto height = std::int32_t(plan.height);
    // As the desktop's save: a format without a profile gets the sheet converted to sRGB.
    const imaging::PictureInfo info = infoForFormat(job.format, plan.info);
    const SaveResult saved = writeFileAtomically(job.output, [&](QIODevice &out) {
        std::unique_ptr<RowSink> sink;
        imaging::Bitmap whole;
        if (job.format == SaveAsJpeg) {
            sink = makeJpegSink(out, width, height, job.parameters.jpegQuality, info);
        } else if (job.format == SaveAsPng) {
            sink = makePngSink(out, width, height, job.parameters.pngLevel, info);
        } else {
            whole = imaging::Bitmap::uninitialised(width, height);
            sink = makeBitmapSink(whole);
        }
        loadFailure = pipeline.run(*sink, progress);
        if (loadFailure)
            throw LoadAbort{};
        // A picture scaled to nothing gives no rows, so nothing above has read it; the desktop
        // program loads it all the same and refuses the merge if it is damaged.
        unreadFailure = earlierLoadFailure(job.inputs, count, readSoFar());
        if (unreadFailure)
            throw LoadAbort{};
        sink->finish();
        if (needsSrgbFor(job.format, plan.info))
            imaging::convertToSrgb(whole, plan.info.profile);
        if (job.format == SaveAsGif)
            writeAll(out, imaging::encodeGif(whole, job.parameters.gifTransparency != 0));
        else if (job.format == sfWebp)
            writeAll(out, imaging::encodeWebp(whole, webpOptionsOf(job.parameters), info));
        else if (job.format == SaveAsBmp)
            imaging::writeBmp(
                whole,
                [&out](const std::uint8_t *data, std::size_t size) {
                    if (out.write(reinterpret_cast<const char *>(data), qint64(size)) !=
                        qint64(size))
                        throw imaging::WriteError(out.errorString().toStdString());
                },
                info);
    });
    if (loadFailure)
        return withInfos(
            firstLoadFailure(job.inputs, loadFailure->first, loadFailure->second, readSoFar()));
    if (unreadFailure)
        return withInfos(*unreadFailure);
    if (!saved.saved) {
        if (auto failed = earlierLoadFailure(job.inputs, count, readSoFar()))
            return withInfos(*failed);
        result.status = StreamMergeResult::Status::WriteFailed;
        result.path = job.output;
        result.reason = saved.reason;
    }
    return result;
}
