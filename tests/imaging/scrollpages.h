// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

// Pages and the screenshots a phone would take of them while scrolling, for the stitch tests
// and the stitch benchmark. No Qt: the benchmark builds without it.
namespace scrollpages {

using imaging::Bitmap;
using imaging::Pixel;

// Deterministic 32-bit generator, so that a page is the same on every run and machine.
class Random
{
public:
    explicit Random(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // 0..n-1
    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint32_t m_state;
};

// Rows [first, first + count) of a picture.
inline Bitmap rows(const Bitmap &source, int first, int count)
{
    Bitmap out(source.width(), count);
    for (int y = 0; y < count; ++y)
        std::copy(source.row(first + y), source.row(first + y) + source.width(), out.row(y));
    return out;
}

// Pictures of one width, one under the other.
inline Bitmap stacked(const std::vector<Bitmap> &parts)
{
    int height = 0;
    for (const Bitmap &part : parts)
        height += part.height();
    Bitmap out(parts.front().width(), height);
    int y = 0;
    for (const Bitmap &part : parts) {
        imaging::draw(part, out, 0, y);
        y += part.height();
    }
    return out;
}

// A picture mirrored along its diagonal: rows become columns, for side-scrolling series.
inline Bitmap transposed(const Bitmap &b)
{
    Bitmap t(b.height(), b.width());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            t.setPixel(y, x, b.pixel(x, y));
    return t;
}

// A glyph: 5 x 7 cells, one bit each, drawn at scale x scale pixels a cell with soft edges.
inline void drawGlyph(Bitmap &page, int x, int y, std::uint64_t shape, int scale, Pixel ink)
{
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (!((shape >> (row * 5 + column)) & 1u))
                continue;
            page.fillRect({x + column * scale, y + row * scale, scale, scale}, ink);
        }
    }
}

inline std::uint64_t glyphShape(Random &random)
{
    // A few strokes, as letters have: a vertical, a horizontal and some dots.
    std::uint64_t shape = 0;
    const int column = random.below(5);
    for (int row = random.below(3); row < 7; ++row)
        shape |= std::uint64_t(1) << (row * 5 + column);
    const int row = 2 + random.below(5);
    for (int c = random.below(2); c < 5 - random.below(2); ++c)
        shape |= std::uint64_t(1) << (row * 5 + c);
    for (int dots = random.below(5); dots > 0; --dots)
        shape |= std::uint64_t(1) << random.below(35);
    return shape;
}

// Digit glyphs for the clock.
inline std::uint64_t digitShape(int digit)
{
    Random random(std::uint32_t(1000 + digit));
    return glyphShape(random);
}

// A page of text: paragraphs of words in 60 glyph shapes, now and then a coloured picture or
// a rule, on white. Lines [blankBegin, blankEnd) are left blank.
inline Bitmap textPage(int width, int height, std::uint32_t seed, int blankBegin = 0,
                       int blankEnd = 0)
{
    Bitmap page(width, height);
    Random random(seed);
    std::vector<std::uint64_t> shapes;
    for (int i = 0; i < 60; ++i)
        shapes.push_back(glyphShape(random));
    const int scale = std::max(2, width / 360);
    const int glyphWidth = 6 * scale;
    const int lineHeight = 11 * scale;
    const int margin = 8 * scale;
    int y = margin;
    while (y < height) {
        const int kind = random.below(10);
        if (kind == 0) {
            // A picture: a gradient block with a few shapes on it.
            const int blockHeight = 40 * scale + random.below(60 * scale);
            const Pixel base =
                imaging::rgb(std::uint32_t(random.below(200)), std::uint32_t(random.below(200)),
                             std::uint32_t(random.below(200)));
            for (int row = 0; row < blockHeight && y + row < height; ++row) {
                const std::uint32_t shade = std::uint32_t(row * 55 / blockHeight);
                page.fillRect({margin, y + row, width - 2 * margin, 1},
                              base + (shade << 8) + shade);
            }
            for (int spots = 3 + random.below(4); spots > 0; --spots) {
                page.fillRect({margin + random.below(width - 4 * margin),
                               y + random.below(blockHeight), scale * (4 + random.below(20)),
                               scale * (4 + random.below(12))},
                              imaging::rgb(255, std::uint32_t(random.below(256)), 40));
            }
            y += blockHeight + lineHeight;
            continue;
        }
        if (kind == 1) {
            page.fillRect({margin, y + lineHeight / 2, width - 2 * margin, std::max(1, scale / 2)},
                          imaging::rgb(200, 200, 200));
            y += lineHeight;
            continue;
        }
        const int lines = 2 + random.below(7);
        for (int line = 0; line < lines && y < height; ++line) {
            const int right = line + 1 == lines ? margin + random.below(width - 2 * margin)
                                                : width - margin - random.below(8 * glyphWidth);
            int x = margin + (line == 0 ? 3 * glyphWidth : 0);
            while (x < right) {
                const int letters = 2 + random.below(8);
                const Pixel ink =
                    random.below(12) == 0 ? imaging::rgb(20, 80, 200) : imaging::rgb(32, 32, 32);
                for (int i = 0; i < letters && x + glyphWidth <= right; ++i) {
                    drawGlyph(page, x, y, shapes[std::size_t(random.below(60))], scale, ink);
                    x += glyphWidth;
                }
                x += glyphWidth;
            }
            y += lineHeight;
        }
        y += lineHeight / 2;
    }
    if (blankEnd > blankBegin)
        page.fillRect({0, blankBegin, width, blankEnd - blankBegin}, imaging::kWhite);
    return page;
}

// The fixed parts of a phone screen around the scrolled content.
struct Chrome
{
    int header = 0; // status bar and title bar, in lines
    int footer = 0; // navigation bar
    // The page's length, for a scroll indicator at the right edge that moves as the page
    // scrolls; 0 for none.
    int scrolledPage = 0;
};

// The status bar, with a clock showing minute, and the title bar.
inline void drawHeader(Bitmap &shot, int height, int minute)
{
    const int width = shot.width();
    const int scale = std::max(2, width / 360);
    const int status = height / 3;
    shot.fillRect({0, 0, width, status}, imaging::rgb(20, 60, 140));
    shot.fillRect({0, status, width, height - status}, imaging::rgb(30, 90, 200));
    shot.fillRect({0, height - 1, width, 1}, imaging::rgb(10, 30, 80));
    const int digits[4] = {1, 2, minute / 10, minute % 10};
    for (int i = 0; i < 4; ++i)
        drawGlyph(shot, 4 * scale + i * 6 * scale, (status - 7 * scale) / 2, digitShape(digits[i]),
                  scale, imaging::kWhite);
    // Battery, never changing.
    shot.fillRect({width - 20 * scale, status / 4, 12 * scale, status / 2}, imaging::kWhite);
    Random random(7);
    for (int i = 0; i < 8; ++i)
        drawGlyph(shot, 16 * scale + i * 6 * scale, status + (height - status - 7 * scale) / 2,
                  glyphShape(random), scale, imaging::kWhite);
}

inline void drawFooter(Bitmap &shot, int height)
{
    const int width = shot.width();
    const int top = shot.height() - height;
    shot.fillRect({0, top, width, height}, imaging::rgb(240, 240, 240));
    shot.fillRect({0, top, width, 1}, imaging::rgb(180, 180, 180));
    for (int i = 0; i < 3; ++i)
        shot.fillRect(
            {width * (2 * i + 1) / 6 - height / 6, top + height / 3, height / 3, height / 3},
            imaging::rgb(90, 90, 90));
}

// A screenshot: the chrome around page lines [offset, offset + content).
inline Bitmap screenshot(const Bitmap &page, int offset, int content, Chrome chrome, int minute)
{
    Bitmap shot(page.width(), chrome.header + content + chrome.footer);
    for (int y = 0; y < content; ++y) {
        const Pixel *from = page.row(offset + y);
        std::copy(from, from + page.width(), shot.row(chrome.header + y));
    }
    if (chrome.scrolledPage > 0) {
        const int thumb = content * content / chrome.scrolledPage;
        shot.fillRect({page.width() - 8, chrome.header + offset * content / chrome.scrolledPage, 5,
                       std::max(thumb, 24)},
                      imaging::rgb(150, 150, 150));
    }
    if (chrome.header > 0)
        drawHeader(shot, chrome.header, minute);
    if (chrome.footer > 0)
        drawFooter(shot, chrome.footer);
    return shot;
}

} // namespace scrollpages
