// SPDX-License-Identifier: MIT
#include <QTest>

#include "look/viewzoom.h"

class TestViewZoom : public QObject
{
    Q_OBJECT

private slots:
    void fitScale_data();
    void fitScale();
    void steps_data();
    void steps();
    void viewArea_data();
    void viewArea();
    void anchoredScroll_data();
    void anchoredScroll();
    void percent_data();
    void percent();
};

void TestViewZoom::fitScale_data()
{
    QTest::addColumn<qint64>("pictureWidth");
    QTest::addColumn<qint64>("pictureHeight");
    QTest::addColumn<qint64>("viewWidth");
    QTest::addColumn<qint64>("viewHeight");
    QTest::addColumn<double>("scale");
    // The scale is the smaller of the two view-to-picture ratios, here 600 / 22751 against 400 /
    // 2250.
    QTest::newRow("eight photos side by side")
        << qint64(22751) << qint64(2250) << qint64(600) << qint64(400) << 600.0 / 22751;
    // Here 400 / 4000 = 0.1 is smaller than 600 / 800.
    QTest::newRow("tall picture") << qint64(800) << qint64(4000) << qint64(600) << qint64(400)
                                  << 0.1;
    // Ratios above 1 are capped at 1, and an exact fit gives 1 as well.
    QTest::newRow("small picture is not enlarged")
        << qint64(100) << qint64(50) << qint64(600) << qint64(400) << 1.0;
    QTest::newRow("exactly the view") << qint64(600) << qint64(400) << qint64(600) << qint64(400)
                                      << 1.0;
    // A zero picture or a zero view dimension gives 1 rather than a zero scale.
    QTest::newRow("no picture") << qint64(0) << qint64(0) << qint64(600) << qint64(400) << 1.0;
    QTest::newRow("view shrunk to nothing")
        << qint64(800) << qint64(600) << qint64(0) << qint64(400) << 1.0;
    // 600 / 1000000 is below the smallest step, so the scale stops at 1/64.
    QTest::newRow("past the smallest step")
        << qint64(1000000) << qint64(10) << qint64(600) << qint64(400) << 1.0 / 64;
}

void TestViewZoom::fitScale()
{
    QFETCH(qint64, pictureWidth);
    QFETCH(qint64, pictureHeight);
    QFETCH(qint64, viewWidth);
    QFETCH(qint64, viewHeight);
    QFETCH(double, scale);
    QCOMPARE(viewzoom::fitScale(pictureWidth, pictureHeight, viewWidth, viewHeight), scale);
}

void TestViewZoom::steps_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    // Going by these rows, the steps include 1/64, 1/48, 1/32, 1/3, 1/2, 2/3, 1, 1.5, 12 and 16.
    QTest::newRow("from 1:1") << 1.0 << 1.5 << 2.0 / 3;
    // A scale between steps moves to the nearest step on each side: about 0.0264 lies between 1/48
    // and 1/32.
    QTest::newRow("from a fit between steps") << 600.0 / 22751 << 1.0 / 32 << 1.0 / 48;
    // A value within rounding of a step counts as that step, so in and out each go one step past
    // it.
    QTest::newRow("a hair below a step counts as the step") << 0.5 - 1e-12 << 2.0 / 3 << 1.0 / 3;
    // At either end of the steps the scale stays put in that direction.
    QTest::newRow("largest stays") << 16.0 << 16.0 << 12.0;
    QTest::newRow("smallest stays") << 1.0 / 64 << 1.0 / 48 << 1.0 / 64;
}

void TestViewZoom::steps()
{
    QFETCH(double, scale);
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(viewzoom::stepIn(scale), in);
    QCOMPARE(viewzoom::stepOut(scale), out);
}

void TestViewZoom::viewArea_data()
{
    // A 400 x 300 view whose bars are 15 pixels thick.
    QTest::addColumn<qint64>("scaledWidth");
    QTest::addColumn<qint64>("scaledHeight");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<bool>("verticalBar");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    // The bars are 15 thick, so with one bar shown the other dimension drops from 400 to 385 or
    // from 300 to 285.
    QTest::newRow("fills the view")
        << qint64(400) << qint64(300) << false << false << qint64(400) << qint64(300);
    // The fault: bars left by 1:1 made a 395 x 300 fit need both bars (41 % with bars).
    QTest::newRow("fit within a bar of both sides")
        << qint64(395) << qint64(300) << false << false << qint64(400) << qint64(300);
    // 800 wide needs the horizontal bar; the 200 height still fits in the 285 left.
    QTest::newRow("wide: horizontal bar only")
        << qint64(800) << qint64(200) << true << false << qint64(400) << qint64(285);
    // 290 exceeds the 285 left by the horizontal bar, so the vertical bar is needed too.
    QTest::newRow("horizontal bar pushes the height over")
        << qint64(800) << qint64(290) << true << true << qint64(385) << qint64(285);
    QTest::newRow("tall: vertical bar only")
        << qint64(300) << qint64(600) << false << true << qint64(385) << qint64(300);
    // Likewise 390 exceeds the 385 left by the vertical bar.
    QTest::newRow("vertical bar pushes the width over")
        << qint64(390) << qint64(600) << true << true << qint64(385) << qint64(285);
    QTest::newRow("larger both ways")
        << qint64(800) << qint64(600) << true << true << qint64(385) << qint64(285);
    // An empty picture needs no bar and keeps the whole view.
    QTest::newRow("no picture") << qint64(0) << qint64(0) << false << false << qint64(400)
                                << qint64(300);
}

void TestViewZoom::viewArea()
{
    QFETCH(qint64, scaledWidth);
    QFETCH(qint64, scaledHeight);
    QFETCH(bool, horizontalBar);
    QFETCH(bool, verticalBar);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    const viewzoom::ViewArea area = viewzoom::viewArea(scaledWidth, scaledHeight, 400, 300, 15, 15);
    QCOMPARE(area.horizontalBar, horizontalBar);
    QCOMPARE(area.verticalBar, verticalBar);
    QCOMPARE(area.width, width);
    QCOMPARE(area.height, height);
}

void TestViewZoom::anchoredScroll_data()
{
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<qint64>("anchor");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<double>("oldScale");
    QTest::addColumn<double>("newScale");
    QTest::addColumn<qint64>("viewLength");
    QTest::addColumn<qint64>("expected");
    // Picture pixel 150 under the pointer stays under it: 150 * 2 - 100.
    QTest::newRow("zoom in at the pointer") << qint64(50) << qint64(100) << qint64(1000) << 1.0
                                            << 2.0 << qint64(400) << qint64(200);
    // (200 + 100) / 2 * 1 - 100 = 50.
    QTest::newRow("zoom out at the pointer") << qint64(200) << qint64(100) << qint64(1000) << 2.0
                                             << 1.0 << qint64(400) << qint64(50);
    // (0 + 10) / 2 - 10 = -5 is raised to 0.
    QTest::newRow("cannot scroll before the start")
        << qint64(0) << qint64(10) << qint64(1000) << 2.0 << 1.0 << qint64(400) << qint64(0);
    // (1600 + 399) / 2 * 1.5 - 399 is about 1100.25, above the last position 1000 * 1.5 - 400 =
    // 1100.
    QTest::newRow("cannot scroll past the end")
        << qint64(1600) << qint64(399) << qint64(1000) << 2.0 << 1.5 << qint64(400)
        << qint64(1100);
    // At 1/4 the 1000-long picture is 250, shorter than the 400 view, so there is nothing to
    // scroll and the result is 0.
    QTest::newRow("picture smaller than the view")
        << qint64(300) << qint64(200) << qint64(1000) << 1.0 << 1.0 / 4 << qint64(400)
        << qint64(0);
}

void TestViewZoom::anchoredScroll()
{
    QFETCH(qint64, scroll);
    QFETCH(qint64, anchor);
    QFETCH(qint64, length);
    QFETCH(double, oldScale);
    QFETCH(double, newScale);
    QFETCH(qint64, viewLength);
    QFETCH(qint64, expected);
    QCOMPARE(viewzoom::anchoredScroll(scroll, anchor, length, oldScale, newScale, viewLength),
             expected);
}

void TestViewZoom::percent_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("percent");
    QTest::newRow("1:1") << 1.0 << 100.0;
    // Percentages are rounded: 66.67 gives 67, while small values keep one decimal, 2.637 giving
    // 2.6 and 1.5625 giving 1.6.
    QTest::newRow("two thirds") << 2.0 / 3 << 67.0;
    QTest::newRow("fit of eight photos") << 600.0 / 22751 << 2.6;
    QTest::newRow("smallest step") << 1.0 / 64 << 1.6;
    QTest::newRow("largest step") << 16.0 << 1600.0;
}

void TestViewZoom::percent()
{
    QFETCH(double, scale);
    QFETCH(double, percent);
    QCOMPARE(viewzoom::percent(scale), percent);
}

QTEST_APPLESS_MAIN(TestViewZoom)
#include "tst_viewzoom.moc"
