// SPDX-License-Identifier: MIT
#include "imaging/linecompare.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUILTORA_STITCH_SSE2 1
#endif

namespace imaging::detail {

int partCount(std::int32_t length)
{
    return int(std::min<std::int32_t>(kLineParts, length));
}

std::int32_t partBegin(int part, int parts, std::int32_t length)
{
    return std::int32_t(std::int64_t(part) * length / parts);
}

namespace {

inline int farApart(Pixel a, Pixel b, int tolerance)
{
    const int red = int((a >> 16) & 0xFFu) - int((b >> 16) & 0xFFu);
    const int green = int((a >> 8) & 0xFFu) - int((b >> 8) & 0xFFu);
    const int blue = int(a & 0xFFu) - int(b & 0xFFu);
    return int(std::abs(red) > tolerance) | int(std::abs(green) > tolerance) |
           int(std::abs(blue) > tolerance);
}

} // namespace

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

bool Fingerprints::plain(std::int32_t line) const
{
    const auto [low, high] = std::minmax_element(of(line), of(line) + parts);
    return *high - *low <= 2;
}

namespace {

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

} // namespace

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

} // namespace imaging::detail
