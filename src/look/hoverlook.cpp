// SPDX-License-Identifier: MIT
#include "look/hoverlook.h"

#include <QWidget>

TFontStyles FontStylesOf(const QFont &font)
{
    TFontStyles styles;
    styles.setFlag(TFontStyle::Bold, font.bold());
    styles.setFlag(TFontStyle::Italic, font.italic());
    styles.setFlag(TFontStyle::Underline, font.underline());
    styles.setFlag(TFontStyle::StrikeOut, font.strikeOut());
    return styles;
}

void ApplyFontStyles(QFont &font, TFontStyles styles)
{
    font.setBold(styles.testFlag(TFontStyle::Bold));
    font.setItalic(styles.testFlag(TFontStyle::Italic));
    font.setUnderline(styles.testFlag(TFontStyle::Underline));
    font.setStrikeOut(styles.testFlag(TFontStyle::StrikeOut));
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
    ApplyFontStyles(font, fontStyleMove);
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
