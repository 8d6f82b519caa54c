// SPDX-License-Identifier: MIT
#include "look/ballswitch.h"

#include <QMouseEvent>
#include <QPainter>

#include "look/pictures.h"

TRxSwitch::TRxSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(true);
    setFocusPolicy(Qt::NoFocus);
    resize(16, 16);
}

void TRxSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QIcon ball = ImageMenu().icon(isChecked() ? imGreenBall : imRedBall);
    ball.paint(&p, rect());
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
