// SPDX-License-Identifier: MIT
#include "dialogs/gauge.h"

#include <algorithm>

#include <QPainter>

#include "dialogs/progressmath.h"

Gauge::Gauge(QWidget *parent) : QWidget(parent) {}

void Gauge::setMaxValue(long long maximum)
{
    // A negative maximum is stored as 0; with a maximum of 0 the paint step draws no bar at all,
    // whatever the progress.
    m_maximum = maximum < 0 ? 0 : maximum;
    update();
}

void Gauge::setProgress(long long progress)
{
    // Progress is stored as given, even past the maximum; paintEvent clamps it to the maximum only
    // when sizing the bar.
    m_progress = progress;
    update();
}

int Gauge::percentDone() const
{
    return gaugePercent(m_progress, m_maximum);
}

QString Gauge::percentText() const
{
    return QString::asprintf("%d%%", percentDone());
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect all = rect();
    // The product is computed in long long, since m_progress is long long, so large counts do not
    // overflow int before the division; for example, a width of 200, progress of 30 and a maximum
    // of 120 give 200*30/120 = 50 pixels.
    const int barWidth =
        m_maximum > 0 ? static_cast<int>(all.width() * std::min(m_progress, m_maximum) / m_maximum)
                      : 0;
    const QRect bar(all.left(), all.top(), barWidth, all.height());
    const QRect rest(all.left() + barWidth, all.top(), all.width() - barWidth, all.height());
    p.fillRect(rest, backColor);
    p.fillRect(bar, foreColor);
    p.setFont(font());
    const QString text = percentText();
    // The text is drawn twice over the whole rectangle, each time clipped to one part: the
    // foreground colour over the unfilled rest, then the background colour over the bar, so a
    // digit cut by the bar's edge changes colour midway; restore() drops the first clip before the
    // second is set.
    p.save();
    p.setClipRect(rest);
    p.setPen(foreColor);
    p.drawText(all, Qt::AlignCenter, text);
    p.restore();
    p.setClipRect(bar);
    p.setPen(backColor);
    p.drawText(all, Qt::AlignCenter, text);
}
