// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

#include "imaging/bitmap.h"
#include "look/viewzoom.h"

// A scrolling view of one picture at 1:1, fitted into the view (never enlarged), or at a zoom
// step. Paints only what shows: 1:1 and larger straight from the picture, smaller from a
// scaled copy of the part around the view (at most three views each way), so a large picture
// never gets a full-size second copy and scrolling does not rescale it. Arrows, Page Up/Down,
// Home/End and dragging with the left button scroll; Ctrl+wheel zooms around the pointer.
class QPainter;

class PictureView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PictureView(QWidget *parent = nullptr);

    // The picture shown, not owned: it must stay alive and unchanged until the next call
    // (nullptr shows nothing). Keeps Fit or the scale; scrolls to the top left.
    void setPicture(const imaging::Bitmap *picture);
    const imaging::Bitmap *picture() const { return m_picture; }

    // Smooth scaling on screen (area averaging below 1:1, bilinear above) or nearest pixel.
    void setSmooth(bool smooth);

    // With Fit the scale follows the view's size; any zoom ends it.
    bool fitting() const { return m_fitting; }
    void setFitting(bool fitting);
    double scale() const { return m_scale; }
    // Zooms keeping the picture point under anchor (a viewport position) in place; the
    // view's centre by default.
    void zoomTo(double scale, std::optional<QPoint> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    void zoomToActualSize();

    // Thin lines drawn over the picture, in picture pixels (a seam between joined pictures),
    // while shown; they follow zoom and scrolling and are never part of the picture.
    void setMarks(std::vector<QRect> marks);
    void setMarksShown(bool shown);
    bool marksShown() const { return m_marksShown; }

    // The scaled copy drawn from below 1:1, in scaled-picture coordinates; empty when none.
    QRect cachedArea() const { return m_cacheArea; }
    // Where the whole picture lies in the viewport at the scale and scroll in force (it may
    // reach outside the viewport); empty without a picture.
    QRect pictureArea() const;

signals:
    // The scale or Fit changed.
    void scaleChanged();
    // setPicture was called.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSize scaledSize() const;
    void applyScale(double scale, QPoint anchor);
    // The part of the viewport that shows the picture at the current scale, bars placed.
    viewzoom::ViewArea shownArea() const;
    void updateScrollBars();
    bool ensureCache(const QRect &visible);
    void dropCache();

    void paintMarks(QPainter &painter, QPoint scroll) const;

    const imaging::Bitmap *m_picture = nullptr;
    std::vector<QRect> m_marks;
    bool m_marksShown = false;
    bool m_smooth = false;
    bool m_fitting = false;
    double m_scale = 1.0;
    int m_wheelRest = 0; // wheel angle not yet turned into a step, in eighths of a degree

    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragScroll;

    // Source pixels a paint may scale smoothly; above, nearest pixel first (see ensureCache).
    static constexpr double kQuickPaintSourcePixels = 4e6;
    bool m_smoothDue = false;       // the next cache is smooth whatever its size
    bool m_smoothScheduled = false; // the smooth copy is on its way

    imaging::Bitmap m_cache;
    QRect m_cacheArea;
    double m_cacheScale = 0;
    bool m_cacheSmooth = false;
};
