// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// Colours as the settings keep them: 0x00BBGGRR, red in the low byte.
using PackedColor = std::uint32_t;

constexpr PackedColor rgbColor(int red, int green, int blue)
{
    return static_cast<PackedColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(PackedColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(PackedColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(PackedColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// Each channel moves percent of the way to 255, rounded to nearest with ties to even.
PackedColor blendedToWhite(PackedColor colour, int percent);
// Each channel loses amount, not below 0.
PackedColor darkened(PackedColor colour, int amount);

// What the menu renderer knows about one pop-up item when it measures or draws it. Widths
// and heights in pixels; letterHeight is the text height of "W" in the renderer's font.
struct MenuItemMetricsInput
{
    bool separator = false;
    bool hasImages = false; // the menu carries an image list
    int imageWidth = 0;
    int imageHeight = 0;
    int letterHeight = 0;
    int textWidth = 0; // caption followed directly by the shortcut text
    int minItemWidth = 0;
    int minItemHeight = 18;
};

struct MenuItemSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const MenuItemSize &, const MenuItemSize &) = default;
};

// The size of a pop-up item; proposed is what the toolkit offers (kept where the rules say).
MenuItemSize measurePopupItem(const MenuItemMetricsInput &item, MenuItemSize proposed);
// The picture column of a pop-up item drawn in a rectangle rectHeight pixels high.
int menuGutterWidth(const MenuItemMetricsInput &item, int rectHeight);

// The 12 x 12 check mark, rows top to bottom; true where the mark is black.
using CheckGlyphBits = std::array<std::array<bool, 12>, 12>;
CheckGlyphBits menuCheckGlyph();
