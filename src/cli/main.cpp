// SPDX-License-Identifier: MIT
// quiltora-merge: the desktop program's list rules, composition and writers for scripts.
#include <cstdio>

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

#include "cli/mergeargs.h"
#include "cli/stripmerge.h"
#include "core/progress.h"

namespace {

void printLine(const QString &text)
{
    std::fprintf(stderr, "quiltora-merge: %s\n", text.toLocal8Bit().constData());
}

// "loading 3/8" on one line of a terminal, rewritten at every step.
class TerminalProgress : public ProgressReporter
{
public:
    TerminalProgress(const char *what, int total) : m_what(what), m_total(total) {}
    void step() override
    {
        ++m_done;
        std::fprintf(stderr, "\r%s %d/%d", m_what, m_done, m_total);
        std::fflush(stderr);
    }

private:
    const char *m_what;
    int m_total;
    int m_done = 0;
};

int run(const MergeOptions &o)
{
    const bool terminal = ::isatty(STDERR_FILENO) != 0;

    StreamMergeJob job;
    job.inputs = o.inputs;
    job.direction = o.direction;
    job.size = o.size;
    job.gap = o.gap;
    job.color = o.color;
    job.layout = o.layout;
    job.smooth = o.smooth;
    job.output = o.output;
    job.format = o.format;
    job.parameters.jpegQuality = static_cast<std::uint8_t>(o.quality);
    job.parameters.pngLevel = static_cast<std::uint8_t>(o.level);
    if (o.qualityGiven)
        job.parameters.webpQuality = static_cast<std::uint8_t>(o.quality);
    job.parameters.webpLossless = o.lossless ? 1 : 0;

    NoProgress quiet;
    TerminalProgress shown("opening", static_cast<int>(o.inputs.size()));
    int lastPercent = -1;
    const auto rows = [&](std::int64_t done, std::int64_t total) {
        const int percent = static_cast<int>(done * 100 / total);
        if (percent != lastPercent) {
            lastPercent = percent;
            std::fprintf(stderr, "\rmerging %d%%", percent);
            std::fflush(stderr);
        }
    };
    const auto result =
        streamMerge(job, terminal ? static_cast<ProgressReporter &>(shown) : quiet,
                    terminal ? std::function<void(std::int64_t, std::int64_t)>(rows) : nullptr);
    if (terminal)
        std::fputs("\r\033[K", stderr);

    switch (result.status) {
    case StreamMergeResult::Status::Written:
        return 0;
    case StreamMergeResult::Status::LoadFailed:
        printLine(
            QStringLiteral("%1: cannot load the picture: %2").arg(result.path, result.reason));
        return 1;
    case StreamMergeResult::Status::TooLarge:
        printLine(QStringLiteral("%1: the merged picture, %2 x %3 pixels, is too large")
                      .arg(result.path)
                      .arg(result.width)
                      .arg(result.height));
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
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Side by side, every input is read at once: allow as many open files as the system lets us.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QCoreApplication app(argc, argv);
    const auto parsed = parseMergeArguments(QCoreApplication::arguments().mid(1));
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
