// SPDX-License-Identifier: MIT
#include "imaging/stitchsearch.h"

#include <algorithm>

#include "imaging/linecompare.h"

namespace imaging {

namespace {

using detail::compareLines;
using detail::countDiffering;
using detail::Fingerprints;
using detail::LineFit;
using detail::partBegin;
using detail::partCount;

// The bar rule (see the header): at most a quarter of the parts may hold more than an eighth
// of differing pixels.
bool sameBarLine(const LineView &a, std::int32_t lineA, const LineView &b, std::int32_t lineB,
                 int tolerance)
{
    const std::int32_t length = a.length();
    const int parts = partCount(length);
    const int allowed = parts / 4;
    int differingParts = 0;
    for (int part = 0; part < parts; ++part) {
        const std::int32_t begin = partBegin(part, parts, length);
        const std::int32_t end = partBegin(part + 1, parts, length);
        const std::int32_t differing = countDiffering(a.line(lineA) + begin * a.pixelStep(),
                                                      b.line(lineB) + begin * b.pixelStep(),
                                                      a.pixelStep(), end - begin, tolerance);
        if (std::int64_t(differing) * 8 > end - begin && ++differingParts > allowed)
            return false;
    }
    return true;
}

struct Bars
{
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

Bars findBars(const std::vector<LineView> &pictures, int overlapTolerance)
{
    // A bar sits at the same place in every picture, so it differs only where something in it
    // changed or where JPEG smeared the scrolled content next to its edge into it (a thin
    // border line can move by more than the overlap's tolerance): twice that is allowed.
    const int tolerance = 2 * overlapTolerance;
    std::int32_t shortest = pictures.front().count();
    for (const LineView &picture : pictures)
        shortest = std::min(shortest, picture.count());
    const std::int32_t longest = shortest / 3;
    const LineView &first = pictures.front();
    Bars bars;
    const auto sameEverywhere = [&](bool fromEnd, std::int32_t offset) {
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            const LineView &other = pictures[i];
            const std::int32_t lineFirst = fromEnd ? first.count() - 1 - offset : offset;
            const std::int32_t lineOther = fromEnd ? other.count() - 1 - offset : offset;
            if (!sameBarLine(first, lineFirst, other, lineOther, tolerance))
                return false;
        }
        return true;
    };
    while (bars.top < longest && sameEverywhere(false, bars.top))
        ++bars.top;
    while (bars.bottom < longest && sameEverywhere(true, bars.bottom))
        ++bars.bottom;
    return bars;
}

// Which lines of a band of count lines are compared: all but those next to a bar. JPEG mixes
// the colours of neighbouring lines, so the line beside a bar carries some of the bar, and
// more of it in a picture whose bar meets other content.
struct Guard
{
    std::int32_t top = 0;    // lines after the later picture's top bar
    std::int32_t bottom = 0; // lines before the earlier picture's bottom bar

    std::int32_t end(std::int32_t count) const { return std::max(top, count - bottom); }
};

constexpr std::int32_t kGuardLines = 2;

// Fingerprint comparisons allowed per line of the two pictures before a seam is given up
// as one that fits nearly everywhere. Screenshots of text or photos take one to three.
constexpr std::int64_t kComparisonsPerLine = 64;

// Band of count lines from lineA of a and from lineB of b: at most one pixel in outlierShare
// beyond the tolerance.
bool bandMatches(const LineView &a, std::int32_t lineA, const LineView &b, std::int32_t lineB,
                 std::int32_t count, Guard guard, const StitchOptions &options)
{
    const std::int64_t allowed = std::int64_t(count) * a.length() / options.outlierShare;
    std::int64_t differing = 0;
    if (a.pixelStep() == 1 || a.lineStep() != 1) {
        for (std::int32_t i = guard.top; i < guard.end(count); ++i) {
            differing += countDiffering(a.line(lineA + i), b.line(lineB + i), a.pixelStep(),
                                        a.length(), options.pixelTolerance);
            if (differing > allowed)
                return false;
        }
        return true;
    }
    // Columns: the band is read one row at a time, its lines side by side.
    const std::int32_t lines = guard.end(count) - guard.top;
    for (std::int32_t position = 0; position < a.length(); ++position) {
        differing += countDiffering(a.line(lineA + guard.top) + position * a.pixelStep(),
                                    b.line(lineB + guard.top) + position * b.pixelStep(), 1, lines,
                                    options.pixelTolerance);
        if (differing > allowed)
            return false;
    }
    return true;
}

// The overlap of content lines [aBegin, aEnd) of a with content lines [bBegin, bEnd) of b.
StitchSeam findOverlap(const LineView &a, const Fingerprints &printsA, std::int32_t aBegin,
                       std::int32_t aEnd, const LineView &b, const Fingerprints &printsB,
                       std::int32_t bBegin, std::int32_t bEnd, Guard guard,
                       const StitchOptions &options)
{
    StitchSeam seam;
    const std::int32_t minOverlap = options.minOverlap;
    // At least one line of each picture stays.
    const std::int32_t largest = std::min(aEnd - aBegin, bEnd - bBegin) - 1;
    if (largest < minOverlap)
        return seam;
    const int tolerance = options.pixelTolerance;

    // Overlaps from minOverlap - 1 to largest + 1 are tried: the outer two only as neighbours.
    const std::int32_t lowest = minOverlap - 1;
    const std::int32_t highest = largest + 1;

    // Every overlap tried holds the lines of b from guard.top to lowest - guard.bottom; the
    // one of them whose parts spread most is compared first and turns most wrong overlaps
    // away at once.
    std::int32_t probe = -1;
    int probeSpread = -1;
    for (std::int32_t j = guard.top; j < lowest - guard.bottom; ++j) {
        const std::uint16_t *means = printsB.of(bBegin + j);
        const auto [low, high] = std::minmax_element(means, means + printsB.parts);
        if (int(*high) - int(*low) > probeSpread) {
            probeSpread = int(*high) - int(*low);
            probe = j;
        }
    }
    // Bands of b's content above its first line that is not one colour are featureless.
    std::int32_t firstFeature = bBegin;
    while (firstFeature < bEnd && printsB.plain(firstFeature))
        ++firstFeature;
    firstFeature -= bBegin;

    // fits[k - lowest]: the compared lines' fingerprints are close at overlap k, but for one
    // line in outlierShare whose colours JPEG moved. The probe goes first, then b's first line
    // with a feature, which turns away overlaps that would lay a blank start of b over anything
    // else; then the rest in order. Pictures that fit nearly everywhere (smooth, striped) would
    // cost the square of their length: past a budget of comparisons the seam counts as
    // featureless.
    std::vector<std::uint8_t> fits(std::size_t(highest - lowest + 1), 0);
    bool featurelessFits = false;
    std::int64_t budget = kComparisonsPerLine * std::int64_t(aEnd - aBegin + bEnd - bBegin);
    for (std::int32_t k = std::max<std::int32_t>(1, lowest); k <= highest; ++k) {
        const std::int32_t start = aEnd - k;
        // Once one featureless band fits, the others tell nothing new; only the last of them
        // is needed, as the neighbour of the first band with a feature.
        if (k < firstFeature && featurelessFits)
            continue;
        const auto compared = [&](std::int32_t j) { return j >= guard.top && j < guard.end(k); };
        const std::int32_t allowed = k / options.outlierShare;
        std::int32_t failed = 0;
        const auto fails = [&](std::int32_t j) {
            switch (compareLines(printsA, start + j, printsB, bBegin + j, tolerance)) {
            case LineFit::Close:
                return false;
            case LineFit::Shifted:
                return ++failed > allowed;
            case LineFit::Different:
                break;
            }
            failed = allowed + 1;
            return true;
        };
        if (compared(probe) && fails(probe))
            continue;
        if (compared(firstFeature) && firstFeature != probe && fails(firstFeature))
            continue;
        std::int32_t j = guard.top;
        for (; j < guard.end(k) && failed <= allowed; ++j) {
            if (j != probe && j != firstFeature)
                fails(j);
        }
        budget -= j - guard.top;
        if (budget < 0) {
            seam.kind = SeamKind::Uniform;
            return seam;
        }
        const bool close = failed <= allowed;
        fits[std::size_t(k - lowest)] = close ? 1 : 0;
        if (close && k <= firstFeature)
            featurelessFits = true;
    }

    // A band proves where the pictures meet only if it stops fitting when moved by one line:
    // a blank band, or a smooth one, still fits and could be cut anywhere.
    std::vector<std::int32_t> candidates;
    bool looseFits = featurelessFits;
    for (std::int32_t k = minOverlap; k <= largest; ++k) {
        if (!fits[std::size_t(k - lowest)])
            continue;
        if (k <= firstFeature || fits[std::size_t(k - 1 - lowest)] ||
            fits[std::size_t(k + 1 - lowest)]) {
            looseFits = true;
            continue;
        }
        candidates.push_back(k);
    }

    // The pixels decide: the smallest band that holds, then whether another does, the largest
    // first since that one is reported.
    const auto holds = [&](std::int32_t k) {
        return bandMatches(a, aEnd - k, b, bBegin, k, guard, options);
    };
    const auto smallest = std::find_if(candidates.begin(), candidates.end(), holds);
    if (smallest == candidates.end()) {
        seam.kind = looseFits ? SeamKind::Uniform : SeamKind::NoMatch;
        return seam;
    }
    seam.overlap = *smallest;
    seam.largestFit = *smallest;
    for (auto k = candidates.rbegin(); k.base() - 1 != smallest; ++k) {
        if (holds(*k)) {
            seam.largestFit = *k;
            break;
        }
    }
    seam.kind = seam.largestFit == seam.overlap ? SeamKind::Stitched : SeamKind::StitchedSmallest;
    return seam;
}

} // namespace

StitchResult findStitches(const std::vector<LineView> &pictures, const StitchOptions &given)
{
    StitchOptions options = given;
    options.pixelTolerance = std::clamp(options.pixelTolerance, 0, 255);
    options.outlierShare = std::max(1, options.outlierShare);
    options.minOverlap = std::max<std::int32_t>(1, options.minOverlap);
    StitchResult result;
    for (const LineView &picture : pictures)
        result.kept.push_back({0, picture.count()});
    if (pictures.size() < 2)
        return result;
    result.seams.resize(pictures.size() - 1);
    for (const LineView &picture : pictures) {
        if (picture.length() != pictures.front().length() || picture.length() <= 0 ||
            picture.count() <= 0) {
            for (StitchSeam &seam : result.seams)
                seam.kind = SeamKind::LengthsDiffer;
            return result;
        }
    }

    const Bars bars = findBars(pictures, options.pixelTolerance);
    result.topBar = bars.top;
    result.bottomBar = bars.bottom;

    std::vector<Fingerprints> prints;
    prints.reserve(pictures.size());
    for (const LineView &picture : pictures)
        prints.push_back(detail::fingerprint(picture));

    for (std::size_t i = 0; i + 1 < pictures.size(); ++i) {
        const LineView &a = pictures[i];
        const LineView &b = pictures[i + 1];
        StitchSeam &seam = result.seams[i];
        const Guard guard{bars.top > 0 ? kGuardLines : 0, bars.bottom > 0 ? kGuardLines : 0};
        seam = findOverlap(a, prints[i], bars.top, a.count() - bars.bottom, b, prints[i + 1],
                           bars.top, b.count() - bars.bottom, guard, options);
        if (seam.stitched()) {
            result.kept[i].end = a.count() - bars.bottom;
            result.kept[i + 1].begin = bars.top + seam.overlap;
        }
    }
    return result;
}

StitchResult findStitches(const std::vector<const Bitmap *> &pictures, LineDirection direction,
                          const StitchOptions &options)
{
    std::vector<LineView> views;
    views.reserve(pictures.size());
    for (const Bitmap *picture : pictures)
        views.emplace_back(*picture, direction);
    return findStitches(views, options);
}

} // namespace imaging
