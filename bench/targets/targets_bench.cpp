// SPDX-License-Identifier: MIT
// The program's side of bench/targets/run.py: each command does one step the way the programs
// do it and prints its wall time in seconds (set-up such as decoding the input is not timed).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "cli/stripmerge.h"
#include "compose/mergecomposer.h"
#include "compose/saving.h"
#include "core/progress.h"
#include "imaging/decode.h"
#include "model/picturelist.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident memory of this process in bytes.
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    return 0;
}

int usage()
{
    std::fputs("usage: targets_bench open FILE...\n"
               "       targets_bench view FILE...\n"
               "       targets_bench compose-stream OUT FILE...\n"
               "       targets_bench save gif|jpeg|bmp|png SETTING IN.bmp OUT\n",
               stderr);
    return 2;
}

bool load(PictureList &list, const QStringList &files)
{
    NoProgress quiet;
    const AddFilesResult added = list.addFiles(files, nullptr, quiet);
    if (!added.added)
        std::fprintf(stderr, "failed: %s\n", added.reason.toLocal8Bit().constData());
    return added.added;
}

// The main window's list load; then the memory the list holds against the decoded pixels.
int open(const QStringList &files)
{
    const double before = residentBytes();
    PictureList list;
    const auto start = Clock::now();
    if (!load(list, files))
        return 1;
    const double seconds = since(start);
    double pixels = 0;
    for (const auto &entry : list.entries())
        pixels += double(entry.picture.width()) * entry.picture.height() * 4;
    std::printf("%.4f %.0f %.0f\n", seconds, residentBytes() - before, pixels);
    return 0;
}

// The viewer's composition of the loaded list, side by side, gap 10.
int view(const QStringList &files)
{
    PictureList list;
    if (!load(list, files))
        return 1;
    MergeComposer composer;
    NoProgress quiet;
    const auto start = Clock::now();
    const auto status = composer.composeMerged(
        list,
        {MergeDirection::Horizontal, list.targetSizeFor(MergeDirection::Horizontal), 10, 0xFFFFFF},
        quiet);
    const double seconds = since(start);
    if (status != MergeComposer::Status::Done)
        return 1;
    std::printf("%.4f\n", seconds);
    return 0;
}

// quiltora-merge's composition of the pictures side by side, gap 10, into memory.
int composeStream(const QStringList &args)
{
    StreamMergeJob job;
    job.output = args[0];
    job.inputs = args.mid(1);
    job.gap = 10;
    job.format = NoSaveFormat;
    NoProgress quiet;
    const auto start = Clock::now();
    const StreamMergeResult result = streamMerge(job, quiet);
    const double seconds = since(start);
    if (result.status != StreamMergeResult::Status::Written) {
        std::fprintf(stderr, "failed: %s\n", result.reason.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%.4f\n", seconds);
    return 0;
}

// The desktop program's save of a composed picture (here read from a BMP beforehand).
int save(const QStringList &args)
{
    const QString type = args[0];
    const int setting = args[1].toInt();
    const int code = type == u"gif"    ? SaveAsGif
                     : type == u"jpeg" ? SaveAsJpeg
                     : type == u"bmp"  ? SaveAsBmp
                                       : SaveAsPng;
    const imaging::Bitmap picture = imaging::decodeFile(QFile::encodeName(args[2]).toStdString());
    SaveParameters parameters;
    parameters.jpegQuality = std::uint8_t(setting);
    parameters.pngLevel = std::uint8_t(setting);
    const auto start = Clock::now();
    const SaveResult saved = writePictureFile(picture, args[3], code, parameters);
    const double seconds = since(start);
    if (!saved.saved) {
        std::fprintf(stderr, "failed: %s\n", saved.reason.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%.4f\n", seconds);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 2 && args[0] == u"open")
        return open(args.mid(1));
    if (args.size() >= 2 && args[0] == u"view")
        return view(args.mid(1));
    if (args.size() >= 3 && args[0] == u"compose-stream")
        return composeStream(args.mid(1));
    if (args.size() == 5 && args[0] == u"save")
        return save(args.mid(1));
    return usage();
}
