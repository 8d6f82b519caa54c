// SPDX-License-Identifier: MIT
#include "imaging/stitchsearch.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUILTORA_STITCH_SSE2 1
#endif

namespace imaging {

namespace {

// Parts a line is cut into for its fingerprint and for the bar rule.
constexpr int kParts = 16;

int partCount(std::int32_t length)
{
    return int(std::min<std::int32_t>(kParts, length));
}

std::int32_t partBegin(int part, int parts, std::int32_t length)
{
    return std::int32_t(std::int64_t(part) * length / parts);
}

inline int farApart(Pixel a, Pixel b, int tolerance)
{
    const int red = int((a >> 16) & 0xFFu) - int((b >> 16) & 0xFFu);
    const int green = int((a >> 8) & 0xFFu) - int((b >> 8) & 0xFFu);
    const int blue = int(a & 0xFFu) - int(b & 0xFFu);
    return int(std::abs(red) > tolerance) | int(std::abs(green) > tolerance) |
           int(std::abs(blue) > tolerance);
}

// Pixels of two runs of count pixels, step apart, that differ by more than the tolerance in
// a channel.
std::int32_t countDiffering(const Pixel *a, const Pixel *b, std::int64_t step, std::int32_t count,
                            int tolerance)
{
    std::int32_t differing = 0;
    std::int32_t i = 0;
    if (step == 1) {
#ifdef QUILTORA_STITCH_SSE2
        // Four pixels at once: per byte |a - b| by two saturating subtractions, the part
        // beyond the tolerance by a third; a pixel is the same when none of its bytes is left.
        const __m128i limit = _mm_set1_epi8(char(std::min(tolerance, 255)));
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF); // alpha never counts
        const __m128i zero = _mm_setzero_si128();
        __m128i same = zero; // per lane, minus the pixels found the same
        for (; i + 4 <= count; i += 4) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
            const __m128i distance =
                _mm_and_si128(_mm_or_si128(_mm_subs_epu8(x, y), _mm_subs_epu8(y, x)), colour);
            same = _mm_add_epi32(same, _mm_cmpeq_epi32(_mm_subs_epu8(distance, limit), zero));
        }
        alignas(16) std::int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), same);
        differing = i + lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
        for (; i < count; ++i)
            differing += farApart(a[i], b[i], tolerance);
    } else {
        for (; i < count; ++i)
            differing += farApart(a[i * step], b[i * step], tolerance);
    }
    return differing;
}

// Per line, the mean channel sum (red + green + blue, 0..765) of each part.
struct Fingerprints
{
    int parts = 0;
    std::vector<std::uint16_t> means; // parts per line

    const std::uint16_t *of(std::int32_t line) const
    {
        return means.data() + std::size_t(line) * parts;
    }
    // The parts' means lie within 2 of each other: the line is one colour, or as good as.
    bool plain(std::int32_t line) const
    {
        const auto [low, high] = std::minmax_element(of(line), of(line) + parts);
        return *high - *low <= 2;
    }
};

// Sum of red + green + blue over count pixels, step apart.
std::uint64_t channelSum(const Pixel *pixels, std::int64_t step, std::int32_t count)
{
    std::uint64_t total = 0;
    std::int32_t i = 0;
    if (step == 1) {
#ifdef QUILTORA_STITCH_SSE2
        // Four pixels at once: the sum of absolute differences from zero adds the bytes.
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        const __m128i zero = _mm_setzero_si128();
        __m128i sums = zero;
        for (; i + 4 <= count; i += 4) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + i));
            sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(x, colour), zero));
        }
        alignas(16) std::uint64_t halves[2];
        _mm_store_si128(reinterpret_cast<__m128i *>(halves), sums);
        total = halves[0] + halves[1];
#endif
    }
    for (; i < count; ++i) {
        const Pixel p = pixels[i * step];
        total += (p & 0xFFu) + ((p >> 8) & 0xFFu) + ((p >> 16) & 0xFFu);
    }
    return total;
}

Fingerprints fingerprint(const LineView &view)
{
    Fingerprints prints;
    prints.parts = partCount(view.length());
    prints.means.resize(std::size_t(view.count()) * std::size_t(prints.parts));
    if (view.pixelStep() == 1 || view.lineStep() != 1) {
        for (std::int32_t line = 0; line < view.count(); ++line) {
            std::uint16_t *means = prints.means.data() + std::size_t(line) * prints.parts;
            const Pixel *pixels = view.line(line);
            for (int part = 0; part < prints.parts; ++part) {
                const std::int32_t begin = partBegin(part, prints.parts, view.length());
                const std::int32_t count = partBegin(part + 1, prints.parts, view.length()) - begin;
                const std::uint64_t sum =
                    channelSum(pixels + begin * view.pixelStep(), view.pixelStep(), count);
                means[part] = std::uint16_t(sum / std::uint64_t(count));
            }
        }
        return prints;
    }
    // Columns: the bitmap is read row by row in memory order, each pixel added to its
    // column's sum for the part the row falls in.
    std::vector<std::uint64_t> sums(std::size_t(view.count()));
    for (int part = 0; part < prints.parts; ++part) {
        const std::int32_t begin = partBegin(part, prints.parts, view.length());
        const std::int32_t end = partBegin(part + 1, prints.parts, view.length());
        std::fill(sums.begin(), sums.end(), 0);
        for (std::int32_t position = begin; position < end; ++position) {
            const Pixel *pixels = view.line(0) + position * view.pixelStep();
            for (std::int32_t line = 0; line < view.count(); ++line) {
                const Pixel p = pixels[line];
                sums[std::size_t(line)] += (p & 0xFFu) + ((p >> 8) & 0xFFu) + ((p >> 16) & 0xFFu);
            }
        }
        for (std::int32_t line = 0; line < view.count(); ++line)
            prints.means[std::size_t(line) * prints.parts + std::size_t(part)] =
                std::uint16_t(sums[std::size_t(line)] / std::uint64_t(end - begin));
    }
    return prints;
}

// How two lines' fingerprints compare, part by part, each leaving out its one most different
// part: a scroll indicator that moved, or a cursor, sits in one part of the lines it crosses.
enum class LineFit
{
    Close,    // every other part within the tolerance
    Shifted,  // some beyond it, none beyond three times: JPEG moved a colour edge by a line
    Different // some beyond three times the tolerance
};

// The means of a part of some dozens of pixels carry little of JPEG's noise, so one tolerance
// on the channel-sum scale serves; where a band meets a saturated colour, though, JPEG's
// half-height colour samples fall differently when the band sits an odd number of lines lower,
// and a whole line can change colour by a little more.
LineFit compareLines(const Fingerprints &a, std::int32_t lineA, const Fingerprints &b,
                     std::int32_t lineB, int tolerance)
{
    const std::uint16_t *x = a.of(lineA);
    const std::uint16_t *y = b.of(lineB);
    int beyond = 0;
    int farBeyond = 0;
    for (int part = 0; part < a.parts; ++part) {
        const int difference = std::abs(int(x[part]) - int(y[part]));
        beyond += int(difference > tolerance);
        farBeyond += int(difference > 3 * tolerance);
    }
    if (farBeyond > 1)
        return LineFit::Different;
    return beyond > 1 ? LineFit::Shifted : LineFit::Close;
}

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
        prints.push_back(fingerprint(picture));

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
