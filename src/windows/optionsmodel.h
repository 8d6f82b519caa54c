// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "core/language.h"
#include "core/settings.h"

// Bits of OptionsChanged: which settings an OK changed. The gap and its colour set none.
enum TOptionsChange : std::uint8_t {
    ocDirection = 1,
    ocLine = 2,
    ocDialog = 4,
    ocClear = 8,
    ocView = 16,
    ocMessage = 32,
};

constexpr std::int32_t CustomColorMarker = -2;

// The rows of the colour box after "Custom...": name and colour 0x00BBGGRR.
struct NamedColor
{
    TLangText name;
    std::uint32_t value;
};
extern const std::array<NamedColor, 16> NamedColors;
extern const TLangText CustomColorText;

// The options dialog's working copy and its rules, without a window. Toggle tags: 1 Line,
// 2 Dialog, 3 Clear, 4 View, 5 Message.
class OptionsModel
{
public:
    explicit OptionsModel(const TSettings &settings);

    std::uint8_t direction() const { return m_direction; }
    std::uint8_t toggle(int tag) const;
    int gap() const { return m_gap; }
    std::uint32_t color() const { return m_color; }

    void flipDirection() { m_direction ^= 1; }
    void flipToggle(int tag);
    void setGap(int row) { m_gap = row; }
    void setColor(std::uint32_t color) { m_color = color; }

    // The colour box is usable only while there is a gap.
    bool colorBoxEnabled() const { return m_gap > 0; }
    // Applies the re-evaluation's rule (no gap: the colour becomes white) and tells whether
    // OK is enabled: something differs from the settings.
    bool reevaluate();

    // OK: copies the working copy into settings and returns the OptionsChanged bits.
    std::uint8_t apply(TSettings &settings) const;

    // Row of the colour box showing a colour: 1 to 16 for the named ones, 0 ("Custom...")
    // for any other.
    static int colorRow(std::uint32_t color);

private:
    const TSettings &m_settings;
    std::uint8_t m_direction;
    std::array<std::uint8_t, 5> m_toggles; // by tag - 1
    int m_gap;
    std::uint32_t m_color;
};
