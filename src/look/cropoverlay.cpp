// SPDX-License-Identifier: MIT
#include "look/cropoverlay.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "look/pictureview.h"

namespace {

// Handles are squares of this side, in view pixels, centred on the frame's corners and
// the middles of its edges.
constexpr int kHandleSide = 7;

cropframe::ViewPoint viewPoint(const QMouseEvent *event)
{
    // toPoint rounds fractional pointer positions to whole view pixels.
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

QRect toQRect(const cropframe::ViewRect &r)
{
    // QRect's right and bottom are inclusive, hence the -1. ViewRect 10..20 gives a QRect from 10
    // to 19, 10 pixels wide.
    return QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right) - 1, int(r.bottom) - 1));
}

} // namespace

// As a child of the viewport, the overlay shares viewport coordinates with pictureArea.
CropOverlay::CropOverlay(PictureView *view) : QWidget(view->viewport()), m_view(view)
{
    setObjectName(QStringLiteral("cropOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves without a pressed button, so the cursor can follow the grip under
    // the pointer.
    setMouseTracking(true);
    hide();
    // The filter lets the overlay follow viewport resizes.
    view->viewport()->installEventFilter(this);
    // Another picture in the view leaves nothing for the frame to stand on.
    connect(view, &PictureView::pictureChanged, this, [this] {
        // finish hides the overlay without emitting applied or cancelled.
        if (m_active)
            finish();
    });
    // The frame stays in picture pixels, but its view rectangle moves with the scale, so it must
    // be repainted.
    connect(view, &PictureView::scaleChanged, this, qOverload<>(&QWidget::update));
}

cropframe::Mapping CropOverlay::mapping() const
{
    // The mapping is built anew each time, so a scroll or zoom between events is already taken
    // into account.
    const QRect area = m_view->pictureArea();
    return {m_picture, area.width(), area.height(), area.left(), area.top()};
}

void CropOverlay::start(imaging::PictureSize picture, const imaging::Rect &frame)
{
    m_picture = picture;
    // Unlike setFrame, start emits frameChanged even when the frame is unchanged.
    m_frame = cropframe::fitted(frame, picture);
    m_pressed = false;
    m_active = true;
    setGeometry(m_view->viewport()->rect());
    show();
    raise();
    // Focus sends the Return, Escape and arrow keys to keyPressEvent.
    setFocus(Qt::OtherFocusReason);
    update();
    emit frameChanged(m_frame);
}

void CropOverlay::finish()
{
    m_active = false;
    m_pressed = false;
    hide();
}

void CropOverlay::setFrame(const imaging::Rect &frame)
{
    const imaging::Rect fitted = cropframe::fitted(frame, m_picture);
    // An unchanged frame, such as one stuck at the picture's edge, costs no repaint and no signal.
    if (fitted == m_frame)
        return;
    m_frame = fitted;
    update();
    emit frameChanged(m_frame);
}

void CropOverlay::endWith(bool apply)
{
    // finish runs before the signal, so listeners find the overlay already hidden and inactive.
    const imaging::Rect frame = m_frame;
    finish();
    if (apply)
        emit applied(frame);
    else
        emit cancelled();
}

bool CropOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        setGeometry(m_view->viewport()->rect());
    // The filter only watches; it never consumes viewport events.
    return QWidget::eventFilter(watched, event);
}

void CropOverlay::paintEvent(QPaintEvent *)
{
    const QRect area = m_view->pictureArea();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    const QRect frame = toQRect(mapping().viewRect(m_frame));

    QPainterPath outside;
    outside.addRect(area);
    QPainterPath kept;
    kept.addRect(frame);
    // Everything outside the frame within the picture area is darkened by half.
    painter.fillPath(outside.subtracted(kept), QColor(0, 0, 0, 128));

    // White under a dashed black line shows on light and dark pictures alike.
    const QRectF line = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(line);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(line);

    painter.setPen(QPen(QColor(0, 0, 0x80), 1));
    painter.setBrush(Qt::white);
    // Handle centres sit at the left edge, the middle and one past the right edge. A frame from 10
    // to 19 gives 10, 15 and 20.
    const int xs[] = {frame.left(), (frame.left() + frame.right() + 1) / 2, frame.right() + 1};
    const int ys[] = {frame.top(), (frame.top() + frame.bottom() + 1) / 2, frame.bottom() + 1};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (column == 1 && row == 1)
                continue;
            // A handle on the view's border is pulled inside, so that it shows whole.
            QRect handle(xs[column] - kHandleSide / 2, ys[row] - kHandleSide / 2, kHandleSide,
                         kHandleSide);
            // The max(0, ...) keeps the clamp range valid when the overlay is narrower than a
            // handle.
            handle.moveLeft(std::clamp(handle.left(), 0, std::max(0, width() - kHandleSide)));
            handle.moveTop(std::clamp(handle.top(), 0, std::max(0, height() - kHandleSide)));
            // With a 1-pixel pen, drawRect covers one pixel more than the rectangle, hence the -1
            // on each side.
            painter.drawRect(handle.adjusted(0, 0, -1, -1));
        }
    }

    // The size in picture pixels, in the frame's middle, or under it when the frame is small.
    const QString size = QStringLiteral("%1 x %2").arg(m_frame.width).arg(m_frame.height);
    const QFontMetrics metrics = painter.fontMetrics();
    QRect box(0, 0, metrics.horizontalAdvance(size) + 8, metrics.height() + 2);
    box.moveCenter(frame.center());
    // If the label and a handle on each side do not fit in the frame, the label goes one handle
    // side below the frame.
    if (box.width() + 2 * kHandleSide > frame.width() ||
        box.height() + 2 * kHandleSide > frame.height())
        box.moveTop(frame.bottom() + kHandleSide);
    // The label box is then kept within the overlay.
    box.moveLeft(std::clamp(box.left(), 0, std::max(0, width() - box.width())));
    box.moveTop(std::clamp(box.top(), 0, std::max(0, height() - box.height())));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0x80, 200));
    painter.drawRect(box);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, size);
}

void CropOverlay::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is dropped, so keypad arrows and Enter act as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int step = modifiers == Qt::ShiftModifier ? 10 : 1;
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            endWith(true);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (plain) {
            endWith(false);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Any other modifier falls through to QWidget.
        if (plain || modifiers == Qt::ShiftModifier) {
            const int dx = event->key() == Qt::Key_Left    ? -step
                           : event->key() == Qt::Key_Right ? step
                                                           : 0;
            const int dy = event->key() == Qt::Key_Up     ? -step
                           : event->key() == Qt::Key_Down ? step
                                                          : 0;
            // moved keeps the frame in the picture. At the edge the result is unchanged, and
            // setFrame does nothing.
            setFrame(cropframe::moved(m_frame, dx, dy, m_picture));
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CropOverlay::mousePressEvent(QMouseEvent *event)
{
    // Ignoring other buttons lets them reach the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressed = true;
    m_press = viewPoint(event);
    // dragged works from the frame at the press and the whole pointer offset, so rounding does not
    // build up over many moves.
    m_pressFrame = m_frame;
    m_grip = cropframe::gripAt(mapping().viewRect(m_frame), m_press);
    // A frame over the whole picture cannot move: a drag inside it draws a new one.
    const bool whole = m_frame == imaging::Rect{0, 0, m_picture.width, m_picture.height};
    // A new frame is drawn when the press grabs nothing, or when it lands inside a frame that
    // already covers the whole picture.
    m_drawing = m_grip == cropframe::Grip::None || (m_grip == cropframe::Grip::Inside && whole);
    if (m_drawing)
        showCursorFor(cropframe::Grip::BottomRight);
    event->accept();
}

void CropOverlay::mouseMoveEvent(QMouseEvent *event)
{
    const cropframe::ViewPoint at = viewPoint(event);
    if (!m_pressed) {
        // With no button held, the cursor shows what a press here would grab.
        showCursorFor(cropframe::gripAt(mapping().viewRect(m_frame), at));
        return;
    }
    if (m_drawing) {
        // A new frame starts once the pointer has really moved, so a click keeps the old one.
        if (std::abs(at.x - m_press.x) + std::abs(at.y - m_press.y) <
            QApplication::startDragDistance())
            return;
        const cropframe::Mapping shown = mapping();
        // When the drag stays wholly beside the picture, the old frame is kept.
        if (shown.touches(m_press, at))
            setFrame(shown.covered(m_press, at));
    } else {
        setFrame(cropframe::dragged(mapping(), m_grip, m_pressFrame, m_press, at));
    }
    event->accept();
}

void CropOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a recorded press, or of another button, is passed on.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    showCursorFor(cropframe::gripAt(mapping().viewRect(m_frame), viewPoint(event)));
    event->accept();
}

void CropOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton &&
        cropframe::gripAt(mapping().viewRect(m_frame), viewPoint(event)) != cropframe::Grip::None) {
        m_pressed = false;
        endWith(true);
        return;
    }
    event->ignore();
}

void CropOverlay::showCursorFor(cropframe::Grip grip)
{
    using cropframe::Grip;
    switch (grip) {
    case Grip::None:
        setCursor(Qt::CrossCursor);
        break;
    case Grip::Inside:
        setCursor(Qt::SizeAllCursor);
        break;
    case Grip::Left:
    case Grip::Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case Grip::Top:
    case Grip::Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case Grip::TopLeft:
    case Grip::BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case Grip::TopRight:
    case Grip::BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    }
}
