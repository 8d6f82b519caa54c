// SPDX-License-Identifier: MIT
#include "look/hoverlabel.h"

#include "look/focusmark.h"

// The hover style starts as the font's own, so by default hovering recolours the label without
// restyling it.
HoverLabel::HoverLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = fontStylesOf(font());
}

void HoverLabel::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void HoverLabel::setFontStyleMove(FontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void HoverLabel::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QLabel::enterEvent(event);
}

void HoverLabel::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QLabel::leaveEvent(event);
}

// The label paints first so that the mark lies over its text; paintLabelFocusMark draws nothing
// while the label lacks focus.
void HoverLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    paintLabelFocusMark(this);
}
