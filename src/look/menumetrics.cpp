// SPDX-License-Identifier: MIT
#include "look/menumetrics.h"

#include <algorithm>
#include <string_view>

namespace {

// numerator / 100, rounded to nearest with ties to the even neighbour; numerator >= 0.
int divideBy100HalfEven(int numerator)
{
    // 250 gives 2, because the remainder is 50 and the even quotient stays; 350 gives 4 and 251
    // gives 3.
    int quotient = numerator / 100;
    const int remainder = numerator % 100;
    if (remainder > 50 || (remainder == 50 && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

int blendChannel(int c, int percent)
{
    // c + (255 - c) * percent / 100 is computed over one denominator. For c 100 and percent 50
    // that is 17750, whose quotient 177 is odd, so the result rounds to 178.
    return std::clamp(divideBy100HalfEven(c * 100 + (255 - c) * percent), 0, 255);
}

// Twelve rows of twelve '0'/'1' characters, each followed by '-', so row r starts at offset r *
// 13.
constexpr std::string_view CheckPattern =
    "000000000000-000000000000-000000000000-000000001000-000000011000-001000111000-"
    "001101110000-001111100000-000111000000-000010000000-000000000000-000000000000";

} // namespace

PackedColor blendedToWhite(PackedColor colour, int percent)
{
    percent = std::clamp(percent, 0, 100);
    return rgbColor(blendChannel(redOf(colour), percent), blendChannel(greenOf(colour), percent),
                    blendChannel(blueOf(colour), percent));
}

PackedColor darkened(PackedColor colour, int amount)
{
    return rgbColor(std::max(0, redOf(colour) - amount), std::max(0, greenOf(colour) - amount),
                    std::max(0, blueOf(colour) - amount));
}

MenuItemSize measurePopupItem(const MenuItemMetricsInput &item, MenuItemSize proposed)
{
    MenuItemSize size = proposed;
    if (item.hasImages) {
        if (item.separator) {
            // A separator is 11 high when the larger of the minimum height and the picture height
            // exceeds 20, and 5 otherwise.
            size.height = std::max(item.minItemHeight, item.imageHeight) > 20 ? 11 : 5;
            return size;
        }
        size.height =
            std::max(item.minItemHeight, std::max(item.letterHeight, item.imageHeight) + 4);
        // imageWidth 16 with height 20 gives a gutter of 20; imageWidth 24 gives 29.
        const int gutter = item.imageWidth < size.height ? size.height : item.imageWidth + 5;
        size.width = std::max(item.minItemWidth, item.textWidth + gutter + 15);
        return size;
    }
    size.height = std::max(item.minItemHeight, item.letterHeight + 4);
    // The width uses the full item height as the gutter before a separator's shorter height
    // replaces it.
    size.width = std::max(item.minItemWidth, item.textWidth + size.height + 15);
    if (item.separator)
        size.height = size.height > 20 ? 11 : 5;
    return size;
}

int menuGutterWidth(const MenuItemMetricsInput &item, int rectHeight)
{
    int gutter = 0;
    if (item.hasImages) {
        gutter = std::max(item.imageWidth + 4, rectHeight);
        if (item.separator)
            gutter = std::max(gutter, item.letterHeight + 4);
    } else {
        gutter = item.separator ? item.letterHeight + 4 : rectHeight;
    }
    // The +1 comes after the minimum: letterHeight 13 on a separator without images gives 17, or
    // minItemHeight + 1 if that is larger.
    return std::max(gutter, item.minItemHeight) + 1;
}

CheckGlyphBits menuCheckGlyph()
{
    CheckGlyphBits bits{};
    for (std::size_t row = 0; row < 12; ++row)
        for (std::size_t col = 0; col < 12; ++col)
            bits[row][col] = CheckPattern[row * 13 + col] == '1';
    return bits;
}
