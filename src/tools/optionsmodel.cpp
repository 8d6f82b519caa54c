// SPDX-License-Identifier: MIT
#include "tools/optionsmodel.h"

const CatalogueText CustomColorText = {"Custom...", "Пользовательский..."};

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
constexpr std::uint32_t White = 0xFFFFFF;
}

OptionsModel::OptionsModel(const Settings &settings)
    : m_settings(settings), m_direction(static_cast<std::uint8_t>(settings.Direction)),
      m_toggles{settings.Line,    settings.Dialog, settings.Clear,          settings.View,
                settings.Message, settings.Smooth, settings.LargeThumbnails},
      m_gap(settings.Size), m_color(settings.Color), m_perLine(settings.PerLine),
      m_align(settings.Align), m_scale(settings.Scale != 0), m_margin(settings.Margin)
{
}

std::uint8_t OptionsModel::toggle(int tag) const
{
    return (tag >= 1 && tag <= ToggleCount) ? m_toggles[size_t(tag - 1)] : 0;
}

void OptionsModel::flipToggle(int tag)
{
    if (tag >= 1 && tag <= ToggleCount)
        m_toggles[size_t(tag - 1)] ^= 1;
}

bool OptionsModel::reevaluate()
{
    if (!colorBoxEnabled())
        m_color = White;
    const bool colorUnchanged = !colorBoxEnabled() || m_settings.Color == m_color;
    const Settings &s = m_settings;
    const bool same = m_direction == static_cast<std::uint8_t>(s.Direction) &&
                      toggle(2) == s.Dialog && toggle(1) == s.Line && toggle(3) == s.Clear &&
                      toggle(4) == s.View && toggle(5) == s.Message && toggle(6) == s.Smooth &&
                      toggle(7) == s.LargeThumbnails && m_gap == s.Size &&
                      colorUnchanged && m_perLine == s.PerLine && m_align == s.Align &&
                      m_scale == (s.Scale != 0) && m_margin == s.Margin;
    return !same;
}

std::uint8_t OptionsModel::apply(Settings &settings) const
{
    std::uint8_t changed = 0;
    const auto take = [&changed](auto &field, auto value, std::uint8_t bit) {
        if (field != value) {
            changed |= bit;
            field = value;
        }
    };
    take(settings.Direction, m_direction ? MergeDirection::Vertical : MergeDirection::Horizontal,
         DirectionChanged);
    take(settings.Dialog, toggle(2), DialogChanged);
    take(settings.Line, toggle(1), LineChanged);
    take(settings.Clear, toggle(3), ClearChanged);
    take(settings.View, toggle(4), ViewChanged);
    take(settings.Message, toggle(5), MessageChanged);
    take(settings.Smooth, toggle(6), SmoothChanged);
    take(settings.LargeThumbnails, toggle(7), LargeThumbnailsChanged);
    settings.Size = m_gap;
    settings.Color = m_color;
    settings.PerLine = static_cast<std::uint8_t>(m_perLine);
    settings.Align = static_cast<std::uint8_t>(m_align);
    settings.Scale = m_scale ? 1 : 0;
    settings.Margin = static_cast<std::uint8_t>(m_margin);
    return changed;
}

int OptionsModel::colorRow(std::uint32_t color)
{
    for (size_t i = 0; i < NamedColors.size(); ++i) {
        if (NamedColors[i].value == color)
            return int(i) + 1;
    }
    return 0;
}
