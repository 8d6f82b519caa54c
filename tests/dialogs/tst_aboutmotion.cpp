// SPDX-License-Identifier: MIT
#include <QTest>

#include "dialogs/aboutmotion.h"

namespace {
// A 1280 x 800 work area and a 400 x 300 window: final place (440, 250), horizontal step
// R(440 / 250 * 50) = 88.
const WorkArea Area{0, 0, 1280, 800};
// With the 1280 x 800 Area these sizes give the centred final place: left (1280 - 400) / 2 = 440,
// top (800 - 300) / 2 = 250.
constexpr int W = 400;
constexpr int H = 300;

// The seconds value picks the entrance kind by its last digit, as the rows show: 10 gives kind 0,
// 45 gives kind 5, 59 gives kind 9. 136 and 39 are the size kind 9 starts from.
AboutMotionPlan plan(int seconds)
{
    return planAboutMotion(seconds, W, H, Area, 136, 39);
}

// Advances frame in place until entranceStep reports no more movement, and returns how many steps
// moved it.
int runEntrance(const AboutMotionPlan &p, AboutFrame &frame)
{
    int steps = 0;
    // A bound, so an entrance that never ends fails instead of hanging.
    while (steps < 100000 && entranceStep(p, frame))
        ++steps;
    return steps;
}
} // namespace

class TestAboutMotion : public QObject
{
    Q_OBJECT

private slots:
    void startFrame_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Kind 0 starts at the final place with a height of 1. Kinds 1 to 8 start a full window
        // beyond an edge or corner; for example, kind 3 has left 1280, the work area's right edge,
        // at the final top 250.
        QTest::newRow("second 0 unrolls from a 1-pixel client") << 0 << 440 << 250 << W << 1;
        QTest::newRow("second 10 is kind 0 again") << 10 << 440 << 250 << W << 1;
        QTest::newRow("kind 1 above the screen") << 1 << 440 << -H << W << H;
        QTest::newRow("kind 2 top-right corner") << 2 << 1280 << -H << W << H;
        QTest::newRow("kind 3 right") << 3 << 1280 << 250 << W << H;
        QTest::newRow("kind 4 bottom-right corner") << 4 << 1280 << 800 << W << H;
        QTest::newRow("second 5 slides up from below") << 5 << 440 << 800 << W << H;
        QTest::newRow("second 45 is kind 5") << 45 << 440 << 800 << W << H;
        QTest::newRow("kind 6 bottom-left corner") << 6 << -W << 800 << W << H;
        QTest::newRow("kind 7 left") << 7 << -W << 250 << W << H;
        QTest::newRow("kind 8 top-left corner") << 8 << -W << -H << W << H;
        // Kind 9 starts at 136 x 39, centred with integer division: (1280 - 136) / 2 = 572 and
        // (800 - 39) / 2 = 380.
        QTest::newRow("kind 9 minimum size, centred") << 59 << 572 << 380 << 136 << 39;
    }
    void startFrame()
    {
        QFETCH(int, seconds);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        const AboutMotionPlan p = plan(seconds);
        // The final frame is the same centred place for every kind; only the start differs.
        QCOMPARE(p.final, (AboutFrame{440, 250, W, H}));
        QCOMPARE(entranceStart(p), (AboutFrame{left, top, width, height}));
    }

    void horizontalStep_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("step");
        // Sliding kinds: 440 / 250 * 50 = 88. Kind 9: 400 / 300 * 5 = 6.67, which rounds to 7.
        QTest::newRow("sliding: left / top * 50") << 3 << 88;
        QTest::newRow("kind 9: width / height * 5") << 9 << 7;
    }
    void horizontalStep()
    {
        QFETCH(int, seconds);
        QFETCH(int, step);
        QCOMPARE(plan(seconds).horizontalStep, step);
    }

    void stepRoundsTiesToEven()
    {
        // left 25, top 100: 25 / 100 * 50 = 12.5, which rounds to 12.
        const AboutMotionPlan p = planAboutMotion(3, 50, 100, WorkArea{0, 0, 100, 300}, 136, 39);
        // The final place is centred in the 100 x 300 area: (100 - 50) / 2 = 25 and (300 - 100) /
        // 2 = 100.
        QCOMPARE(p.final, (AboutFrame{25, 100, 50, 100}));
        QCOMPARE(p.horizontalStep, 12);
    }

    void everyEntranceEndsExactlyInPlace_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 10; ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }
    // Each of the ten kinds must take at least one step and land exactly on the final frame, with
    // no overshoot and no gap left.
    void everyEntranceEndsExactlyInPlace()
    {
        QFETCH(int, kind);
        const AboutMotionPlan p = plan(kind);
        AboutFrame frame = entranceStart(p);
        const int steps = runEntrance(p, frame);
        QVERIFY(steps > 0);
        QCOMPARE(frame, p.final);
        // A later activation finds the window in place: nothing more happens.
        QVERIFY(!entranceStep(p, frame));
        QCOMPARE(frame, p.final);
    }

    void slideNeverPassesTheFinalPlace()
    {
        // Kind 5 climbs from top 800 in steps of exactly 50 with left fixed at 440. 800 - 250 =
        // 550 = 11 steps, so the last step lands on 250 without passing it.
        const AboutMotionPlan p = plan(5);
        AboutFrame frame = entranceStart(p);
        int previousTop = frame.top;
        while (entranceStep(p, frame)) {
            QCOMPARE(frame.left, 440);
            QCOMPARE(frame.top, previousTop - 50);
            QVERIFY(frame.top >= 250);
            previousTop = frame.top;
        }
    }

    void kindZeroUnrollsOnePixelAtATime()
    {
        const AboutMotionPlan p = plan(0);
        AboutFrame frame = entranceStart(p);
        // The frame grows from the one-pixel start to H. The expected count is H - 2, which is 298
        // for a 300-pixel window.
        QCOMPARE(runEntrance(p, frame), H - 2);
    }

    void kindNineStaysCentred()
    {
        const AboutMotionPlan p = plan(9);
        AboutFrame frame = entranceStart(p);
        while (entranceStep(p, frame)) {
            QVERIFY(frame.width <= W && frame.height <= H);
            // At every step the frame is re-centred on its current size, using the same integer
            // division as the start frame.
            QCOMPARE(frame.left, (1280 - frame.width) / 2);
            QCOMPARE(frame.top, (800 - frame.height) / 2);
        }
    }

    // The first row has area height 300, equal to the window, so the final top is 0. The second
    // has area width 400, so the final left is 0 and 0 / 250 * 50 gives a step of 0. Either case
    // must turn animation off.
    void noEntranceWithoutRoom_data()
    {
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<int>("areaWidth");
        QTest::newRow("work area no taller than the window: final top 0") << H << 1280;
        QTest::newRow("final left 0 gives a sideways step of 0") << 800 << W;
    }
    void noEntranceWithoutRoom()
    {
        QFETCH(int, areaHeight);
        QFETCH(int, areaWidth);
        const AboutMotionPlan p =
            planAboutMotion(3, W, H, WorkArea{0, 0, areaWidth, areaHeight}, 136, 39);
        QVERIFY(!p.animated);
        AboutFrame frame = entranceStart(p);
        // Without animation the start frame is already the final one, and no step moves it.
        QCOMPARE(frame, p.final);
        QVERIFY(!entranceStep(p, frame));
    }

    void exit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        // Kind 0 rolls from 300 down to a height of 1 in 299 steps, keeping top 250. Kind 5 slides
        // down 11 steps of 50, from 250 to 800, the work area's bottom.
        QTest::newRow("kind 0 rolls up to one pixel") << 0 << H - 1 << 250 << 1;
        QTest::newRow("others slide below the work area") << 5 << 11 << 800 << H;
    }
    void exit()
    {
        QFETCH(int, kind);
        QFETCH(int, steps);
        QFETCH(int, top);
        QFETCH(int, height);
        const AboutMotionPlan p = plan(kind);
        AboutFrame frame = p.final;
        int n = 0;
        while (exitStep(p, frame))
            ++n;
        QCOMPARE(n, steps);
        QCOMPARE(frame.top, top);
        QCOMPARE(frame.height, height);
    }

    void workAreaOffset()
    {
        // A panel on the left: the window comes from beyond the work area's own edges.
        const WorkArea area{100, 30, 1180, 770};
        const AboutMotionPlan p = planAboutMotion(8, W, H, area, 136, 39);
        // Kind 8 starts one window beyond the offset area's top-left corner: (100 - 400, 30 - 300)
        // = (-300, -270), not from screen position 0.
        QCOMPARE(entranceStart(p), (AboutFrame{100 - W, 30 - H, W, H}));
    }
};

QTEST_APPLESS_MAIN(TestAboutMotion)
#include "tst_aboutmotion.moc"
