// SPDX-License-Identifier: MIT
#include <QTest>

#include "look/cropframe.h"

using cropframe::Grip;
using cropframe::Mapping;
using cropframe::ViewPoint;
using cropframe::ViewRect;

Q_DECLARE_METATYPE(imaging::Rect)
Q_DECLARE_METATYPE(cropframe::Mapping)
Q_DECLARE_METATYPE(cropframe::ViewRect)
Q_DECLARE_METATYPE(cropframe::Grip)

namespace {

// Builds a Mapping for a width x height picture drawn over shownWidth x shownHeight view pixels,
// with its top-left at view (left, top). The rows below scroll the picture with negative offsets.
Mapping shown(int width, int height, qint64 shownWidth, qint64 shownHeight, qint64 left = 0,
              qint64 top = 0)
{
    return {{width, height}, shownWidth, shownHeight, left, top};
}

// Formats a Rect as x,y then width x height, such as 100,50 10x10.
QByteArray text(const imaging::Rect &r)
{
    return QByteArray::number(r.x) + ',' + QByteArray::number(r.y) + ' ' +
           QByteArray::number(r.width) + 'x' + QByteArray::number(r.height);
}

} // namespace

namespace QTest {
// Lets QCOMPARE print mismatched Rects in that form. QTest frees the returned string with
// delete[], which matches qstrdup's new[].
template <> char *toString(const imaging::Rect &r)
{
    return qstrdup(text(r).constData());
}
} // namespace QTest

class TestCropFrame : public QObject
{
    Q_OBJECT

private slots:
    void covered_data();
    void covered();
    void touches_data();
    void touches();
    void viewRect_data();
    void viewRect();
    void gripAt_data();
    void gripAt();
    void dragged_data();
    void dragged();
    void moved_data();
    void moved();
    void fitted_data();
    void fitted();
};

void TestCropFrame::covered_data()
{
    // Each row gives two view points in either order and the picture rect that the view pixels
    // between them cover, clipped to the picture.
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<qint64>("x0");
    QTest::addColumn<qint64>("y0");
    QTest::addColumn<qint64>("x1");
    QTest::addColumn<qint64>("y1");
    QTest::addColumn<imaging::Rect>("rect");
    QTest::newRow("whole preview at a fit scale")
        << shown(1000, 750, 400, 300) << qint64(0) << qint64(0) << qint64(399) << qint64(299)
        << imaging::Rect{0, 0, 1000, 750};
    // 1001 x 333 at 0.3 shows as 300 x 100 (rounded): the last view pixel still reaches the
    // last picture pixel.
    QTest::newRow("whole preview at an uneven scale")
        << shown(1001, 333, 300, 100) << qint64(0) << qint64(0) << qint64(299) << qint64(99)
        << imaging::Rect{0, 0, 1001, 333};
    QTest::newRow("drawn backwards") << shown(1000, 750, 400, 300) << qint64(399) << qint64(299)
                                     << qint64(0) << qint64(0) << imaging::Rect{0, 0, 1000, 750};
    QTest::newRow("dragged beyond the preview")
        << shown(1000, 750, 400, 300) << qint64(-20) << qint64(-20) << qint64(900) << qint64(900)
        << imaging::Rect{0, 0, 1000, 750};
    // At a tenth of full size, each view pixel covers ten picture pixels, so view pixel 10 covers
    // picture 100 to 109.
    QTest::newRow("one view pixel of a shrunk picture")
        << shown(1000, 1000, 100, 100) << qint64(10) << qint64(10) << qint64(10) << qint64(10)
        << imaging::Rect{100, 100, 10, 10};
    // Enlarged four times, view pixel 5 spans picture 1.25 to 1.5, so it covers picture pixel 1
    // alone.
    QTest::newRow("one view pixel of an enlarged picture")
        << shown(10, 10, 40, 40) << qint64(5) << qint64(5) << qint64(5) << qint64(5)
        << imaging::Rect{1, 1, 1, 1};
    // View 2 to 9 spans picture 0.5 to 2.5, touching pixels 0, 1 and 2, hence a width of 3.
    QTest::newRow("enlarged, every picture pixel touched")
        << shown(10, 10, 40, 40) << qint64(2) << qint64(2) << qint64(9) << qint64(9)
        << imaging::Rect{0, 0, 3, 3};
    // Left -100 and top -50 scroll the picture, so view (0, 0) shows picture (100, 50).
    QTest::newRow("scrolled at 1:1")
        << shown(1000, 1000, 1000, 1000, -100, -50) << qint64(0) << qint64(0) << qint64(9)
        << qint64(9) << imaging::Rect{100, 50, 10, 10};
    // The picture ends at 50 x 40, so a drag reaching view 300 is clipped to 40 columns and 30
    // rows starting from 10.
    QTest::newRow("picture smaller than the view, drag past its end")
        << shown(50, 40, 50, 40, 0, 0) << qint64(10) << qint64(10) << qint64(300) << qint64(300)
        << imaging::Rect{10, 10, 40, 30};
}

void TestCropFrame::covered()
{
    QFETCH(Mapping, mapping);
    QFETCH(qint64, x0);
    QFETCH(qint64, y0);
    QFETCH(qint64, x1);
    QFETCH(qint64, y1);
    QFETCH(imaging::Rect, rect);
    QCOMPARE(mapping.covered({x0, y0}, {x1, y1}), rect);
}

void TestCropFrame::touches_data()
{
    QTest::addColumn<qint64>("x0");
    QTest::addColumn<qint64>("y0");
    QTest::addColumn<qint64>("x1");
    QTest::addColumn<qint64>("y1");
    QTest::addColumn<bool>("touches");
    // A 100 x 50 picture shown at 1:1 from view (10, 10).
    QTest::newRow("inside") << qint64(20) << qint64(20) << qint64(30) << qint64(30) << true;
    // The two points come in reverse order and still overlap the picture's bottom right.
    QTest::newRow("from beyond a corner inwards")
        << qint64(150) << qint64(90) << qint64(100) << qint64(50) << true;
    QTest::newRow("across the whole picture")
        << qint64(0) << qint64(0) << qint64(200) << qint64(200) << true;
    QTest::newRow("wholly right of it")
        << qint64(110) << qint64(20) << qint64(150) << qint64(40) << false;
    // The picture occupies view rows 10 to 59, so rows 0 to 9 miss it by one.
    QTest::newRow("wholly above it") << qint64(20) << qint64(0) << qint64(80) << qint64(9) << false;
    // Columns run from 10 to 109, so 109 is still on the picture, while 110 in the row above is
    // not.
    QTest::newRow("last pixel column")
        << qint64(109) << qint64(20) << qint64(150) << qint64(40) << true;
}

void TestCropFrame::touches()
{
    QFETCH(qint64, x0);
    QFETCH(qint64, y0);
    QFETCH(qint64, x1);
    QFETCH(qint64, y1);
    QFETCH(bool, touches);
    QCOMPARE(shown(100, 50, 100, 50, 10, 10).touches({x0, y0}, {x1, y1}), touches);
}

void TestCropFrame::viewRect_data()
{
    // ViewRect holds left, top, right and bottom edges, as the scrolled row shows: picture 100 to
    // 300 at half scale, minus 50, gives view 0 to 100.
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<imaging::Rect>("frame");
    QTest::addColumn<ViewRect>("view");
    QTest::newRow("whole picture is the whole shown area")
        << shown(1001, 333, 300, 100) << imaging::Rect{0, 0, 1001, 333} << ViewRect{0, 0, 300, 100};
    QTest::newRow("enlarged") << shown(10, 10, 40, 40) << imaging::Rect{1, 2, 3, 4}
                              << ViewRect{4, 8, 16, 24};
    QTest::newRow("scrolled") << shown(1000, 1000, 500, 500, -50, -20)
                              << imaging::Rect{100, 100, 200, 100} << ViewRect{0, 30, 100, 80};
    // Three picture pixels are shown on two view pixels. Edges 1 and 2 map to 0.67 and 1.33, both
    // round to 1, so the rect comes back with no width.
    QTest::newRow("edges round to nearest")
        << shown(3, 3, 2, 2) << imaging::Rect{1, 1, 1, 1} << ViewRect{1, 1, 1, 1};
}

void TestCropFrame::viewRect()
{
    QFETCH(Mapping, mapping);
    QFETCH(imaging::Rect, frame);
    QFETCH(ViewRect, view);
    QCOMPARE(mapping.viewRect(frame), view);
}

void TestCropFrame::gripAt_data()
{
    QTest::addColumn<ViewRect>("frame");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<Grip>("grip");
    // This frame's edges are 100 and 300 across, 100 and 200 down. Grips reach a few pixels either
    // side of an edge, catching 304 but not 306.
    const ViewRect frame{100, 100, 300, 200};
    QTest::newRow("top left corner") << frame << qint64(100) << qint64(100) << Grip::TopLeft;
    QTest::newRow("top right, just outside")
        << frame << qint64(303) << qint64(97) << Grip::TopRight;
    QTest::newRow("bottom left") << frame << qint64(102) << qint64(199) << Grip::BottomLeft;
    // Both the last pixel inside, 299, and the exclusive edge itself, 300, pick the bottom right
    // corner.
    QTest::newRow("bottom right, last pixel")
        << frame << qint64(299) << qint64(199) << Grip::BottomRight;
    QTest::newRow("bottom right, past the edge")
        << frame << qint64(300) << qint64(200) << Grip::BottomRight;
    QTest::newRow("left edge") << frame << qint64(96) << qint64(150) << Grip::Left;
    QTest::newRow("right edge") << frame << qint64(304) << qint64(150) << Grip::Right;
    QTest::newRow("top edge") << frame << qint64(200) << qint64(105) << Grip::Top;
    QTest::newRow("bottom edge") << frame << qint64(200) << qint64(204) << Grip::Bottom;
    QTest::newRow("inside") << frame << qint64(200) << qint64(150) << Grip::Inside;
    QTest::newRow("outside") << frame << qint64(50) << qint64(50) << Grip::None;
    QTest::newRow("beside the frame, out of reach")
        << frame << qint64(306) << qint64(150) << Grip::None;
    QTest::newRow("beyond an edge's end") << frame << qint64(200) << qint64(260) << Grip::None;
    // This frame is only 12 wide. At its corner a press moves it rather than resizing it, while a
    // press just outside its left edge still resizes.
    const ViewRect tiny{100, 100, 112, 130};
    QTest::newRow("tiny frame moves from its corner")
        << tiny << qint64(100) << qint64(100) << Grip::Inside;
    QTest::newRow("tiny frame resizes from outside")
        << tiny << qint64(97) << qint64(115) << Grip::Left;
}

void TestCropFrame::gripAt()
{
    QFETCH(ViewRect, frame);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(Grip, grip);
    QCOMPARE(cropframe::gripAt(frame, {x, y}), grip);
}

void TestCropFrame::dragged_data()
{
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<Grip>("grip");
    QTest::addColumn<imaging::Rect>("start");
    QTest::addColumn<qint64>("dx");
    QTest::addColumn<qint64>("dy");
    QTest::addColumn<imaging::Rect>("result");
    // A 1000 x 500 picture is shown at half size, so each view pixel is two picture pixels; start
    // spans picture columns 100 to 300.
    const Mapping half = shown(1000, 500, 500, 250);
    const imaging::Rect start{100, 100, 200, 100};
    QTest::newRow("right edge past the view reaches the picture's edge")
        << half << Grip::Right << start << qint64(750) << qint64(0)
        << imaging::Rect{100, 100, 900, 100};
    // The right edge sits at view 150. Adding 349 takes it to 499, the last shown pixel, which
    // reaches picture 1000, while 348 gives view 498 and picture 996.
    QTest::newRow("right edge on the view's last pixel reaches the picture's edge")
        << half << Grip::Right << start << qint64(349) << qint64(0)
        << imaging::Rect{100, 100, 900, 100};
    QTest::newRow("right edge a pixel before that stops short")
        << half << Grip::Right << start << qint64(348) << qint64(0)
        << imaging::Rect{100, 100, 896, 100};
    // 700 picture pixels would carry the left edge from 100 past the right edge at 300, so it
    // stops at 299 and the width stays at one.
    QTest::newRow("left edge past the right one stops a pixel short")
        << half << Grip::Left << start << qint64(350) << qint64(0)
        << imaging::Rect{299, 100, 1, 100};
    // Taking 120 picture pixels from 100 is clamped at 0, while the right and bottom edges stay
    // put, giving 300 x 200.
    QTest::newRow("top left corner to the picture's corner")
        << half << Grip::TopLeft << start << qint64(-60) << qint64(-60)
        << imaging::Rect{0, 0, 300, 200};
    // A bottom grip ignores dx; dy of 10 adds 20 picture rows.
    QTest::newRow("bottom edge leaves the sides alone")
        << half << Grip::Bottom << start << qint64(40) << qint64(10)
        << imaging::Rect{100, 100, 200, 120};
    // Moves of 1000 and 1050 picture pixels are clamped, so the 200 x 100 frame ends at the
    // picture's 1000 x 500 corner.
    QTest::newRow("moved whole stays inside") << half << Grip::Inside << start << qint64(500)
                                              << qint64(525) << imaging::Rect{800, 400, 200, 100};
    QTest::newRow("a view pixel moves by the scale")
        << half << Grip::Inside << start << qint64(1) << qint64(-1)
        << imaging::Rect{102, 98, 200, 100};
    const Mapping enlarged = shown(100, 100, 400, 400);
    // At four view pixels per picture pixel, one view pixel is a quarter and is dropped, while two
    // make a half, which moves the frame by one.
    QTest::newRow("enlarged, under half a picture pixel stays")
        << enlarged << Grip::Inside << imaging::Rect{10, 10, 20, 20} << qint64(1) << qint64(0)
        << imaging::Rect{10, 10, 20, 20};
    QTest::newRow("enlarged, half a picture pixel moves")
        << enlarged << Grip::Inside << imaging::Rect{10, 10, 20, 20} << qint64(2) << qint64(0)
        << imaging::Rect{11, 10, 20, 20};
    // Scrolled by 100, dy of 1100 would put the bottom at 1600; it is clamped to the picture
    // height of 1000.
    QTest::newRow("scrolled bottom edge to the end")
        << shown(1000, 1000, 1000, 1000, -100, -100) << Grip::Bottom
        << imaging::Rect{0, 0, 500, 500} << qint64(0) << qint64(1100)
        << imaging::Rect{0, 0, 500, 1000};
    // With no grip, the rect comes back unchanged.
    QTest::newRow("outside holds nothing")
        << half << Grip::None << start << qint64(50) << qint64(50) << start;
}

void TestCropFrame::dragged()
{
    QFETCH(Mapping, mapping);
    QFETCH(Grip, grip);
    QFETCH(imaging::Rect, start);
    QFETCH(qint64, dx);
    QFETCH(qint64, dy);
    QFETCH(imaging::Rect, result);
    // The press point matters only through the distance moved.
    const ViewPoint press{123, 77};
    QCOMPARE(cropframe::dragged(mapping, grip, start, press, {press.x + dx, press.y + dy}), result);
}

void TestCropFrame::moved_data()
{
    QTest::addColumn<imaging::Rect>("frame");
    QTest::addColumn<qint64>("dx");
    QTest::addColumn<qint64>("dy");
    QTest::addColumn<imaging::Rect>("result");
    QTest::newRow("a pixel right")
        << imaging::Rect{0, 0, 10, 10} << qint64(1) << qint64(0) << imaging::Rect{1, 0, 10, 10};
    // moved works in picture pixels and keeps the frame inside a 100 x 100 picture: 85 plus 10
    // would end at 105, so y stops at 90.
    QTest::newRow("ten down stops at the edge")
        << imaging::Rect{0, 85, 10, 10} << qint64(0) << qint64(10) << imaging::Rect{0, 90, 10, 10};
    QTest::newRow("left at the edge stays")
        << imaging::Rect{0, 5, 10, 10} << qint64(-1) << qint64(0) << imaging::Rect{0, 5, 10, 10};
    // A frame as large as the picture has no room, so any shift leaves it where it is.
    QTest::newRow("the whole picture cannot move") << imaging::Rect{0, 0, 100, 100} << qint64(10)
                                                   << qint64(-10) << imaging::Rect{0, 0, 100, 100};
}

void TestCropFrame::moved()
{
    QFETCH(imaging::Rect, frame);
    QFETCH(qint64, dx);
    QFETCH(qint64, dy);
    QFETCH(imaging::Rect, result);
    QCOMPARE(cropframe::moved(frame, dx, dy, {100, 100}), result);
}

void TestCropFrame::fitted_data()
{
    QTest::addColumn<imaging::Rect>("frame");
    QTest::addColumn<imaging::Rect>("result");
    QTest::newRow("inside stays") << imaging::Rect{10, 20, 30, 40} << imaging::Rect{10, 20, 30, 40};
    // fitted keeps the part inside the 100 x 100 picture: x -10 to 20 becomes 0 to 20, and y 90 to
    // 130 becomes 90 to 100.
    QTest::newRow("reaching out is cut")
        << imaging::Rect{-10, 90, 30, 40} << imaging::Rect{0, 90, 20, 10};
    // When nothing is left, or the frame has no area, the whole picture is taken instead.
    QTest::newRow("wholly outside is the whole picture")
        << imaging::Rect{200, 200, 10, 10} << imaging::Rect{0, 0, 100, 100};
    QTest::newRow("empty is the whole picture")
        << imaging::Rect{10, 10, 0, 5} << imaging::Rect{0, 0, 100, 100};
}

void TestCropFrame::fitted()
{
    QFETCH(imaging::Rect, frame);
    QFETCH(imaging::Rect, result);
    QCOMPARE(cropframe::fitted(frame, {100, 100}), result);
}

QTEST_APPLESS_MAIN(TestCropFrame)
#include "tst_cropframe.moc"
