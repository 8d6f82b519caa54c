// SPDX-License-Identifier: MIT
// quiltora-merge: the desktop program's list rules, composition and writers for scripts.
#include <cstdio>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "cli/mergeargs.h"
#include "cli/progressline.h"
#include "cli/projectjob.h"
#include "cli/stripmerge.h"
#include "core/progress.h"
#include "imaging/colourtransform.h"
#include "text/captionpainter.h"

namespace {

void printLine(const QString &text)
{
    // Text goes to standard error in the local 8-bit encoding, prefixed with the program's name.
    std::fprintf(stderr, "quiltora-merge: %s\n", text.toLocal8Bit().constData());
}

// "sRGB", "no profile" or "a colour profile of N bytes"; "300 dpi" or "300 x 150 dpi".
QString describe(const imaging::PictureInfo &info)
{
    QString profile = QStringLiteral("no colour profile");
    if (!info.profile.isEmpty())
        profile =
            imaging::isSrgb(info.profile)
                ? QStringLiteral("an sRGB colour profile")
                : QStringLiteral("a colour profile of %1 bytes").arg(info.profile.bytes().size());
    QString resolution = QStringLiteral("no resolution");
    if (info.resolution) {
        const auto &r = *info.resolution;
        // Example: 300 by 150 gives "300 x 150 dpi"; equal values give "300 dpi".
        resolution = r.horizontal == r.vertical
                         ? QStringLiteral("%1 dpi").arg(r.horizontal)
                         : QStringLiteral("%1 x %2 dpi").arg(r.horizontal).arg(r.vertical);
    }
    return profile + QStringLiteral(", ") + resolution;
}

// --verbose: every picture read, its notes under it, then what the output states.
void listColour(const StreamMergeJob &job, const StreamMergeResult &result)
{
    const auto print = [](const QString &line) {
        std::printf("%s\n", line.toLocal8Bit().constData());
    };
    // Bounded by both sizes, so a result with fewer infos than inputs, or more, never indexes past
    // either list.
    for (std::size_t i = 0; i < result.infos.size() && i < std::size_t(job.inputs.size()); ++i) {
        const auto &info = result.infos[i];
        print(QStringLiteral("%1: %2").arg(job.inputs[qsizetype(i)], describe(info)));
        for (const auto &note : info.notes)
            print(QStringLiteral("%1: %2").arg(job.inputs[qsizetype(i)],
                                               QString::fromStdString(note)));
    }
    if (result.status == StreamMergeResult::Status::Written) {
        const auto &sheet = result.sheetInfo;
        QString stated = describe(sheet);
        // An output with no embedded profile is reported as sRGB rather than as having no profile.
        if (sheet.profile.isEmpty())
            stated.replace(QStringLiteral("no colour profile"), QStringLiteral("sRGB"));
        print(QStringLiteral("%1: %2").arg(job.output, stated));
    }
    std::fflush(stdout);
}

// --verbose with --stitch: each series searched, its bars, and what became of each seam.
void listStitches(const StreamMergeJob &job, const StreamMergeResult &result)
{
    // A vertical merge stacks pictures, so overlaps and bars are counted in rows; otherwise they
    // are counted in columns.
    const bool stacked = job.direction == MergeDirection::Vertical;
    const QString lines = stacked ? QStringLiteral("rows") : QStringLiteral("columns");
    const auto name = [&](std::size_t i) { return job.inputs[qsizetype(i)]; };
    for (const StitchedRun &run : result.stitches.runs) {
        const imaging::StitchResult &found = run.result;
        // A run covers inputs first to first + count - 1. Example: first 2 and count 3 names
        // inputs 2 and 4 (counting from 0). %5 appears twice, and both places take the unit.
        std::printf("%s\n", QStringLiteral("stitching %1 to %2: top bar %3 %5, bottom bar %4 %5")
                                .arg(name(run.first), name(run.first + run.count - 1))
                                .arg(found.topBar)
                                .arg(found.bottomBar)
                                .arg(lines)
                                .toLocal8Bit()
                                .constData());
        for (std::size_t k = 0; k < found.seams.size(); ++k) {
            // Seam k lies between pictures first + k and first + k + 1 of the run.
            const imaging::StitchSeam &seam = found.seams[k];
            QString what;
            switch (seam.kind) {
            case imaging::SeamKind::Stitched:
                what = QStringLiteral("overlap of %1 %2 cut").arg(seam.overlap).arg(lines);
                break;
            case imaging::SeamKind::StitchedSmallest:
                what = QStringLiteral("overlap of %1 %2 cut, the smallest of several that fit "
                                      "(up to %3)")
                           .arg(seam.overlap)
                           .arg(lines)
                           .arg(seam.largestFit);
                break;
            case imaging::SeamKind::Uniform:
                what = QStringLiteral("joined whole: only featureless bands match");
                break;
            case imaging::SeamKind::NoMatch:
                what = QStringLiteral("joined whole: no overlap");
                break;
            case imaging::SeamKind::LengthsDiffer:
                what = QStringLiteral("joined whole: the sizes differ");
                break;
            }
            std::printf("%s\n", QStringLiteral("%1 | %2: %3")
                                    .arg(name(run.first + k), name(run.first + k + 1), what)
                                    .toLocal8Bit()
                                    .constData());
        }
    }
    std::fflush(stdout);
}

// The progress line on standard error, once a run has taken a second; redrawn at most ten
// times a second, and wiped at the end.
class ProgressDisplay
{
public:
    // The one-second delay is counted from the creation of this object, not from the start of the
    // process.
    ProgressDisplay() { m_clock.start(); }
    ~ProgressDisplay()
    {
        if (m_shown) {
            // Carriage return, then erase to the end of the line; done only if a line was ever
            // drawn, so a quiet run leaves the terminal untouched.
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
        }
    }
    void show(const QString &what, std::int64_t done, std::int64_t total, double fraction)
    {
        const qint64 now = m_clock.elapsed();
        // Nothing is drawn before 1000 ms. After the first draw, updates come at least 100 ms
        // apart, except that a fraction of 1.0 always draws. Example: calls at 1050, 1120 and 1160
        // draw at 1050 and 1160.
        if (now < 1000 || (m_shown && now - m_lastDrawn < 100 && fraction < 1.0))
            return;
        m_lastDrawn = now;
        m_shown = true;
        const QString line =
            progressLine(what, done, total, fraction, double(now - m_phaseStart) / 1000.0);
        std::fprintf(stderr, "\r%s\033[K", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    void startPhase() { m_phaseStart = m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    qint64 m_lastDrawn = 0;
    qint64 m_phaseStart = 0;
    bool m_shown = false;
};

// Counts the inputs whose headers are read.
class HeaderProgress : public ProgressReporter
{
public:
    HeaderProgress(ProgressDisplay &display, std::int64_t total)
        : m_display(display), m_total(total)
    {
    }
    void step() override
    {
        ++m_done;
        m_display.show(QStringLiteral("reading"), m_done, m_total,
                       double(m_done) / double(m_total));
    }

private:
    ProgressDisplay &m_display;
    std::int64_t m_total;
    std::int64_t m_done = 0;
};

// The --files-from list, or why it cannot be read.
std::optional<QByteArray> readFileList(const QString &name, QString &error)
{
    QFile file;
    // "-" reads standard input. Otherwise the comma expression sets the name first and then opens
    // the file.
    const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = QStringLiteral("%1: cannot read the list of pictures: %2")
                    .arg(name, file.errorString());
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // A read error after a successful open is reported the same way as a failed open.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: cannot read the list of pictures: %2")
                    .arg(name, file.errorString());
        return std::nullopt;
    }
    return data;
}

// Qt's notes about the offscreen platform's surroundings (no runtime folder in a bare
// session) are no news to someone running a script; everything else still shows.
QtMessageHandler g_qtMessages = nullptr;
void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only non-fatal messages that begin with this prefix are dropped. Everything else goes to the
    // handler that was installed before, or to standard error when there was none.
    if (type != QtFatalMsg && text.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (g_qtMessages)
        g_qtMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Steps run in this order: copy the options, apply the project, read --files-from, place the
// edits, build the captions, merge, then report. It returns 0 when the picture is written, 1 on
// failures and 2 on usage errors.
int run(const MergeOptions &o)
{
    StreamMergeJob job;
    job.inputs = o.inputs;
    job.direction = o.direction;
    job.size = o.size;
    job.gap = o.gap;
    job.color = o.color;
    job.layout = o.layout;
    job.smooth = o.smooth;
    job.frameColor = o.frameColor;
    job.radius = o.radius;
    job.caption = o.caption;
    job.output = o.output;
    job.format = o.format;
    // JPEG always takes the quality. WebP takes it only when it was given explicitly, and
    // otherwise keeps the job's default.
    job.parameters.jpegQuality = static_cast<std::uint8_t>(o.quality);
    job.parameters.pngLevel = static_cast<std::uint8_t>(o.level);
    if (o.qualityGiven)
        job.parameters.webpQuality = static_cast<std::uint8_t>(o.quality);
    job.parameters.webpLossless = o.lossless ? 1 : 0;
    job.colourManaged = o.colourManagement;
    job.stitch = o.stitch;
    job.threads = o.threads;

    if (!o.project.isEmpty()) {
        const QStringList problems = setUpProjectJob(o.project, job);
        // Every problem is printed before giving up, so one run shows them all.
        for (const QString &problem : problems)
            printLine(problem);
        if (!problems.isEmpty())
            return 1;
    }

    if (!o.filesFrom.isEmpty()) {
        QString error;
        const auto list = readFileList(o.filesFrom, error);
        if (!list) {
            printLine(error);
            return 1;
        }
        // Listed names are appended after the inputs named as arguments. Exit 2 happens only when
        // no input at all remains.
        job.inputs << splitFileList(*list, o.nullSeparated);
        if (job.inputs.isEmpty()) {
            printLine(QStringLiteral("%1: the list names no pictures").arg(o.filesFrom));
            return 2;
        }
    }

    // Positions count the inputs named as arguments and then those of --files-from.
    for (const auto &[position, request] : o.edits) {
        // Positions count from 1. Example: with 3 inputs, position 4 prints "there is no picture
        // 4, the inputs are 3 pictures".
        if (position > job.inputs.size()) {
            printLine(QStringLiteral("%1: there is no picture %2, the inputs are %3")
                          .arg(request.firstOption)
                          .arg(position)
                          .arg(job.inputs.size() == 1
                                   ? QStringLiteral("one picture")
                                   : QStringLiteral("%1 pictures").arg(job.inputs.size())));
            return 2;
        }
        // The edit list grows only as far as the highest position given. Positions in between keep
        // default, empty requests.
        if (job.edits.size() < std::size_t(position))
            job.edits.resize(std::size_t(position));
        job.edits[std::size_t(position - 1)] = request;
    }

    // Captions are built here only without a project.
    if (o.project.isEmpty() && o.caption.kind != CaptionKind::None) {
        QStringList texts;
        if (o.caption.kind == CaptionKind::Text) {
            QFile file(o.captionsFrom);
            if (!file.open(QIODevice::ReadOnly)) {
                printLine(QStringLiteral("%1: cannot read the captions: %2")
                              .arg(o.captionsFrom, file.errorString()));
                return 1;
            }
            // Line i of the file captions input i. A trailing \r is removed so files with CRLF
            // endings work. Missing lines give an empty text, and each text is trimmed.
            texts = QString::fromUtf8(file.readAll()).split(u'\n');
            for (QString &text : texts)
                if (text.endsWith(u'\r'))
                    text.chop(1);
        }
        for (qsizetype i = 0; i < job.inputs.size(); ++i)
            job.captions.push_back(captionText(o.caption.kind, std::size_t(i), job.inputs[i],
                                               i < texts.size() ? texts[i].trimmed() : QString()));
    }

    StreamMergeResult result;
    {
        // Wiped before any message is printed.
        ProgressDisplay display;
        NoProgress quiet;
        HeaderProgress headers(display, job.inputs.size());
        bool merging = false;
        // The first merging callback starts a new phase, so the merging line's time counts from
        // the end of header reading.
        const auto rows = [&](const MergeProgress &p) {
            if (!merging) {
                merging = true;
                display.startPhase();
            }
            // The counts shown are pictures, while the fraction comes from rows, which moves more
            // smoothly.
            display.show(QStringLiteral("merging"), p.picturesDone, p.pictureCount,
                         double(p.rowsDone) / double(p.rowsTotal));
        };
        // Progress is shown only when standard error is a terminal and --quiet is absent;
        // otherwise the merge gets NoProgress and no row callback.
        const bool shown = ::isatty(STDERR_FILENO) != 0 && !o.quiet;
        result = streamMerge(job, shown ? static_cast<ProgressReporter &>(headers) : quiet,
                             shown ? std::function<void(const MergeProgress &)>(rows) : nullptr);
    }
    // These lists are printed after the progress block has ended, so its line is already wiped.
    if (o.verbose && job.colourManaged)
        listColour(job, result);
    if (o.verbose && job.stitch)
        listStitches(job, result);

    switch (result.status) {
    case StreamMergeResult::Status::Written:
        return 0;
    case StreamMergeResult::Status::LoadFailed:
        printLine(
            QStringLiteral("%1: cannot load the picture: %2").arg(result.path, result.reason));
        return 1;
    case StreamMergeResult::Status::TooLarge:
        printLine(QStringLiteral("%1: the merged picture, %2 x %3 pixels, is %4")
                      .arg(result.path)
                      .arg(result.width)
                      .arg(result.height)
                      .arg(result.reason));
        return 1;
    case StreamMergeResult::Status::Empty:
        printLine(QStringLiteral("%1: the merged picture, %2 x %3 pixels, is empty: every "
                                 "picture is scaled to nothing")
                      .arg(result.path)
                      .arg(result.width)
                      .arg(result.height));
        return 1;
    case StreamMergeResult::Status::WriteFailed:
        printLine(
            QStringLiteral("%1: cannot write the picture: %2").arg(result.path, result.reason));
        return 1;
    case StreamMergeResult::Status::BadEdit:
        printLine(QStringLiteral("%1: %2").arg(result.path, result.reason));
        // A bad edit from the command line is a usage error (2). One from a project is a failure
        // (1).
        return o.project.isEmpty() ? 2 : 1;
    }
    // Reached only for a status value outside the cases above.
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Captions need Qt's text engine and so a windowing platform: the offscreen one. A run
    // without captions starts no more of Qt than it needs; a project may ask for them.
    bool captions = false;
    // This compares the first 9 characters, the full length of both words, so any option that
    // begins with either word also selects the GUI platform. Raw argv is scanned because the
    // application object does not exist yet.
    for (int i = 1; i < argc; ++i)
        captions = captions || std::strncmp(argv[i], "--caption", 9) == 0 ||
                   std::strncmp(argv[i], "--project", 9) == 0;
    std::unique_ptr<QCoreApplication> app;
    if (captions) {
        // The handler is installed before the application is constructed, so Qt's own start-up
        // notes pass through it. The previous handler is kept so that other messages can be
        // forwarded.
        g_qtMessages = qInstallMessageHandler(quietPlatformNotes);
        // The platform must be chosen through the environment before QGuiApplication is
        // constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Static, so the painter handed to setCaptionRasterizer outlives every use. It is registered
    // only when captions may be needed.
    static const CaptionPainter painter;
    if (captions)
        setCaptionRasterizer(&painter);
    const auto parsed = parseMergeArguments(QCoreApplication::arguments().mid(1));
    // Argument errors end with exit code 2 and a pointer to --help, before anything is read.
    if (!parsed.error.isEmpty()) {
        printLine(parsed.error + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(mergeUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    return run(parsed.options);
}
