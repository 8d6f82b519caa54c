// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

// A bar gauge showing the percentage done as "%d%%"; where the bar passes under the text the
// text takes the background colour, elsewhere the bar colour, so it reads on both.
class Gauge : public QWidget
{
    Q_OBJECT

public:
    explicit Gauge(QWidget *parent = nullptr);

    void setMaxValue(long long maximum);
    long long maxValue() const { return m_maximum; }
    void setProgress(long long progress);
    long long progress() const { return m_progress; }
    int percentDone() const;
    QString percentText() const;

    QColor foreColor = QColor(0, 255, 0); // the bar
    QColor backColor = QColor(255, 0, 0);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    long long m_maximum = 100;
    long long m_progress = 0;
};
