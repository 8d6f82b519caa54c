// SPDX-License-Identifier: MIT
#include "compose/sheetstitches.h"

#include <algorithm>

// Each seam counts once: a chain longer than two is searched again and only that search enters
// runs, while the pairs kept between chains have seams that did not stitch and add nothing.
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
    // Stops at the shorter of kept and lines; a picture of 800 lines keeping [120, 800) adds 120.
    for (std::size_t i = 0; i < kept.size() && i < lines.size(); ++i)
        removed += lines[i] - (kept[i].end - kept[i].begin);
    return removed;
}

std::vector<std::pair<std::size_t, std::size_t>> stitchRuns(std::span<const std::int32_t> lengths,
                                                            std::int32_t perLine)
{
    const std::size_t count = lengths.size();
    // perLine 0 or less makes the whole list one line; the max with 1 keeps the modulo below
    // defined for an empty list.
    const std::size_t lineSize =
        perLine > 0 ? std::size_t(perLine) : std::max<std::size_t>(count, 1);
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        // A run stops at a line boundary, a change of length or a zero length: lengths {500, 500,
        // 500, 300, 300} with perLine 2 give only (0, 2), since picture 2 starts a new line and
        // the boundary at 4 splits pictures 3 and 4.
        while (end < count && end % lineSize != 0 && lengths[first] > 0 &&
               lengths[end] == lengths[first])
            ++end;
        if (end - first > 1)
            runs.emplace_back(first, end);
        first = end;
    }
    return runs;
}

SheetStitches findSheetStitches(std::span<const imaging::Bitmap *const> pictures,
                                MergeDirection direction, std::int32_t perLine)
{
    SheetStitches stitches;
    const std::size_t count = pictures.size();
    const bool stacked = direction == MergeDirection::Vertical;
    std::vector<std::int32_t> lengths(count, 0);
    stitches.kept.resize(count);
    stitches.lines.resize(count, 0);
    stitches.joined.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (const imaging::Bitmap *p = pictures[i]; p && !p->isNull()) {
            lengths[i] = stacked ? p->width() : p->height();
            stitches.lines[i] = stacked ? p->height() : p->width();
        }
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
    // seams[k - 1] lies between pictures k - 1 and k of the run, so a stitched seam marks picture
    // k joined; the size checks skip entries a shorter result lacks.
    const auto apply = [&stitches](StitchedRun run) {
        for (std::size_t k = 0; k < run.count; ++k) {
            if (k < run.result.kept.size())
                stitches.kept[run.first + k] = run.result.kept[k];
            if (k > 0 && k - 1 < run.result.seams.size() && run.result.seams[k - 1].stitched())
                stitches.joined[run.first + k] = 1;
        }
        stitches.runs.push_back(std::move(run));
    };
    for (const auto &[first, end] : stitchRuns(lengths, perLine)) {
        // Bars are what every picture of a series shares, so a picture that is not part of it
        // (a photo after the screenshots) would hide them: neighbours are paired first, and
        // each chain of more than two pictures is searched again as one series.
        std::vector<StitchedRun> pairs;
        // pairs[j] covers pictures first + j and first + j + 1.
        for (std::size_t i = first; i + 1 < end; ++i)
            pairs.push_back(search(i, i + 2));
        std::size_t chainStart = first;
        for (std::size_t i = first; i < end; ++i) {
            // Testing the last picture first keeps pairs[i - first] in range.
            const bool chainEnds =
                i + 1 == end || !pairs[i - first].result.seams.front().stitched();
            if (!chainEnds)
                continue;
            // A chain of two reuses its pair search, a longer one is searched whole, a lone
            // picture applies nothing: if in run [0, 4) seams 0-1 and 1-2 stitch but 2-3 does not,
            // search(0, 3) is applied at i = 2 and pair (2, 3) kept for reports.
            if (i - chainStart == 1)
                apply(std::move(pairs[chainStart - first]));
            else if (i > chainStart)
                apply(search(chainStart, i + 1));
            if (i + 1 < end)
                stitches.runs.push_back(std::move(pairs[i - first])); // for reports: joined whole
            chainStart = i + 1;
        }
    }
    // Orders runs by first picture; being stable, runs with the same first keep the order they
    // were pushed in.
    std::stable_sort(stitches.runs.begin(), stitches.runs.end(),
                     [](const StitchedRun &a, const StitchedRun &b) { return a.first < b.first; });
    return stitches;
}
