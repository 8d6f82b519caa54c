// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QPalette>

class QWidget;

// A font's style as a set: bold, italic, underline, strike-out.
enum class FontStyle : std::uint8_t
{
    Bold = 1,
    Italic = 2,
    Underline = 4,
    StrikeOut = 8
};
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

FontStyles fontStylesOf(const QFont &font);
void applyFontStyles(QFont &font, FontStyles styles);

// The hover behaviour the four hover controls share. On entry it keeps the control's font
// and palette as they are and shows the hover colour and style; on leaving it puts the kept
// ones back unchanged, so whatever changed while the mouse was inside is undone.
class HoverLook
{
public:
    explicit HoverLook(QPalette::ColorRole textRole) : m_role(textRole) {}

    QColor fontColorMove = Qt::white;
    FontStyles fontStyleMove;

    void enter(QWidget *control);
    void leave(QWidget *control);
    bool hovered() const { return m_hovered; }

private:
    QPalette::ColorRole m_role;
    bool m_hovered = false;
    QFont m_savedFont;
    QPalette m_savedPalette;
};
