// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// What each picture's caption says.
enum class CaptionKind : std::uint8_t
{
    None = 0,
    Name = 1,   // the file name without its extension
    Number = 2, // 1, 2, ... in list order
    Text = 3    // a text of its own
};

// Where a caption goes: in a band below the picture that grows its cell, or over the
// picture's bottom edge on a translucent strip.
enum class CaptionPlace : std::uint8_t
{
    Below = 0,
    Over = 1
};

struct CaptionStyle
{
    CaptionKind kind = CaptionKind::None;
    CaptionPlace place = CaptionPlace::Below;
    std::int32_t size = 0;          // letter size in pixels; 0: from the common size
    std::uint32_t color = 0x000000; // 0x00BBGGRR
    QString font;                   // a family; empty: the default one

    // The letter size in force: about 4 % of the common size, at least 10 pixels.
    std::int32_t pixelSizeFor(std::int32_t targetSize) const;
    // The caption band's (or strip's) height for a letter size: room for a line and a little.
    static std::int32_t bandFor(std::int32_t pixelSize) { return pixelSize + pixelSize / 2; }
};

// How much of each pixel a caption's text covers, 0..255, in a rectangle at (x, y) of its
// caption area; pixels outside it are not covered.
struct CaptionMask
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> coverage; // row by row

    bool empty() const { return width <= 0 || height <= 0; }
};

// Draws a caption's text: one implementation serves every front end, so that their files
// agree. A text too wide for the area is shortened with an ellipsis; it never leaves it.
class CaptionRasterizer
{
public:
    virtual ~CaptionRasterizer() = default;
    virtual CaptionMask draw(const QString &text, std::int32_t width, std::int32_t height,
                             std::int32_t pixelSize, const QString &font) const = 0;
};

// The program's rasteriser, set once at start-up by a front end that can draw text; without
// one, captions take their room but stay blank. Not owned.
void setCaptionRasterizer(const CaptionRasterizer *rasterizer);
const CaptionRasterizer *captionRasterizer();

// A picture's caption: its file name without the extension, its number from 1, or its own
// text, which is its file name (path's last part, as the list names it) when it has none.
QString captionText(CaptionKind kind, std::size_t index, const QString &path,
                    const QString &ownText);
