// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QLabel>

// A two-state switch drawn as a 16 x 16 ball: green when on, red when off. A click turns it
// over; it starts on.
class BallSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BallSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A label that reports a click, for captions that act like their control. Given the focus, it
// shows the program's focus mark and Space counts as a click.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
