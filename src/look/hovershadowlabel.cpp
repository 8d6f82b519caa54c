// SPDX-License-Identifier: MIT
#include "look/hovershadowlabel.h"

HoverShadowLabel::HoverShadowLabel(QWidget *parent) : ShadowLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setShadowColor(Qt::white);
    m_hover.fontStyleMove = fontStylesOf(font());
}

void HoverShadowLabel::setShadowColorMove(const QColor &colour)
{
    m_shadowColorMove = colour;
    update();
}

void HoverShadowLabel::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void HoverShadowLabel::setFontStyleMove(FontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void HoverShadowLabel::enterEvent(QEnterEvent *event)
{
    // The shadow is saved only on a real entry, using the same guard HoverLook keeps, so a
    // repeated enter cannot store the hover shadow as the normal one.
    if (!m_hover.hovered()) {
        m_savedShadow = shadowColor();
        setShadowColor(m_shadowColorMove);
    }
    m_hover.enter(this);
    ShadowLabel::enterEvent(event);
}

void HoverShadowLabel::leaveEvent(QEvent *event)
{
    // Checked before m_hover.leave clears the hovered flag, so the shadow is put back only after a
    // real entry.
    if (m_hover.hovered())
        setShadowColor(m_savedShadow);
    m_hover.leave(this);
    ShadowLabel::leaveEvent(event);
}
