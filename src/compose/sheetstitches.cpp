// SPDX-License-Identifier: MIT
#include "compose/sheetstitches.h"

#include <algorithm>

int SheetStitches::seamsStitched() const
{
    int seams = 0;
    for (const StitchedRun &run : runs)
        for (const imaging::StitchSeam &seam : run.result.seams)
            seams += seam.stitched() ? 1 : 0;
    return seams;
}

std::int64_t SheetStitches::linesRemoved() const
{
    std::int64_t removed = 0;
    for (std::size_t i = 0; i < kept.size() && i < lines.size(); ++i)
        removed += lines[i] - (kept[i].end - kept[i].begin);
    return removed;
}

SheetStitches findSheetStitches(std::span<const imaging::Bitmap *const> pictures,
                                MergeDirection direction, std::int32_t perLine)
{
    SheetStitches stitches;
    const std::size_t count = pictures.size();
    const bool stacked = direction == MergeDirection::Vertical;
    const auto lineLength = [&](std::size_t i) -> std::int32_t {
        const imaging::Bitmap *p = pictures[i];
        if (!p || p->isNull())
            return 0;
        return stacked ? p->width() : p->height();
    };
    const std::size_t lineSize =
        perLine > 0 ? std::size_t(perLine) : std::max<std::size_t>(count, 1);
    stitches.kept.resize(count);
    stitches.lines.resize(count);
    stitches.joined.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const imaging::Bitmap *p = pictures[i];
        stitches.lines[i] = !p || p->isNull() ? 0 : (stacked ? p->height() : p->width());
        stitches.kept[i] = {0, stitches.lines[i]};
    }
    const auto lineDirection =
        stacked ? imaging::LineDirection::Rows : imaging::LineDirection::Columns;
    const auto search = [&](std::size_t first, std::size_t end) {
        StitchedRun run{first, end - first, {}};
        const std::vector<const imaging::Bitmap *> series(pictures.begin() + std::ptrdiff_t(first),
                                                          pictures.begin() + std::ptrdiff_t(end));
        run.result = imaging::findStitches(series, lineDirection);
        return run;
    };
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        const std::int32_t length = lineLength(first);
        while (end < count && end % lineSize != 0 && length > 0 && lineLength(end) == length)
            ++end;
        // Bars are what every picture of a series shares, so a picture that is not part of it
        // (a photo after the screenshots) would hide them: neighbours are paired first, and
        // each chain of pairs that stitch is searched again as one series.
        std::vector<std::pair<std::size_t, std::size_t>> chains;
        if (end - first > 2) {
            std::size_t chainStart = first;
            for (std::size_t i = first; i + 1 < end; ++i) {
                StitchedRun pair = search(i, i + 2);
                if (!pair.result.seams.front().stitched()) {
                    chains.emplace_back(chainStart, i + 1);
                    chainStart = i + 1;
                    // Kept for reports: why these two were joined whole.
                    stitches.runs.push_back(std::move(pair));
                }
            }
            chains.emplace_back(chainStart, end);
        } else if (end - first == 2) {
            chains.emplace_back(first, end);
        }
        for (const auto &[from, to] : chains) {
            if (to - from < 2)
                continue;
            StitchedRun run = search(from, to);
            for (std::size_t k = 0; k < run.count; ++k) {
                if (k < run.result.kept.size())
                    stitches.kept[from + k] = run.result.kept[k];
                if (k > 0 && k - 1 < run.result.seams.size() && run.result.seams[k - 1].stitched())
                    stitches.joined[from + k] = 1;
            }
            stitches.runs.push_back(std::move(run));
        }
        first = end;
    }
    std::stable_sort(stitches.runs.begin(), stitches.runs.end(),
                     [](const StitchedRun &a, const StitchedRun &b) { return a.first < b.first; });
    return stitches;
}
