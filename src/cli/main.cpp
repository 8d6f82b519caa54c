// SPDX-License-Identifier: MIT
// quiltora-merge: the desktop program's list rules, composition and writers for scripts.
#include <cstdio>

#include <QCoreApplication>

#include <unistd.h>

#include "cli/mergeargs.h"
#include "compose/mergecomposer.h"
#include "compose/saving.h"
#include "core/progress.h"
#include "workspace/picturelist.h"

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
    ~TerminalProgress() override
    {
        if (m_done > 0)
            std::fputs("\r\033[K", stderr);
    }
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
    const int count = static_cast<int>(o.inputs.size());

    TPictureList list;
    {
        NoProgress quiet;
        TerminalProgress shown("loading", count);
        const auto loaded = list.AddFiles(
            o.inputs, nullptr, terminal ? static_cast<ProgressReporter &>(shown) : quiet);
        if (!loaded.added) {
            printLine(QStringLiteral("%1: cannot load the picture: %2")
                          .arg(loaded.failedPath, loaded.reason));
            return 1;
        }
    }

    const MergeParams params{o.direction, o.size.value_or(list.TargetSizeFor(o.direction)), o.gap,
                             o.color};
    MergeComposer composer;
    {
        NoProgress quiet;
        TerminalProgress shown("merging", count);
        if (composer.ComposeMerged(list, params,
                                   terminal ? static_cast<ProgressReporter &>(shown) : quiet) ==
            MergeComposer::Status::AllocationFailed) {
            printLine(
                QStringLiteral("%1: the merged picture is too large to allocate").arg(o.output));
            return 1;
        }
    }
    list.Clear(); // the sources are drawn; give their memory to the writer

    SaveParameters parameters;
    parameters.JPG_Quality = static_cast<std::uint8_t>(o.quality);
    parameters.PNG_Level = static_cast<std::uint8_t>(o.level);
    const auto saved = WritePictureFile(composer.result(), o.output, o.format, parameters);
    if (!saved) {
        printLine(QStringLiteral("%1: cannot write the picture: %2").arg(o.output, saved.reason));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto parsed = ParseMergeArguments(QCoreApplication::arguments().mid(1));
    if (!parsed.error.isEmpty()) {
        printLine(parsed.error + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(MergeUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    return run(parsed.options);
}
