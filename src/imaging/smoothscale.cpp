// SPDX-License-Identifier: MIT
#include "imaging/smoothscale.h"

#include <algorithm>

#include "imaging/errors.h"
#include "imaging/smoothscale_p.h"

namespace imaging {

namespace {

using detail::add;
using detail::load;
using detail::makeQuad;
using detail::Quad;
using detail::scaled;
using detail::store;
using detail::Tables;
using detail::tables;
using detail::zeroQuad;

} // namespace

SmoothScaler::Axis SmoothScaler::axis(std::int32_t srcSize, std::int32_t dstSize,
                                      std::int32_t first, std::int32_t count)
{
    Axis a;
    a.spans.reserve(std::size_t(count));
    const std::int64_t s = srcSize;
    const std::int64_t d = dstSize;
    for (std::int64_t x = first; x < std::int64_t(first) + count; ++x) {
        Span span;
        span.weightIndex = std::int32_t(a.weights.size());
        if (s == d) {
            span.first = std::int32_t(x);
            span.count = 1;
            a.weights.push_back(1.0f);
        } else if (d < s) {
            // In units of 1/d of a source pixel: the destination sample covers [x*s, (x+1)*s),
            // source pixel i covers [i*d, (i+1)*d); the weight is the overlap over s.
            const std::int64_t lo = x * s;
            const std::int64_t hi = lo + s;
            span.first = std::int32_t(lo / d);
            const std::int64_t last = (hi - 1) / d;
            span.count = std::int32_t(last - span.first + 1);
            for (std::int64_t i = span.first; i <= last; ++i) {
                const std::int64_t overlap = std::min(hi, (i + 1) * d) - std::max(lo, i * d);
                a.weights.push_back(float(double(overlap) / double(s)));
            }
        } else {
            // Sample centres line up: source position (x + 0.5) * s / d - 0.5, here times 2d.
            const std::int64_t twice = 2 * d;
            const std::int64_t position = (2 * x + 1) * s - d;
            if (position <= 0) {
                span.first = 0;
                span.count = 1;
                a.weights.push_back(1.0f);
            } else {
                const std::int64_t i = position / twice;
                const std::int64_t rest = position % twice;
                if (i >= s - 1 || rest == 0) {
                    span.first = std::int32_t(std::min(i, s - 1));
                    span.count = 1;
                    a.weights.push_back(1.0f);
                } else {
                    span.first = std::int32_t(i);
                    span.count = 2;
                    const double f = double(rest) / double(twice);
                    a.weights.push_back(float(1.0 - f));
                    a.weights.push_back(float(f));
                }
            }
        }
        a.spans.push_back(span);
    }
    return a;
}

SmoothScaler::SmoothScaler(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t width,
                           std::int32_t height, std::optional<Pixel> key, KeyHandling handling,
                           std::int32_t firstColumn, std::int32_t columnCount)
    : m_height(height), m_columns(columnCount < 0 ? width - firstColumn : columnCount), m_key(key),
      m_handling(handling), m_sameWidth(sourceWidth == width)
{
    if (sourceWidth < 1 || sourceHeight < 1 || width < 1 || height < 1 || firstColumn < 0 ||
        m_columns < 1 || std::int64_t(firstColumn) + m_columns > width)
        throw Error("invalid sizes for scaling");
    m_horizontal = axis(sourceWidth, width, firstColumn, m_columns);
    m_vertical = axis(sourceHeight, height, 0, height);
    const Span &left = m_horizontal.spans.front();
    const Span &right = m_horizontal.spans.back();
    m_sourceFirstColumn = left.first;
    m_sourceColumnCount = right.first + right.count - left.first;

    // The same number of taps for every column: no branch per pixel on the span's length.
    for (const Span &span : m_horizontal.spans)
        m_taps = std::max(m_taps, span.count);
    m_tapStart.resize(std::size_t(m_columns));
    m_tapWeights.assign(std::size_t(m_columns) * std::size_t(m_taps), 0.0f);
    for (std::size_t x = 0; x < std::size_t(m_columns); ++x) {
        const Span &span = m_horizontal.spans[x];
        const std::int32_t first = span.first - m_sourceFirstColumn;
        // Near the right end the taps start earlier, with zero weights in front.
        const std::int32_t start = std::min(first, m_sourceColumnCount - m_taps);
        m_tapStart[x] = start;
        for (std::int32_t k = 0; k < span.count; ++k)
            m_tapWeights[x * std::size_t(m_taps) + std::size_t(first - start + k)] =
                m_horizontal.weights[std::size_t(span.weightIndex + k)];
    }
}

void SmoothScaler::ensureBuffers()
{
    if (!m_sum.empty())
        return;
    m_linear.resize(std::size_t(m_sourceColumnCount));
    m_sum.resize(std::size_t(m_columns));
    for (auto &slot : m_slots) {
        slot.sourceRow = -1;
        slot.row.resize(std::size_t(m_columns));
    }
}

void SmoothScaler::release()
{
    m_linear = {};
    m_sum = {};
    for (auto &slot : m_slots) {
        slot.sourceRow = -1;
        slot.row = {};
    }
}

std::int32_t SmoothScaler::lastSourceRowRead() const
{
    const Span &last = m_vertical.spans.back();
    return last.first + last.count - 1;
}

namespace {

// out[x] = the sum over k < taps of weights[x * taps + k] * sample(start[x] + k). Padding
// taps have weight 0 and add exactly nothing, so every span is summed in the same order
// with or without them.
template <int Taps, class Sample, class Out>
void mixTaps(const std::int32_t *start, const float *weights, std::size_t n, int taps,
             Sample sample, Out *out)
{
    if constexpr (Taps > 0)
        taps = Taps;
    for (std::size_t x = 0; x < n; ++x) {
        const std::int32_t from = start[x];
        const float *w = weights + x * std::size_t(taps);
        Quad sum = scaled(sample(from), w[0]);
        for (int k = 1; k < taps; ++k)
            sum = add(sum, scaled(sample(from + k), w[k]));
        store(out[x], sum);
    }
}

template <class Sample, class Out>
void mixAnyTaps(const std::int32_t *start, const float *weights, std::size_t n, int taps,
                Sample sample, Out *out)
{
    switch (taps) {
    case 2:
        mixTaps<2>(start, weights, n, taps, sample, out);
        break;
    case 3:
        mixTaps<3>(start, weights, n, taps, sample, out);
        break;
    case 4:
        mixTaps<4>(start, weights, n, taps, sample, out);
        break;
    default:
        mixTaps<0>(start, weights, n, taps, sample, out);
        break;
    }
}

} // namespace

template <class LightOf>
void SmoothScaler::scaleAcross(const Pixel *in, Light *out, LightOf lightOf)
{
    const std::size_t n = std::size_t(m_columns);
    if (m_sameWidth) {
        for (std::size_t x = 0; x < n; ++x)
            store(out[x], lightOf(in[x]));
        return;
    }
    if (m_sourceColumnCount > m_columns) {
        // Shrinking: a source pixel is used by one or two outputs, so it is turned into light
        // where it is used.
        mixAnyTaps(
            m_tapStart.data(), m_tapWeights.data(), n, m_taps,
            [in, lightOf](std::int32_t i) { return lightOf(in[i]); }, out);
    } else {
        // Growing: many outputs share a source pixel; turn the row into light once.
        Light *light = m_linear.data();
        for (std::size_t i = 0; i < std::size_t(m_sourceColumnCount); ++i)
            store(light[i], lightOf(in[i]));
        mixAnyTaps(
            m_tapStart.data(), m_tapWeights.data(), n, m_taps,
            [light](std::int32_t i) { return load(light[i]); }, out);
    }
}

const SmoothScaler::Light *SmoothScaler::horizontalRow(std::int32_t sourceRow,
                                                       const RowFetch &fetch, std::int32_t keep)
{
    for (const auto &slot : m_slots) {
        if (slot.sourceRow == sourceRow)
            return slot.row.data();
    }
    // The lower row is the older one and is not needed again once a later row is asked for
    // (spans never move back), unless it is the row being mixed with this one.
    Slot *replaced = m_slots[0].sourceRow <= m_slots[1].sourceRow ? &m_slots[0] : &m_slots[1];
    if (replaced->sourceRow == keep)
        replaced = replaced == &m_slots[0] ? &m_slots[1] : &m_slots[0];
    Slot &slot = *replaced;
    const Pixel *in = fetch(sourceRow) + m_sourceFirstColumn;
    const Tables &t = tables();
    if (m_key) {
        const Pixel key = *m_key;
        scaleAcross(in, slot.row.data(),
                    [&t, key](Pixel p) { return p == key ? zeroQuad() : t.lightOf(p); });
    } else {
        scaleAcross(in, slot.row.data(), [&t](Pixel p) { return t.lightOf(p); });
    }
    slot.sourceRow = sourceRow;
    return slot.row.data();
}

template <class Mix> void SmoothScaler::writeRow(Pixel *out, Mix mix) const
{
    const Tables &t = tables();
    const std::size_t n = std::size_t(m_columns);
    if (!m_key) {
        for (std::size_t x = 0; x < n; ++x)
            out[x] = t.pixel(mix(x));
    } else if (m_handling.background) {
        // The mixed colours carry their coverage (premultiplied); the rest is background.
        const Pixel bg = *m_handling.background;
        const Quad background = makeQuad(t.light[bg & 0xFFu], t.light[(bg >> 8) & 0xFFu],
                                         t.light[(bg >> 16) & 0xFFu], 0.0f);
        for (std::size_t x = 0; x < n; ++x) {
            Light s;
            store(s, mix(x));
            out[x] = t.pixel(add(load(s), scaled(background, 1.0f - s.c[3])));
        }
    } else {
        const Pixel key = *m_key;
        for (std::size_t x = 0; x < n; ++x) {
            Light s;
            store(s, mix(x));
            const float a = s.c[3];
            out[x] = a < 0.5f ? key : t.pixel(scaled(load(s), 1.0f / a));
        }
    }
}

void SmoothScaler::scaleRow(std::int32_t y, Pixel *out, const RowFetch &fetch)
{
    if (y < 0 || y >= m_height)
        throw Error("row outside the scaled picture");
    ensureBuffers();
    const Span &span = m_vertical.spans[std::size_t(y)];
    const float *w = m_vertical.weights.data() + span.weightIndex;
    const std::size_t n = std::size_t(m_columns);
    // Rows before the last two are summed here; the last one (two) is mixed in as the row
    // is written.
    if (span.count > 2) {
        Light *acc = m_sum.data();
        for (std::int32_t k = 0; k + 1 < span.count; ++k) {
            const Light *row = horizontalRow(span.first + k, fetch, -1);
            const float weight = w[k];
            if (k == 0) {
                for (std::size_t x = 0; x < n; ++x)
                    store(acc[x], scaled(load(row[x]), weight));
            } else {
                for (std::size_t x = 0; x < n; ++x)
                    store(acc[x], add(load(acc[x]), scaled(load(row[x]), weight)));
            }
        }
    }
    const Light *head = span.count == 2 ? horizontalRow(span.first, fetch, -1) : m_sum.data();
    const std::int32_t lastRow = span.first + span.count - 1;
    const Light *last = horizontalRow(lastRow, fetch, span.count == 2 ? span.first : -1);
    const float headWeight = w[0];
    const float lastWeight = w[span.count - 1];
    switch (span.count) {
    case 1:
        // A copy along this side: weight 1, the row as it is.
        writeRow(out, [last](std::size_t x) { return load(last[x]); });
        break;
    case 2:
        writeRow(out, [=](std::size_t x) {
            return add(scaled(load(head[x]), headWeight), scaled(load(last[x]), lastWeight));
        });
        break;
    default:
        writeRow(out, [=](std::size_t x) {
            return add(load(head[x]), scaled(load(last[x]), lastWeight));
        });
        break;
    }
}

} // namespace imaging
