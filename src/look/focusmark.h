// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>

class QLabel;
class QPainter;
class QWidget;

// The program's focus mark: a dotted frame in the control's own text colour, inside a button
// or around a label's text, so a keyboard user sees where Space and Return will act. The
// style's own focus glow is left out, so a control looks as before until it has the focus.

// The dotted frame just inside frame.
void drawFocusMark(QPainter &painter, const QRect &frame, const QColor &colour);
// The frame around label's text (its picture when it shows no text), kept inside the label.
QRect labelFocusFrame(const QLabel *label);
// Draws the mark around label's text when the label has the focus; for paintEvent overrides.
void paintLabelFocusMark(QLabel *label);
