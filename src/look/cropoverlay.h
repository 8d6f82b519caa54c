// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "imaging/bitmap.h"
#include "imaging/pictureedits.h"
#include "look/cropframe.h"

class PictureView;

// A crop frame over the picture of a PictureView: the picture outside the frame is dimmed,
// eight handles resize the frame, a drag inside moves it and a drag outside (or inside a
// frame over the whole picture) draws a new one;
// the frame's size in picture pixels shows in it. Return, Enter or a double-click on the
// frame ask for the crop, Esc gives up; the arrow keys move the frame by a pixel, with Shift
// by ten. Wheel turns still scroll and zoom the view below. Showing another picture in the
// view ends the frame without a word.
class CropOverlay : public QWidget
{
    Q_OBJECT

public:
    // Lies over view's viewport, hidden until start().
    explicit CropOverlay(PictureView *view);

    // Shows the frame over a picture of the given size (the view's picture, which must be
    // set first) and takes the keyboard focus.
    void start(imaging::PictureSize picture, const imaging::Rect &frame);
    // Hides the frame; nothing is signalled.
    void finish();
    bool isActive() const { return m_active; }

    imaging::Rect frame() const { return m_frame; }
    void setFrame(const imaging::Rect &frame);
    // The picture's place in the view as the view shows it now.
    cropframe::Mapping mapping() const;

signals:
    // The user asked for the crop (the frame hides first).
    void applied(const imaging::Rect &frame);
    // The user gave up (the frame hides first).
    void cancelled();
    void frameChanged(const imaging::Rect &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showCursorFor(cropframe::Grip grip);
    void endWith(bool apply);

    PictureView *m_view;
    bool m_active = false;
    imaging::PictureSize m_picture;
    imaging::Rect m_frame;

    // A drag in progress: what it holds, where it began and the frame then.
    bool m_pressed = false;
    bool m_drawing = false; // a new frame from the press point
    cropframe::Grip m_grip = cropframe::Grip::None;
    cropframe::ViewPoint m_press;
    imaging::Rect m_pressFrame;
};
