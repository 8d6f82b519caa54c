// SPDX-License-Identifier: MIT
#include "look/ballswitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "look/focusmark.h"
#include "look/pictures.h"

BallSwitch::BallSwitch(QWidget *parent) : QAbstractButton(parent)
{
    // Being checkable lets QAbstractButton flip the checked state on each click; paintEvent only
    // reads that state.
    setCheckable(true);
    setChecked(true);
    // The switch is worked by mouse alone and never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    resize(16, 16);
}

void BallSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QIcon ball = imageMenu().icon(isChecked() ? MenuImageGreenBall : MenuImageRedBall);
    ball.paint(&p, rect());
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release counts only inside the label, so a press that is dragged off the label before
    // release emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // While Space is held, auto-repeats emit no further clicks, but they are still consumed so
        // QLabel never sees them.
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // The mark is drawn after the label so it lies over the text.
    paintLabelFocusMark(this);
}
