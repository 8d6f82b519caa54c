// SPDX-License-Identifier: MIT
#include "look/hovercheckbox.h"

TZolvCheckBox::TZolvCheckBox(QWidget *parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = FontStylesOf(font());
}

void TZolvCheckBox::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void TZolvCheckBox::setFontStyleMove(TFontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void TZolvCheckBox::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QCheckBox::enterEvent(event);
}

void TZolvCheckBox::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QCheckBox::leaveEvent(event);
}
