// SPDX-License-Identifier: MIT
#include "look/hoverlabel.h"

TZolvLabel::TZolvLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = FontStylesOf(font());
}

void TZolvLabel::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void TZolvLabel::setFontStyleMove(TFontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void TZolvLabel::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QLabel::enterEvent(event);
}

void TZolvLabel::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QLabel::leaveEvent(event);
}
