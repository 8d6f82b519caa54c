// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "cli/editrequest.h"
#include "compose/captions.h"
#include "compose/mergelayout.h"
#include "compose/saving.h"
#include "compose/sheetstitches.h"
#include "core/settings.h"
#include "imaging/pictureinfo.h"

class ProgressReporter;

struct StreamMergeJob
{
    QStringList inputs;
    MergeDirection direction = MergeDirection::Horizontal;
    std::optional<std::int32_t> size; // else the smallest height (width), as the desktop's View
    std::int32_t gap = 0;
    std::uint32_t color = 0xFFFFFF; // 0x00BBGGRR
    SheetLayout layout;
    bool smooth = false;                 // scaled pictures averaged or interpolated, not sampled
    std::uint32_t frameColor = 0x000000; // 0x00BBGGRR
    std::int32_t radius = 0;             // rounded corners of each framed picture
    CaptionStyle caption;
    std::vector<QString> captions;  // each input's caption text, when caption asks for them
    std::vector<EditRequest> edits; // each input's edits, in input order; missing: none
    QString output;
    SaveFormatCode format = NoSaveFormat;
    SaveParameters parameters;
    // Threads that decode, and threads that compress for the writer (PNG, and JPEG sheets past
    // a bitmap's size): each that many; 0: one per core (at least two decoders). The file's
    // bytes do not depend on it.
    int threads = 0;
    // Embedded colour profiles honoured and the resolution written (dpi when the pictures
    // disagree), as the desktop program does with its option on.
    bool colourManaged = false;
    std::int32_t dpi = Settings{}.dpi;
    // Screenshots taken while scrolling are stitched, as the desktop program does with its
    // option on.
    bool stitch = false;
};

struct StreamMergeResult
{
    enum class Status
    {
        Written,
        LoadFailed,  // path: the first input, in list order, that cannot be loaded
        TooLarge,    // the merged picture is too large for the output's format; reason says why
        Empty,       // every picture scaled to nothing: no pixels to write
        WriteFailed, // path: the output
        BadEdit      // path: the input whose crop does not fit it; reason says why
    };
    Status status = Status::Written;
    QString path;
    QString reason;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // With colour management: what each input's headers say, in input order (as far as they
    // were read), and what the output states.
    std::vector<imaging::PictureInfo> infos{};
    imaging::PictureInfo sheetInfo{};
    // With stitching: what was found, for --verbose.
    SheetStitches stitches{};
};

// How far a merge has got: the sheet's rows written, and the pictures whose rows all are.
struct MergeProgress
{
    std::int64_t rowsDone = 0;
    std::int64_t rowsTotal = 0;
    std::int64_t picturesDone = 0;
    std::int64_t pictureCount = 0;
};

// Merges like the desktop program, with the same pixels and the same writers, but in strips:
// every input's headers are read first for the sheet plan, then the band renderer draws the
// sheet a few rows at a time on worker threads, each picture opened when its first row is
// drawn and closed after its last, and JPEG and PNG are encoded as the strips come. Memory and
// open files depend on the pictures of the rows under way, not on the sheet or the number of
// inputs (plain JPEG inputs stream; others are decoded whole while their rows are drawn). The
// output appears only when complete. `opened` steps once per input whose headers are read.
StreamMergeResult streamMerge(const StreamMergeJob &job, ProgressReporter &opened,
                              const std::function<void(const MergeProgress &)> &progress = {});

// Why a sheet of width x height cannot be written as format by quiltora-merge ("too large for
// GIF, ..."), or an empty text when it can.
QString sheetTooLargeReason(SaveFormatCode format, std::int64_t width, std::int64_t height);
