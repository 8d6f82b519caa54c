// SPDX-License-Identifier: MIT
#include "look/hovercheckbox.h"

// The hover style starts as the font's own style, so hovering changes only the colour until
// setFontStyleMove is called. The pointing hand is the toolkit's shape, not a program slot.
HoverCheckBox::HoverCheckBox(QWidget *parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = fontStylesOf(font());
}

void HoverCheckBox::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void HoverCheckBox::setFontStyleMove(FontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void HoverCheckBox::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QCheckBox::enterEvent(event);
}

void HoverCheckBox::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QCheckBox::leaveEvent(event);
}
