// SPDX-License-Identifier: MIT
#include "look/pictureview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include "imaging/errors.h"
#include "imaging/smoothscale.h"
#include "look/qtbitmap.h"
#include "look/viewzoom.h"

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// Scroll bars count in int: keep the scaled picture well inside that.
constexpr double kLargestScaledSide = std::numeric_limits<int>::max() / 2.0;

} // namespace

// Strong focus lets Home and End reach keyPressEvent. The viewport is opaque because paintEvent
// fills all of it first.
PictureView::PictureView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Empty with no picture; otherwise each side is scaled and truncated to int.
QSize PictureView::scaledSize() const
{
    if (!m_picture || m_picture->isNull())
        return {};
    return {int(viewzoom::scaledLength(m_picture->width(), m_scale)),
            int(viewzoom::scaledLength(m_picture->height(), m_scale))};
}

// Only the pointer is stored, so the bitmap must outlive its use here. The cache is dropped;
// fitting mode recomputes the scale from the viewport's largest size; scrolling returns to the
// top-left. scaleChanged fires only when the scale moved, pictureChanged always.
void PictureView::setPicture(const imaging::Bitmap *picture)
{
    m_picture = picture;
    dropCache();
    const double before = m_scale;
    if (m_fitting && m_picture) {
        const QSize area = maximumViewportSize();
        m_scale = viewzoom::fitScale(m_picture->width(), m_picture->height(), area.width(),
                                     area.height());
    }
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (m_scale != before)
        emit scaleChanged();
    emit pictureChanged();
}

QRect PictureView::pictureArea() const
{
    if (!m_picture || m_picture->isNull())
        return {};
    // The picture's rectangle in viewport coordinates, shifted up and left by the scroll.
    return {QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), scaledSize()};
}

void PictureView::setSmooth(bool smooth)
{
    if (m_smooth == smooth)
        return;
    m_smooth = smooth;
    // The cached pixels were made with the other scaling method, so they are discarded.
    dropCache();
    viewport()->update();
}

void PictureView::setFitting(bool fitting)
{
    if (m_fitting == fitting)
        return;
    m_fitting = fitting;
    // Turning fitting on applies the fit scale anchored at the top-left corner. Turning it off
    // keeps the current scale.
    if (m_fitting && m_picture) {
        const QSize area = maximumViewportSize();
        applyScale(viewzoom::fitScale(m_picture->width(), m_picture->height(), area.width(),
                                      area.height()),
                   QPoint(0, 0));
    }
    emit scaleChanged();
}

void PictureView::zoomTo(double scale, std::optional<QPoint> anchor)
{
    // The upper limit keeps the longest scaled side within kLargestScaledSide: a longest side of
    // 10,000,000 pixels caps the scale at about 107. The outer max keeps the clamp's range valid
    // when that cap falls below kMinScale.
    double largest = viewzoom::kMaxScale;
    if (m_picture && !m_picture->isNull())
        largest = std::min(largest, kLargestScaledSide /
                                        double(std::max(m_picture->width(), m_picture->height())));
    scale = std::clamp(scale, viewzoom::kMinScale, std::max(largest, viewzoom::kMinScale));
    // Any zoom leaves fitting mode, so an unchanged scale still applies while fitting is on.
    if (scale == m_scale && !m_fitting)
        return;
    m_fitting = false;
    applyScale(scale, anchor.value_or(viewport()->rect().center()));
    emit scaleChanged();
}

void PictureView::zoomIn()
{
    zoomTo(viewzoom::stepIn(m_scale));
}

void PictureView::zoomOut()
{
    zoomTo(viewzoom::stepOut(m_scale));
}

void PictureView::zoomToActualSize()
{
    zoomTo(1.0);
}

// The old scroll and scale are read before m_scale changes so that anchoredScroll can keep the
// picture point under anchor in place. The ranges are updated before setValue so the new positions
// are not clamped to the old ranges.
void PictureView::applyScale(double scale, QPoint anchor)
{
    if (scale == m_scale)
        return;
    const double before = m_scale;
    const qint64 h = horizontalScrollBar()->value();
    const qint64 v = verticalScrollBar()->value();
    m_scale = scale;
    const qint64 width = m_picture ? m_picture->width() : 0;
    const qint64 height = m_picture ? m_picture->height() : 0;
    const viewzoom::ViewArea area = shownArea();
    const qint64 newH = viewzoom::anchoredScroll(h, anchor.x(), width, before, scale, area.width);
    const qint64 newV = viewzoom::anchoredScroll(v, anchor.y(), height, before, scale, area.height);
    updateScrollBars();
    horizontalScrollBar()->setValue(int(newH));
    verticalScrollBar()->setValue(int(newV));
    viewport()->update();
}

viewzoom::ViewArea PictureView::shownArea() const
{
    const QSize size = scaledSize();
    const QSize full = maximumViewportSize();
    // Bars that overlay the picture take no room of their own.
    const bool overlay = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    // A bar's thickness is passed on only for as-needed bars that take room, leaving viewArea to
    // decide whether that bar will show.
    const int barWidth = overlay || verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded
                             ? 0
                             : verticalScrollBar()->sizeHint().width();
    const int barHeight = overlay || horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded
                              ? 0
                              : horizontalScrollBar()->sizeHint().height();
    return viewzoom::viewArea(size.width(), size.height(), full.width(), full.height(), barWidth,
                              barHeight);
}

void PictureView::updateScrollBars()
{
    // The ranges come from the view as it will be, not as the last scale left it: a fitted
    // picture then shows with no bar at all.
    const QSize size = scaledSize();
    const viewzoom::ViewArea area = shownArea();
    const int width = int(area.width);
    const int height = int(area.height);
    horizontalScrollBar()->setRange(0, int(viewzoom::maxScroll(size.width(), width)));
    verticalScrollBar()->setRange(0, int(viewzoom::maxScroll(size.height(), height)));
    // A page is one shown area and a single step a twentieth of it: a 400-pixel area gives 400 and
    // 20. Each is at least 1.
    horizontalScrollBar()->setPageStep(std::max(1, width));
    verticalScrollBar()->setPageStep(std::max(1, height));
    horizontalScrollBar()->setSingleStep(std::max(1, width / 20));
    verticalScrollBar()->setSingleStep(std::max(1, height / 20));
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_fitting && m_picture) {
        const QSize area = maximumViewportSize();
        const double before = m_scale;
        // Anchored at the top-left. applyScale does nothing when the fit scale is unchanged, so
        // the ranges are refreshed below in every case for the new viewport.
        applyScale(viewzoom::fitScale(m_picture->width(), m_picture->height(), area.width(),
                                      area.height()),
                   QPoint(0, 0));
        if (m_scale != before)
            emit scaleChanged();
    }
    updateScrollBars();
}

void PictureView::dropCache()
{
    // A null cache alone makes the next ensureCache rebuild.
    m_cache = imaging::Bitmap();
    m_cacheArea = QRect();
    m_cacheScale = 0;
}

// visible is in scaled-picture coordinates. Returns false when there is nothing to cache or memory
// runs out, and paintEvent then draws another way.
bool PictureView::ensureCache(const QRect &visible)
{
    // A nearest-pixel copy stands in while its smooth successor is on its way.
    const bool fitsSmoothing = m_cacheSmooth == m_smooth || (m_smooth && !m_smoothDue);
    if (!m_cache.isNull() && m_cacheScale == m_scale && fitsSmoothing &&
        m_cacheArea.contains(visible))
        return true;
    // The visible part and a view's width and height around it, so that scrolling a little
    // does not rescale.
    const QSize view = viewport()->size();
    const QSize size = scaledSize();
    // Example: an 800 x 600 view with visible (1000, 500, 800, 600) grows to (200, -100) through
    // (2600, 1700), then is clipped to the picture.
    const QRect area =
        visible.adjusted(-view.width(), -view.height(), view.width(), view.height()) &
        QRect(QPoint(0, 0), size);
    dropCache();
    if (area.isEmpty())
        return false;
    // Smooth scaling reads every source pixel under the area: for a large part of a large
    // picture that takes longer than a paint should, so the first paint draws nearest pixel
    // and the smooth copy follows right after it.
    const double sourcePixels = double(area.width()) * area.height() / (m_scale * m_scale);
    const bool smooth = m_smooth && (m_smoothDue || sourcePixels <= kQuickPaintSourcePixels);
    // One zero-delay timer at a time. It marks the smooth pass due and repaints, and the next
    // ensureCache then draws smoothly.
    if (m_smooth && !smooth && !m_smoothScheduled) {
        m_smoothScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_smoothScheduled = false;
            m_smoothDue = true;
            viewport()->update();
        });
    }
    try {
        imaging::Bitmap cache = imaging::Bitmap::uninitialised(area.width(), area.height());
        // The whole scaled picture is placed at minus the area's corner, so only the area lands in
        // the cache.
        const imaging::Rect target{-area.x(), -area.y(), size.width(), size.height()};
        if (smooth)
            imaging::smoothStretchDraw(*m_picture, cache, target, {});
        else
            imaging::stretchDraw(*m_picture, cache, target);
        // The cache is replaced only after drawing succeeds. On failure it stays dropped and false
        // is returned.
        m_cache = std::move(cache);
    } catch (const imaging::AllocationError &) {
        return false;
    } catch (const std::bad_alloc &) {
        return false;
    }
    m_cacheArea = area;
    m_cacheScale = m_scale;
    m_cacheSmooth = smooth;
    // The due flag clears only once a smooth copy exists.
    if (smooth)
        m_smoothDue = false;
    return true;
}

void PictureView::paintEvent(QPaintEvent *)
{
    // Four paths: a 1:1 copy; magnification of just the needed source pixels through the painter;
    // a cached downscaled copy; and, failing that, the painter scaling the whole picture.
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    painter.fillRect(all, palette().window());
    if (!m_picture || m_picture->isNull())
        return;
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect picture(-scroll, scaledSize());
    const QRect visible = picture & all;
    if (visible.isEmpty())
        return;
    const QImage source = wrapBitmap(*m_picture);
    if (m_scale == 1.0) {
        painter.drawImage(visible.topLeft(), source, visible.translated(scroll));
    } else if (m_scale > 1.0) {
        // The source pixels under the visible part, one more each way for interpolation.
        const QRect shown = visible.translated(scroll);
        // Example at scale 4: a shown left edge of 10 gives floor(2.5) - 1 = 1, and a right edge
        // of 409 gives ceil(410 / 4) + 1 = 104, limited to the picture's width.
        const int x0 = std::max(0, int(std::floor(shown.left() / m_scale)) - 1);
        const int y0 = std::max(0, int(std::floor(shown.top() / m_scale)) - 1);
        const int x1 =
            std::min(m_picture->width(), int(std::ceil((shown.right() + 1) / m_scale)) + 1);
        const int y1 =
            std::min(m_picture->height(), int(std::ceil((shown.bottom() + 1) / m_scale)) + 1);
        // The source block scaled and shifted by the scroll; the painter clips whatever falls
        // outside the viewport.
        const QRectF target(x0 * m_scale - scroll.x(), y0 * m_scale - scroll.y(),
                            (x1 - x0) * m_scale, (y1 - y0) * m_scale);
        // Magnified pixels are interpolated only in smooth mode; otherwise they show as blocks.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        painter.drawImage(target, source, QRectF(x0, y0, x1 - x0, y1 - y0));
    } else if (ensureCache(visible.translated(scroll))) {
        // The visible rectangle is moved into the cache's own coordinates.
        painter.drawImage(visible.topLeft(), wrapBitmap(m_cache),
                          visible.translated(scroll - m_cacheArea.topLeft()));
    } else {
        // No memory for the scaled part: let the painter sample the picture itself.
        painter.drawImage(QRectF(picture), source);
    }
    // Marks are painted last, over the picture.
    if (m_marksShown)
        paintMarks(painter, scroll);
}

void PictureView::setMarks(std::vector<QRect> marks)
{
    // marks are in picture pixels. A repaint is requested only while they are shown.
    m_marks = std::move(marks);
    if (m_marksShown)
        viewport()->update();
}

void PictureView::setMarksShown(bool shown)
{
    m_marksShown = shown;
    viewport()->update();
}

void PictureView::paintMarks(QPainter &painter, QPoint scroll) const
{
    // Red dashes over white show on any picture; two screen pixels thick at any zoom.
    const QPen light(Qt::white, 2, Qt::SolidLine, Qt::FlatCap);
    // The red dashes are drawn over a solid white line, so the gaps between dashes show white.
    // Pens are not scaled, so the 2-pixel width holds at every zoom.
    QPen dark(QColor(220, 0, 0), 2, Qt::CustomDashLine, Qt::FlatCap);
    dark.setDashPattern({4, 4});
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &mark : m_marks) {
        const QRectF area(mark.x() * m_scale - scroll.x(), mark.y() * m_scale - scroll.y(),
                          mark.width() * m_scale, mark.height() * m_scale);
        // Each mark becomes a single line: its top edge when it is at least as wide as tall,
        // otherwise its left edge.
        const QLineF line = area.width() >= area.height()
                                ? QLineF(area.left(), area.top(), area.right(), area.top())
                                : QLineF(area.left(), area.top(), area.left(), area.bottom());
        for (const QPen &pen : {light, dark}) {
            painter.setPen(pen);
            painter.drawLine(line);
        }
    }
}

void PictureView::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl the wheel scrolls as usual.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // The remainder carries over between events, so wheels that send small deltas still zoom:
    // three deltas of 40 give one step on the third.
    m_wheelRest += event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    while (m_wheelRest >= kWheelNotch) {
        m_wheelRest -= kWheelNotch;
        // Each step zooms about the cursor position.
        zoomTo(viewzoom::stepIn(m_scale), at);
    }
    while (m_wheelRest <= -kWheelNotch) {
        m_wheelRest += kWheelNotch;
        zoomTo(viewzoom::stepOut(m_scale), at);
    }
    event->accept();
}

void PictureView::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        const bool start = event->key() == Qt::Key_Home;
        // Home goes to both bars' minimum and End to both maximums, which is the picture's
        // top-left or bottom-right corner.
        for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
            bar->setValue(start ? bar->minimum() : bar->maximum());
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The press point and scroll values are kept so that each move is measured from the start of
    // the drag.
    m_dragging = true;
    m_dragStart = event->position().toPoint();
    m_dragScroll = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->position().toPoint() - m_dragStart;
    // Subtracting the movement makes the picture follow the pointer; the bars clamp at their ends.
    horizontalScrollBar()->setValue(m_dragScroll.x() - moved.x());
    verticalScrollBar()->setValue(m_dragScroll.y() - moved.y());
    event->accept();
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button ends a drag; other releases go to the base class.
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    viewport()->unsetCursor();
    event->accept();
}
