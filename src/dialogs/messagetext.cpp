// SPDX-License-Identifier: MIT
#include "dialogs/messagetext.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "dialogs/messagelayout.h"

MessageText::MessageText(QWidget *parent) : QWidget(parent) {}

// updateGeometry makes layouts ask sizeHint again for the new text; update repaints it.
void MessageText::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

// Computed from the current font on every call, so a font change also moves the tab stops.
int MessageText::tabWidth() const
{
    return 8 * QFontMetrics(font()).averageCharWidth();
}

// Uses the same layout and measure as paintEvent, so the hint matches what is drawn. For example,
// the exit question's CR LF gives two lines, so the height is twice fm.height().
QSize MessageText::sizeHint() const
{
    const QFontMetrics fm(font());
    const auto lines = layoutMessageLines(
        m_text, tabWidth(), [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    int width = 0;
    for (const MessageLine &line : lines)
        width = std::max(width, line.width);
    return {width, fm.height() * static_cast<int>(lines.size())};
}

void MessageText::changeEvent(QEvent *event)
{
    // A new font changes every measurement, so the size hint is refreshed.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void MessageText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const auto lines = layoutMessageLines(
        m_text, tabWidth(), [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    // The first baseline sits at the ascent. Each line, empty ones included, moves down one font
    // height.
    int y = fm.ascent();
    for (const MessageLine &line : lines) {
        for (const MessageLine::Piece &piece : line.pieces)
            p.drawText(piece.x, y, piece.text);
        y += fm.height();
    }
}
