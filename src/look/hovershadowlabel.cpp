// SPDX-License-Identifier: MIT
#include "look/hovershadowlabel.h"

TZolvRxLabel::TZolvRxLabel(QWidget *parent) : TRxLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setShadowColor(Qt::white);
    m_hover.fontStyleMove = FontStylesOf(font());
}

void TZolvRxLabel::setShadowColorMove(const QColor &colour)
{
    m_shadowColorMove = colour;
    update();
}

void TZolvRxLabel::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void TZolvRxLabel::setFontStyleMove(TFontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void TZolvRxLabel::enterEvent(QEnterEvent *event)
{
    if (!m_hover.hovered()) {
        m_savedShadow = shadowColor();
        setShadowColor(m_shadowColorMove);
    }
    m_hover.enter(this);
    TRxLabel::enterEvent(event);
}

void TZolvRxLabel::leaveEvent(QEvent *event)
{
    if (m_hover.hovered())
        setShadowColor(m_savedShadow);
    m_hover.leave(this);
    TRxLabel::leaveEvent(event);
}
