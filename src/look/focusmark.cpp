// SPDX-License-Identifier: MIT
#include "look/focusmark.h"

#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QStyle>

void drawFocusMark(QPainter &painter, const QRect &frame, const QColor &colour)
{
    painter.save();
    QPen pen(colour, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen on a rectangle covers its right and bottom pixel columns too.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}

QRect labelFocusFrame(const QLabel *label)
{
    const QRect inside = label->contentsRect();
    QRect content;
    if (label->text().isEmpty())
        content = inside;
    else
        content = label->style()->itemTextRect(label->fontMetrics(), inside, label->alignment(),
                                               label->isEnabled(), label->text());
    // Two pixels of air beside the text, one above and below, as far as the label reaches.
    return content.adjusted(-2, -1, 2, 1).intersected(label->rect());
}

void paintLabelFocusMark(QLabel *label)
{
    if (!label->hasFocus())
        return;
    QPainter painter(label);
    drawFocusMark(painter, labelFocusFrame(label), label->palette().color(QPalette::WindowText));
}
