// SPDX-License-Identifier: MIT
#include "look/shadowlabel.h"

#include <QPainter>
#include <QStyle>

ShadowLabel::ShadowLabel(QWidget *parent) : QLabel(parent) {}

ShadowLabel::ShadowLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void ShadowLabel::setShadowColor(const QColor &colour)
{
    m_shadowColor = colour;
    update();
}

void ShadowLabel::setShadowSize(int pixels)
{
    m_shadowSize = pixels;
    // The size hints include the shadow size, so layouts must be told the geometry changed as well
    // as repainted.
    updateGeometry();
    update();
}

void ShadowLabel::setShadowPos(ShadowPos pos)
{
    m_shadowPos = pos;
    update();
}

QPoint ShadowLabel::shadowOffset() const
{
    // RightBottom, like any value not listed, falls through to the positive offset below.
    switch (m_shadowPos) {
    case ShadowPos::LeftTop:
        return {-m_shadowSize, -m_shadowSize};
    case ShadowPos::RightTop:
        return {m_shadowSize, -m_shadowSize};
    case ShadowPos::LeftBottom:
        return {-m_shadowSize, m_shadowSize};
    case ShadowPos::RightBottom:
        break;
    }
    return {m_shadowSize, m_shadowSize};
}

QSize ShadowLabel::sizeHint() const
{
    // One shadow size is added each way whatever the direction, matching the box trimmed in
    // paintEvent.
    return QLabel::sizeHint() + QSize(m_shadowSize, m_shadowSize);
}

QSize ShadowLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint() + QSize(m_shadowSize, m_shadowSize);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const QPoint offset = shadowOffset();
    // Leave room for the shadow on the side it falls to.
    QRect box = contentsRect().adjusted(qMax(0, -offset.x()), qMax(0, -offset.y()),
                                        -qMax(0, offset.x()), -qMax(0, offset.y()));
    int flags = static_cast<int>(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    flags |= Qt::TextShowMnemonic;
    // A size of 0 or less draws no shadow, and the text is then not moved.
    if (m_shadowSize > 0) {
        p.setPen(m_shadowColor);
        p.drawText(box.translated(offset), flags, text());
    }
    // The text colour comes from the Disabled colour group while the label is disabled, so only
    // the text dims and the shadow colour stays as set.
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(box, flags, text());
}
