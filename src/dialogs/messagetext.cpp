// SPDX-License-Identifier: MIT
#include "dialogs/messagetext.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "dialogs/messagelayout.h"

TMessageText::TMessageText(QWidget *parent) : QWidget(parent) {}

void TMessageText::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

int TMessageText::tabWidth() const
{
    return 8 * QFontMetrics(font()).averageCharWidth();
}

QSize TMessageText::sizeHint() const
{
    const QFontMetrics fm(font());
    const auto lines = LayoutMessageLines(
        m_text, tabWidth(), [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    int width = 0;
    for (const MessageLine &line : lines)
        width = std::max(width, line.width);
    return {width, fm.height() * static_cast<int>(lines.size())};
}

void TMessageText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void TMessageText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const auto lines = LayoutMessageLines(
        m_text, tabWidth(), [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    int y = fm.ascent();
    for (const MessageLine &line : lines) {
        for (const MessageLine::Piece &piece : line.pieces)
            p.drawText(piece.x, y, piece.text);
        y += fm.height();
    }
}
