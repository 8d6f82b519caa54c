// SPDX-License-Identifier: MIT
#include "look/hoverlook.h"

#include <QWidget>

FontStyles fontStylesOf(const QFont &font)
{
    FontStyles styles;
    styles.setFlag(FontStyle::Bold, font.bold());
    styles.setFlag(FontStyle::Italic, font.italic());
    styles.setFlag(FontStyle::Underline, font.underline());
    styles.setFlag(FontStyle::StrikeOut, font.strikeOut());
    return styles;
}

void applyFontStyles(QFont &font, FontStyles styles)
{
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
}

void HoverLook::enter(QWidget *control)
{
    if (m_hovered)
        return;
    m_hovered = true;
    m_savedPalette = control->palette();
    m_savedFont = control->font();
    // The disabled look stays as it is: a disabled control does not light up.
    QPalette palette = m_savedPalette;
    palette.setColor(QPalette::Active, m_role, fontColorMove);
    palette.setColor(QPalette::Inactive, m_role, fontColorMove);
    control->setPalette(palette);
    QFont font = m_savedFont;
    applyFontStyles(font, fontStyleMove);
    control->setFont(font);
}

void HoverLook::leave(QWidget *control)
{
    if (!m_hovered)
        return;
    m_hovered = false;
    // Setting back the kept objects also restores which roles were the control's own.
    control->setPalette(m_savedPalette);
    control->setFont(m_savedFont);
}
