// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "imaging/bitmap.h"
#include "look/pictureview.h"

class TestPictureView : public QObject
{
    Q_OBJECT

private slots:
    void fitNeverEnlarges_data();
    void fitNeverEnlarges();
    void fitShowsNoScrollBars_data();
    void fitShowsNoScrollBars();
    void fitFollowsTheViewUntilZoomed();
    void ctrlWheelZoomsAroundThePointer();
    void keysScroll_data();
    void keysScroll();
    void dragPans();
    void zoomedOutDrawsFromABoundedCopy();
    void zoomedInShowsThePicture();
    void largeSmoothPaintFollowsAQuickOne();

private:
    struct Shown
    {
        imaging::Bitmap picture;
        std::unique_ptr<PictureView> view;
    };
    static std::unique_ptr<PictureView> makeView(const imaging::Bitmap &picture);
};

// Removing the frame makes the viewport the whole 400 x 300 widget, which fitShowsNoScrollBars
// compares exactly. setPicture takes the bitmap by address, so each test declares its bitmap
// before the view; locals are destroyed in reverse order, so the view goes before the bitmap.
std::unique_ptr<PictureView> TestPictureView::makeView(const imaging::Bitmap &picture)
{
    auto view = std::make_unique<PictureView>();
    view->setFrameShape(QFrame::NoFrame);
    view->resize(400, 300);
    view->show();
    view->setPicture(&picture);
    return view;
}

void TestPictureView::fitNeverEnlarges_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    // For 4000 x 1000 in 400 x 300 the width allows 0.1 and the height 0.3, and the smaller wins;
    // 100 x 50 would allow 4 by width, but fitting stops at 1.
    QTest::newRow("wide strip") << 4000 << 1000 << 0.1;
    QTest::newRow("small picture") << 100 << 50 << 1.0;
}

void TestPictureView::fitNeverEnlarges()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    const imaging::Bitmap picture(width, height);
    auto view = makeView(picture);
    // A newly set picture starts at 1:1 before fitting is turned on.
    QCOMPARE(view->scale(), 1.0);
    view->setFitting(true);
    QCOMPARE(view->scale(), scale);
    // At the fitted scale the picture is no larger than the view, so neither bar has any range.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
}

void TestPictureView::fitShowsNoScrollBars_data()
{
    // From 1:1, where both bars show, to a fit that comes within a bar's thickness of both
    // sides of the 400 x 300 view.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // At 1:1 a 1000 x 760 picture needs both bars; fitted, 300 / 760 is below 400 / 1000, so the
    // height sets the scale and the width comes to about 395.
    QTest::newRow("fit by the height: 395 x 300") << 1000 << 760;
    // Here 400 / 1000 is the smaller ratio, so the width sets the scale and 740 scales to 296.
    QTest::newRow("fit by the width: 400 x 296") << 1000 << 740;
    // Both ratios are 0.5, so the picture fills the view exactly.
    QTest::newRow("both sides exact") << 800 << 600;
}

void TestPictureView::fitShowsNoScrollBars()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const imaging::Bitmap picture(width, height);
    auto view = makeView(picture);
    // QTRY_VERIFY processes events until the bars of the 1:1 layout appear, so the fit starts from
    // the case where both bars take room.
    QTRY_VERIFY(view->horizontalScrollBar()->isVisible() && view->verticalScrollBar()->isVisible());
    view->setFitting(true);
    // Lets the scroll area lay itself out again after the scale change, before the bars and
    // viewport are checked.
    QApplication::processEvents();
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    QVERIFY(!view->verticalScrollBar()->isVisible());
    // The viewport gets the full widget back only when both bars are hidden.
    QCOMPARE(view->viewport()->size(), QSize(400, 300));
}

void TestPictureView::fitFollowsTheViewUntilZoomed()
{
    const imaging::Bitmap picture(4000, 1000);
    auto view = makeView(picture);
    // Counts the scale changes from here: the fit to 0.1, the refit to 0.2 and the zoom to 0.25.
    QSignalSpy changed(view.get(), &PictureView::scaleChanged);
    view->setFitting(true);
    view->resize(800, 300);
    // While fitting, a resize refits: 4000 x 1000 in 800 x 300 gives the smaller of 0.2 and 0.3.
    QCOMPARE(view->scale(), 0.2);
    // Zooming in takes the next step above 0.2, which is 0.25, and ends fitting, so the later
    // resize leaves the scale alone and emits nothing.
    view->zoomIn();
    QVERIFY(!view->fitting());
    QCOMPARE(view->scale(), 0.25);
    view->resize(400, 300);
    QCOMPARE(view->scale(), 0.25);
    QCOMPARE(changed.count(), 3);
}

void TestPictureView::ctrlWheelZoomsAroundThePointer()
{
    const imaging::Bitmap picture(2000, 2000);
    auto view = makeView(picture);
    // At 1:1 with the view scrolled to 500, 400, the pointer at 100, 50 lies over picture point
    // 600, 450.
    view->horizontalScrollBar()->setValue(500);
    view->verticalScrollBar()->setValue(400);
    const QPointF at(100, 50);
    // One notch (120) away from the user with Ctrl held steps the scale in from 1 to 1.5.
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(view->scale(), 1.5);
    // Picture point (600, 450) stays under the pointer.
    QCOMPARE(view->horizontalScrollBar()->value(), 600 * 3 / 2 - 100);
    QCOMPARE(view->verticalScrollBar()->value(), 450 * 3 / 2 - 50);
    // Without Ctrl the wheel scrolls.
    QWheelEvent plain(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &plain);
    QCOMPARE(view->scale(), 1.5);
    // A notch the other way without Ctrl leaves the scale at 1.5 and moves the vertical scroll
    // further down.
    QVERIFY(view->verticalScrollBar()->value() > 450 * 3 / 2 - 50);
}

void TestPictureView::keysScroll_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("Home") << int(Qt::Key_Home) << QPoint(0, 0);
    // End goes to the last position on both axes: the 1000 x 900 picture less the 400 x 300
    // viewport, 600 and 600.
    QTest::newRow("End") << int(Qt::Key_End) << QPoint(1000 - 400, 900 - 300);
    // Page Down moves by one viewport height; Right and Up move by a twentieth of the viewport's
    // width or height, 20 and 15 pixels.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QPoint(100, 100 + 300);
    QTest::newRow("Right") << int(Qt::Key_Right) << QPoint(100 + 400 / 20, 100);
    QTest::newRow("Up") << int(Qt::Key_Up) << QPoint(100, 100 - 300 / 20);
}

void TestPictureView::keysScroll()
{
    QFETCH(int, key);
    QFETCH(QPoint, expected);
    const imaging::Bitmap picture(1000, 900);
    auto view = makeView(picture);
    // With both bars off the viewport stays 400 x 300, which the expected page and line steps
    // assume.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(100);
    // The key goes to the view itself, not to its viewport.
    QTest::keyClick(view.get(), Qt::Key(key));
    QCOMPARE(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()),
             expected);
}

void TestPictureView::dragPans()
{
    const imaging::Bitmap picture(1000, 900);
    auto view = makeView(picture);
    QWidget *viewport = view->viewport();
    auto send = [viewport](QEvent::Type type, QPointF at, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    // Pressing the left button grabs the picture and shows a closed hand.
    send(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(viewport->cursor().shape(), Qt::ClosedHandCursor);
    send(QEvent::MouseMove, {150, 170}, Qt::NoButton, Qt::LeftButton);
    // The pointer ends 80 left of and 60 above the press point; the picture follows it, so the
    // scroll goes from 0, 0 to 80, 60, and the two moves must add up to that without counting the
    // first stretch twice.
    send(QEvent::MouseMove, {120, 140}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {120, 140}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()),
             QPoint(80, 60));
    // Releasing the button gives up the closed hand.
    QVERIFY(viewport->cursor().shape() != Qt::ClosedHandCursor);
}

void TestPictureView::zoomedOutDrawsFromABoundedCopy()
{
    // At 0.5 the 8000 x 6000 picture becomes 4000 x 3000, many times the viewport, which is what
    // makes a bounded copy matter.
    imaging::Bitmap picture(8000, 6000);
    picture.fill(imaging::rgb(10, 200, 30));
    auto view = makeView(picture);
    view->setSmooth(true);
    view->zoomTo(0.5);
    const QSize viewport = view->viewport()->size();
    // grab() paints the viewport, and that paint is what produces the cached area checked next.
    const QImage shown = view->viewport()->grab().toImage();
    const QRect cached = view->cachedArea();
    QVERIFY(!cached.isEmpty());
    // The copy covers at most three viewports each way.
    QVERIFY(cached.width() <= 3 * viewport.width() && cached.height() <= 3 * viewport.height());
    // A picture filled with one colour must still show exactly that colour after smooth scaling.
    QCOMPARE(shown.pixel(10, 10), QColor(10, 200, 30).rgb());
    // Scrolling within the copy keeps it; scrolling past it makes another as small.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 20);
    view->viewport()->grab();
    QCOMPARE(view->cachedArea(), cached);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->grab();
    QVERIFY(view->cachedArea() != cached);
    QVERIFY(view->cachedArea().height() <= 3 * viewport.height());
}

void TestPictureView::zoomedInShowsThePicture()
{
    imaging::Bitmap picture(50, 40);
    // Left half red, right half blue, each 25 pixels wide.
    picture.fillRect({0, 0, 25, 40}, imaging::rgb(255, 0, 0));
    picture.fillRect({25, 0, 25, 40}, imaging::rgb(0, 0, 255));
    auto view = makeView(picture);
    // At scale 4 the picture is 200 x 160, so viewport x 20 falls on picture x 5 and x 180 on
    // picture x 45 when the picture starts at the viewport's left edge.
    view->zoomTo(4.0, QPoint(0, 0));
    const QImage shown = view->viewport()->grab().toImage();
    QCOMPARE(shown.pixel(20, 20), QColor(255, 0, 0).rgb());
    QCOMPARE(shown.pixel(180, 20), QColor(0, 0, 255).rgb());
}

// A large part of a large picture is first drawn nearest pixel, so the window shows at once;
// the smooth copy replaces it as soon as the event loop is free.
void TestPictureView::largeSmoothPaintFollowsAQuickOne()
{
    // Every pixel differs from its four neighbours, so any averaging gives grey while
    // nearest-pixel sampling gives pure black or white.
    imaging::Bitmap picture(4000, 4000); // a one-pixel checkerboard
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % 2 ? imaging::rgb(255, 255, 255) : imaging::rgb(0, 0, 0));
    auto view = makeView(picture);
    view->setSmooth(true);
    view->zoomTo(0.25);
    // At 0.25 each shown pixel stands for 16 source pixels; the quick paint picks one of them, so
    // it is pure black or white.
    const QColor quick = view->viewport()->grab().toImage().pixelColor(100, 100);
    QVERIFY(quick == Qt::black || quick == Qt::white);
    // QTRY_VERIFY runs the event loop between tries; a red value strictly between 100 and 230
    // means the averaged grey has replaced the quick paint.
    QTRY_VERIFY(view->viewport()->grab().toImage().pixelColor(100, 100).red() > 100 &&
                view->viewport()->grab().toImage().pixelColor(100, 100).red() < 230);
}

QTEST_MAIN(TestPictureView)
#include "tst_pictureview.moc"
