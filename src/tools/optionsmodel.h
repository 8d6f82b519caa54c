// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "core/language.h"
#include "core/settings.h"

// Bits of g_optionsChanged: which settings an OK changed. The gap, its colour and the layout set
// none.
enum OptionsChange : std::uint8_t
{
    DirectionChanged = 1,
    LineChanged = 2,
    DialogChanged = 4,
    ClearChanged = 8,
    ViewChanged = 16,
    MessageChanged = 32,
    SmoothChanged = 64,
    LargeThumbnailsChanged = 128,
};

constexpr std::int32_t CustomColorMarker = -2;

// The rows of the colour box after "Custom...": name and colour 0x00BBGGRR.
struct NamedColor
{
    CatalogueText name;
    std::uint32_t value;
};
extern const std::array<NamedColor, 16> NamedColors;
extern const CatalogueText CustomColorText;

// The options dialog's working copy and its rules, without a window. Toggle tags: 1 Line,
// 2 Dialog, 3 Clear, 4 View, 5 Message, 6 Smooth, 7 LargeThumbnails, 8 ColourManagement and
// 9 Stitch (which set no OptionsChange bit: the dialog compares them itself).
class OptionsModel
{
public:
    static constexpr int ToggleCount = 9;
    static constexpr int ColourManagementTag = 8;
    static constexpr int StitchTag = 9;

    explicit OptionsModel(const Settings &settings);

    std::uint8_t direction() const { return m_direction; }
    std::uint8_t toggle(int tag) const;
    int gap() const { return m_gap; }
    std::uint32_t color() const { return m_color; }

    // The layout: pictures per line (0 to 99), alignment (0 to 2), scaling, margin (0 to 255).
    int perLine() const { return m_perLine; }
    int align() const { return m_align; }
    bool scale() const { return m_scale; }
    int margin() const { return m_margin; }

    void flipDirection() { m_direction ^= 1; }
    void setPerLine(int count) { m_perLine = count; }
    void setAlign(int align) { m_align = align; }
    void flipScale() { m_scale = !m_scale; }
    void setMargin(int pixels) { m_margin = pixels; }
    void flipToggle(int tag);

    // Frames and spacing: frame width and radius 0 to 255, line gap -1 (as the gap) to 255.
    int frame() const { return m_frame; }
    std::uint32_t frameColor() const { return m_frameColor; }
    int radius() const { return m_radius; }
    int lineGap() const { return m_lineGap; }
    void setFrame(int pixels) { m_frame = pixels; }
    void setFrameColor(std::uint32_t color) { m_frameColor = color; }
    void setRadius(int pixels) { m_radius = pixels; }
    void setLineGap(int pixels) { m_lineGap = pixels; }

    // Captions: kind 0 to 3 and place 0 to 1 as stored, size 0 (from the image size) or 6 to
    // 255, font family (empty: the default).
    int captionKind() const { return m_captionKind; }
    int captionPlace() const { return m_captionPlace; }
    int captionSize() const { return m_captionSize; }
    std::uint32_t captionColor() const { return m_captionColor; }
    const QString &captionFont() const { return m_captionFont; }
    void setCaptionKind(int kind) { m_captionKind = kind; }
    void setCaptionPlace(int place) { m_captionPlace = place; }
    void setCaptionSize(int pixels) { m_captionSize = pixels; }
    void setCaptionColor(std::uint32_t color) { m_captionColor = color; }
    void setCaptionFont(const QString &family) { m_captionFont = family; }
    void setGap(int row) { m_gap = row; }
    void setColor(std::uint32_t color) { m_color = color; }

    // The colour box is usable while something is drawn in its colour: the gap or the margin.
    bool colorBoxEnabled() const { return m_gap > 0 || m_margin > 0; }
    // Applies the re-evaluation's rule (neither gap nor margin: the colour becomes white) and
    // tells whether OK is enabled: something differs from the settings.
    bool reevaluate();

    // OK: copies the working copy into settings and returns the g_optionsChanged bits.
    std::uint8_t apply(Settings &settings) const;

    // Row of the colour box showing a colour: 1 to 16 for the named ones, 0 ("Custom...")
    // for any other.
    static int colorRow(std::uint32_t color);

private:
    const Settings &m_settings;
    std::uint8_t m_direction;
    std::array<std::uint8_t, ToggleCount> m_toggles{}; // by tag - 1
    int m_gap;
    std::uint32_t m_color;
    int m_perLine;
    int m_align;
    bool m_scale;
    int m_margin;
    int m_frame;
    std::uint32_t m_frameColor;
    int m_radius;
    int m_lineGap;
    int m_captionKind;
    int m_captionPlace;
    int m_captionSize;
    std::uint32_t m_captionColor;
    QString m_captionFont;
};
