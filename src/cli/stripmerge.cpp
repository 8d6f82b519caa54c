// SPDX-License-Identifier: MIT
#include "cli/stripmerge.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <QIODevice>
#include <QLocale>

#include "cli/rowsink.h"
#include "cli/rowsource.h"
#include "cli/stripmerge_p.h"
#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"
#include "core/progress.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

using namespace strips;

namespace {

// A picture's rows read whole, as the renderer would read them.
imaging::Bitmap readWholePicture(const QString &path, bool colourManaged)
{
    // A streaming source is read row by row, top down, into a new bitmap. A source decoded whole
    // returns its bitmap as a copy.
    auto source = openRowSource(path, colourManaged);
    if (const imaging::Bitmap *whole = source->whole())
        return *whole;
    imaging::Bitmap out = imaging::Bitmap::uninitialised(source->width(), source->height());
    for (std::int32_t y = 0; y < source->height(); ++y)
        std::copy_n(source->row(y), source->width(), out.row(y));
    out.setTransparentColour(source->transparentColour());
    return out;
}

// Thrown through the writer to cancel the file when a picture fails.
struct LoadAbort : std::runtime_error
{
    // Its text is never shown. The reason sits in loadFailure or unreadFailure, and the throw only
    // makes writeFileAtomically drop the unfinished file.
    LoadAbort() : std::runtime_error("a picture could not be loaded") {}
};

void writeAll(QIODevice &out, const std::vector<std::uint8_t> &bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    // A short write throws WriteError carrying the device's own error text.
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
        throw imaging::WriteError(out.errorString().toStdString());
}

// 65535 as "65,535".
QString number(std::uint64_t n)
{
    QLocale c = QLocale::c(); // its digits and separator, without its default of no grouping
    // The C locale omits group separators by default. Default options bring back its comma, so
    // 65535 gives 65,535.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(qulonglong(n));
}

} // namespace

QString sheetTooLargeReason(SaveFormatCode format, std::int64_t width, std::int64_t height)
{
    // Returns empty when the format's limit holds the size. Otherwise the reason names the side
    // limit, then the total limit when there is one, then every other format whose limit holds.
    const FormatLimit limit = formatLimit(format, true);
    if (limit.holds(width, height))
        return {};
    const QString name = QString::fromLatin1(formatShortName(format));
    QString reason = QStringLiteral("too large for %1, which holds at most %2 pixels a side")
                         .arg(name, number(std::uint64_t(limit.maxSide)));
    // A maximum equal to the type's largest value means no total limit, so that clause is left
    // out.
    if (limit.maxPixels != std::numeric_limits<std::uint64_t>::max())
        reason += QStringLiteral(" and %1 pixels in all").arg(number(limit.maxPixels));
    QStringList others;
    for (const int code : {SaveAsJpeg, SaveAsPng, SaveAsGif, SaveAsBmp, sfWebp})
        if (code != format && formatLimit(code, true).holds(width, height))
            others << QString::fromLatin1(formatShortName(code));
    // With three other formats the tail reads "; A, B or C can hold it"; with one, only its name.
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
    // Uses one byte per input, not vector<bool>, so worker threads can set different entries at
    // once. 1 marks a picture decoded whole rather than streamed; the failure helpers receive it.
    std::vector<std::uint8_t> readWhole(static_cast<size_t>(count), 0);
    std::vector<PictureSize> sizes;
    sizes.reserve(static_cast<size_t>(count));
    std::vector<imaging::PictureInfo> infos;
    // Every input's header is read first. The first that fails ends the merge as a load failure,
    // carrying the infos gathered so far.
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
    // Inputs past the end of edits keep default edits, and edits past the inputs are ignored.
    for (std::size_t i = 0; i < job.edits.size() && i < sizes.size(); ++i) {
        const imaging::PictureSize source{sizes[i].width, sizes[i].height};
        const auto made = editsFor(job.edits[i], source);
        if (!made) {
            // The crop does not fit. The same edits are built again without it, only to report the
            // picture's size as flipped and turned.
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
        // drawn holds the edited sizes, which pick the default target; planSheet gets the raw
        // sizes together with the edits.
        drawn[i] = {edited.width, edited.height};
    }

    // As the desktop's View: the smallest edited height (width when stacked).
    std::int32_t target = 0;
    // With edited heights of 800, 600 and 1200, the row is drawn 600 high. job.size overrides
    // this.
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
        // lengths are the side the pictures share: widths when stacked, heights when side by side.
        std::vector<std::int32_t> lengths;
        for (const PictureSize &s : drawn)
            lengths.push_back(stacked ? s.width : s.height);
        std::vector<imaging::Bitmap> held(static_cast<size_t>(count));
        std::vector<const imaging::Bitmap *> pictures(static_cast<size_t>(count), nullptr);
        // stitchRuns gives half-open ranges [first, end). Only their pictures are read whole and
        // edited; the others stay nullptr for findSheetStitches.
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
    // Each later failure result carries the input infos, as the early returns do.
    const auto withInfos = [&](StreamMergeResult failed) {
        failed.infos = infos;
        return failed;
    };
    const QString tooLarge = sheetTooLargeReason(job.format, plan.width, plan.height);
    if (plan.empty() || !tooLarge.isEmpty()) {
        // A load failure that earlierLoadFailure reports wins over Empty or TooLarge. No picture
        // has been marked in readWhole yet.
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
    const int threads =
        job.threads > 0 ? job.threads : std::max(2, int(std::thread::hardware_concurrency()));
    const int workers = std::clamp(threads, 1, std::max(1, count));
    StripPipeline pipeline(plan, renderer, workers);
    std::optional<std::pair<int, QString>> loadFailure;
    std::optional<StreamMergeResult> unreadFailure;
    // Copies readWhole and also marks every picture the renderer has finished, freshly each time
    // it is called.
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
    // LoadAbort thrown from this callback cancels the file. loadFailure and unreadFailure are
    // checked before saved, so a picture's failure is reported rather than a write failure.
    const SaveResult saved = writeFileAtomically(job.output, [&](QIODevice &out) {
        std::unique_ptr<RowSink> sink;
        imaging::Bitmap whole;
        // JPEG and PNG sinks encode strips as they arrive. GIF, WebP and BMP collect into whole
        // and are encoded after finish.
        if (job.format == SaveAsJpeg) {
            sink = makeJpegSink(out, width, height, job.parameters.jpegQuality, info, job.threads);
        } else if (job.format == SaveAsPng) {
            sink = makePngSink(out, width, height, job.parameters.pngLevel, info, job.threads);
        } else {
            whole = imaging::Bitmap::uninitialised(width, height);
            sink = makeBitmapSink(whole);
        }
        // run yields the failing picture's index and reason, or nothing when every row was drawn.
        loadFailure = pipeline.run(*sink, progress);
        if (loadFailure)
            throw LoadAbort{};
        // A picture scaled to nothing gives no rows, so nothing above has read it; the desktop
        // program loads it all the same and refuses the merge if it is damaged.
        unreadFailure = earlierLoadFailure(job.inputs, count, readSoFar());
        if (unreadFailure)
            throw LoadAbort{};
        // finish comes only after both checks, so a sheet with a bad picture is never finalised.
        sink->finish();
        // whole holds pixels only for the formats collected into it.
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
    // readSoFar is taken after the pipeline has stopped, so it counts every picture finished
    // before the failure.
    if (loadFailure)
        return withInfos(
            firstLoadFailure(job.inputs, loadFailure->first, loadFailure->second, readSoFar()));
    if (unreadFailure)
        return withInfos(*unreadFailure);
    if (!saved.saved) {
        // A write failure still yields to any load failure found among the pictures read so far.
        if (auto failed = earlierLoadFailure(job.inputs, count, readSoFar()))
            return withInfos(*failed);
        result.status = StreamMergeResult::Status::WriteFailed;
        result.path = job.output;
        result.reason = saved.reason;
    }
    return result;
}
