// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "compose/mergelayout.h"
#include "compose/saving.h"
#include "core/settings.h"

class ProgressReporter;

struct StreamMergeJob
{
    QStringList inputs;
    MergeDirection direction = MergeDirection::Horizontal;
    std::optional<std::int32_t> size; // else the smallest height (width), as the desktop's View
    std::int32_t gap = 0;
    std::uint32_t color = 0xFFFFFF; // 0x00BBGGRR
    SheetLayout layout;
    bool smooth = false;            // scaled pictures averaged or interpolated, not sampled
    QString output;
    SaveFormatCode format = NoSaveFormat;
    SaveParameters parameters;
    int decodeThreads = 2;
};

struct StreamMergeResult
{
    enum class Status
    {
        Written,
        LoadFailed, // path: the first input, in list order, that cannot be loaded
        TooLarge,   // the merged picture cannot be addressed or allocated
        Empty,      // every picture scaled to nothing: no pixels to write
        WriteFailed // path: the output
    };
    Status status = Status::Written;
    QString path;
    QString reason;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Merges like the desktop program, with the same pixels and the same writers, but in strips:
// every input's size is read first, then the result is composed and encoded a few rows at a
// time as the inputs are decoded row by row on worker threads, so memory stays near a few
// rows of each picture (plain JPEG inputs; other inputs are decoded whole). The output appears
// only when complete. In a sheet of several lines only the pictures of the lines under way
// are being decoded. `opened` steps once per input opened; `rows` reports rows written.
StreamMergeResult
streamMerge(const StreamMergeJob &job, ProgressReporter &opened,
            const std::function<void(std::int64_t done, std::int64_t total)> &rows = {});
