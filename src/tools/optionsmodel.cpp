// SPDX-License-Identifier: MIT
#include "tools/optionsmodel.h"

const CatalogueText CustomColorText = {"Custom...", "Пользовательский..."};

// Index i is colour-box row i + 1, since row 0 is "Custom...". No two values are equal, so each
// colour has exactly one row.
const std::array<NamedColor, 16> NamedColors = {{
    {{"Black", "Черный"}, 0x000000},
    {{"Maroon", "Темно-бордовый"}, 0x000080},
    {{"Green", "Зеленый"}, 0x008000},
    {{"Olive", "Оливковый"}, 0x008080},
    {{"Navy", "Темно-синий"}, 0x800000},
    {{"Purple", "Фиолетовый"}, 0x800080},
    {{"Teal", "Сине-зеленый"}, 0x808000},
    {{"Gray", "Серый"}, 0x808080},
    {{"Silver", "Серебряный"}, 0xC0C0C0},
    {{"Red", "Красный"}, 0x0000FF},
    {{"Lime", "Ярко-зеленый"}, 0x00FF00},
    {{"Yellow", "Желтый"}, 0x00FFFF},
    {{"Blue", "Синий"}, 0xFF0000},
    {{"Fuchsia", "Фуксия"}, 0xFF00FF},
    {{"Aqua", "Морская волна"}, 0xFFFF00},
    {{"White", "Белый"}, 0xFFFFFF},
}};

namespace {
// The colour reevaluate forces while neither gap nor margin is drawn; it is also the table's last
// row.
constexpr std::uint32_t White = 0xFFFFFF;

// The on/off settings by toggle tag - 1, with the bit apply() reports for each.
struct ToggleField
{
    std::uint8_t Settings::*field;
    std::uint8_t changedBit;
};
// Entry i belongs to tag i + 1, so this order must match the tag list. Colour management and
// stitch carry bit 0, so apply copies them without reporting.
constexpr std::array<ToggleField, OptionsModel::ToggleCount> ToggleFields = {{
    {&Settings::stripedRows, LineChanged},
    {&Settings::openDialogAtStart, DialogChanged},
    {&Settings::clearAfterSave, ClearChanged},
    {&Settings::closeViewerAfterSave, ViewChanged},
    {&Settings::confirmDiscard, MessageChanged},
    {&Settings::smooth, SmoothChanged},
    {&Settings::largeThumbnails, LargeThumbnailsChanged},
    {&Settings::colourManagement, 0},
    {&Settings::stitch, 0},
}};
} // namespace

// m_settings is a reference, so settings must outlive the model; reevaluate reads its current
// values each time it runs.
OptionsModel::OptionsModel(const Settings &settings)
    : m_settings(settings), m_direction(static_cast<std::uint8_t>(settings.direction)),
      m_gap(settings.gap), m_color(settings.gapColor), m_perLine(settings.perLine),
      m_align(settings.align), m_scale(settings.scale != 0), m_margin(settings.margin),
      m_frame(settings.frame), m_frameColor(settings.frameColor), m_radius(settings.radius),
      m_lineGap(settings.lineGap), m_captionKind(settings.caption),
      m_captionPlace(settings.captionPlace), m_captionSize(settings.captionSize),
      m_captionColor(settings.captionColor), m_captionFont(settings.captionFont)
{
    for (size_t i = 0; i < ToggleFields.size(); ++i)
        m_toggles[i] = settings.*ToggleFields[i].field;
}

std::uint8_t OptionsModel::toggle(int tag) const
{
    // Tags outside 1 to 9 read as off instead of indexing past the array.
    return (tag >= 1 && tag <= ToggleCount) ? m_toggles[size_t(tag - 1)] : 0;
}

void OptionsModel::flipToggle(int tag)
{
    if (tag >= 1 && tag <= ToggleCount)
        m_toggles[size_t(tag - 1)] ^= 1;
}

bool OptionsModel::reevaluate()
{
    // Forcing white first means a disabled colour box never counts as a change: with gap and
    // margin 0, a stored red gap colour and the working white compare as unchanged. m_color stays
    // white, so a later apply writes white.
    if (!colorBoxEnabled())
        m_color = White;
    const bool colorUnchanged = !colorBoxEnabled() || m_settings.gapColor == m_color;
    const Settings &s = m_settings;
    // Any differing toggle decides at once; the other fields are compared only when all toggles
    // match.
    for (size_t i = 0; i < ToggleFields.size(); ++i)
        if (m_toggles[i] != s.*ToggleFields[i].field)
            return true;
    const bool same = m_direction == static_cast<std::uint8_t>(s.direction) && m_gap == s.gap &&
                      colorUnchanged && m_perLine == s.perLine && m_align == s.align &&
                      m_scale == (s.scale != 0) && m_margin == s.margin && m_frame == s.frame &&
                      m_frameColor == s.frameColor && m_radius == s.radius &&
                      m_lineGap == s.lineGap && m_captionKind == s.caption &&
                      m_captionPlace == s.captionPlace && m_captionSize == s.captionSize &&
                      m_captionColor == s.captionColor && m_captionFont == s.captionFont;
    return !same;
}

std::uint8_t OptionsModel::apply(Settings &settings) const
{
    std::uint8_t changed = 0;
    // take copies a value only when it differs and then ORs its bit into the result; with bit 0
    // the copy is silent.
    const auto take = [&changed](auto &field, auto value, std::uint8_t bit) {
        if (field != value) {
            changed |= bit;
            field = value;
        }
    };
    // Any nonzero working direction counts as vertical.
    take(settings.direction, m_direction ? MergeDirection::Vertical : MergeDirection::Horizontal,
         DirectionChanged);
    for (size_t i = 0; i < ToggleFields.size(); ++i)
        take(settings.*ToggleFields[i].field, m_toggles[i], ToggleFields[i].changedBit);
    settings.gap = m_gap;
    settings.gapColor = m_color;
    settings.perLine = static_cast<std::uint8_t>(m_perLine);
    settings.align = static_cast<std::uint8_t>(m_align);
    settings.scale = m_scale ? 1 : 0;
    settings.margin = static_cast<std::uint8_t>(m_margin);
    settings.frame = m_frame;
    settings.frameColor = m_frameColor;
    settings.radius = m_radius;
    settings.lineGap = m_lineGap;
    settings.caption = static_cast<std::uint8_t>(m_captionKind);
    settings.captionPlace = static_cast<std::uint8_t>(m_captionPlace);
    settings.captionSize = m_captionSize;
    settings.captionColor = m_captionColor;
    settings.captionFont = m_captionFont;
    return changed;
}

int OptionsModel::colorRow(std::uint32_t color)
{
    // Example: 0xC0C0C0 is at index 8, so it is row 9; a colour not in the table gives row 0.
    for (size_t i = 0; i < NamedColors.size(); ++i) {
        if (NamedColors[i].value == color)
            return int(i) + 1;
    }
    return 0;
}
