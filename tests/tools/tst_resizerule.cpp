// SPDX-License-Identifier: MIT
#include <QTest>

#include "imaging/bitmap.h"
#include "tools/resizerule.h"

// Checks resizedSize, which scales one side to a typed length and derives the other, and
// resampleBitmap, which scales pixels to that size.
class TestResizeRule : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the source size, the typed length, whether it is the height, and the expected
    // width and height.
    void sizeRule_data()
    {
        QTest::addColumn<int>("sourceWidth");
        QTest::addColumn<int>("sourceHeight");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("heightGiven");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The derived side is the scaled value plus a half, cut to an integer, as the row names
        // show: 500 * 750 / 1000 = 375, plus 0.5 is 375.5, cut to 375; 333 gives 249.75 + 0.5 =
        // 250.25, so 250.
        QTest::newRow("width 500: 375.5 cut to 375") << 1000 << 750 << 500 << false << 500 << 375;
        QTest::newRow("width 333: 249.75 rounds to 250")
            << 1000 << 750 << 333 << false << 333 << 250;
        // 334 / 1000 is not exact in base 2: the product lands just under 250.5.
        QTest::newRow("width 334 gives 250 not 251") << 1000 << 750 << 334 << false << 334 << 250;
        // Typed height 1 gives a width of 1000 / 750 = 1.33, plus 0.5 is 1.83, cut to 1.
        QTest::newRow("height 1: 1.83 cut to 1") << 1000 << 750 << 1 << true << 1 << 1;
        QTest::newRow("width 1: 1.25 cut to 1") << 1000 << 750 << 1 << false << 1 << 1;
        QTest::newRow("3 x 1 at width 333") << 3 << 1 << 333 << false << 333 << 111;
        // 1 * 1 / 3 = 0.33, plus 0.5 is 0.83, cut to 0, so the target has no height and cannot be
        // saved.
        QTest::newRow("3 x 1 at width 1 loses its height") << 3 << 1 << 1 << false << 1 << 0;
        QTest::newRow("typed 0") << 1000 << 750 << 0 << false << 0 << 0;
        QTest::newRow("height 0") << 1000 << 750 << 0 << true << 0 << 0;
        QTest::newRow("own width keeps the height") << 1001 << 777 << 1001 << false << 1001 << 777;
        QTest::newRow("enlarging by height") << 640 << 480 << 960 << true << 1280 << 960;
        // 999999 * 1000000 lies far above the int range, so the height is held at 2147483647
        // rather than wrapping round.
        QTest::newRow("huge width is capped, not wrapped")
            << 1 << 1000000 << 999999 << false << 999999 << 2147483647;
        // A 0 by 0 source gives a 0 by 0 target whatever length is typed.
        QTest::newRow("empty source") << 0 << 0 << 100 << false << 0 << 0;
    }

    void sizeRule()
    {
        QFETCH(int, sourceWidth);
        QFETCH(int, sourceHeight);
        QFETCH(int, typed);
        QFETCH(bool, heightGiven);
        QFETCH(int, width);
        QFETCH(int, height);
        const ResizeTarget target = resizedSize(sourceWidth, sourceHeight, typed, heightGiven);
        QCOMPARE(target.width, width);
        QCOMPARE(target.height, height);
        // saveable is true exactly when both sides are positive.
        QCOMPARE(target.saveable(), width > 0 && height > 0);
    }

    // Without smoothing each target pixel copies one source pixel: doubling 4 by 1 to 8 by 2
    // repeats each colour twice across and once down, so target x reads source x / 2.
    void resampleRepeatsAndDropsPixels()
    {
        imaging::Bitmap source(4, 1);
        const imaging::Pixel colours[] = {imaging::rgb(255, 0, 0), imaging::rgb(0, 255, 0),
                                          imaging::rgb(0, 0, 255), imaging::rgb(0, 0, 0)};
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, 0, colours[x]);

        const imaging::Bitmap wide = resampleBitmap(source, {8, 2});
        QCOMPARE(wide.width(), 8);
        QCOMPARE(wide.height(), 2);
        for (int x = 0; x < 8; ++x) {
            QCOMPARE(wide.pixel(x, 0), colours[x / 2]);
            QCOMPARE(wide.pixel(x, 1), colours[x / 2]);
        }
        // No averaging when shrinking: every pixel is one of the source's.
        const imaging::Bitmap narrow = resampleBitmap(source, {2, 1});
        for (int x = 0; x < 2; ++x)
            QVERIFY(std::find(std::begin(colours), std::end(colours), narrow.pixel(x, 0)) !=
                    std::end(colours));
    }

    void resampleSmoothAverages()
    {
        imaging::Bitmap source(4, 2);
        source.fill(imaging::rgb(0, 0, 0));
        // Starting at y % 2 and stepping by 2 gives a checkerboard, so each half of the target
        // covers two white and two black pixels.
        for (int y = 0; y < 2; ++y)
            for (int x = y % 2; x < 4; x += 2)
                source.setPixel(x, y, imaging::rgb(255, 255, 255));
        const imaging::Bitmap half = resampleBitmap(source, {2, 1}, true);
        // Black and white light mixed half and half.
        QCOMPARE(half.pixel(0, 0), imaging::rgb(188, 188, 188));
        QCOMPARE(half.pixel(1, 0), imaging::rgb(188, 188, 188));
        QVERIFY(!half.transparentColour());
    }

    // A target with any side 0 yields a null bitmap.
    void resampleToAZeroSideIsEmpty()
    {
        const imaging::Bitmap source(3, 1);
        QVERIFY(resampleBitmap(source, {1, 0}).isNull());
    }
};

QTEST_APPLESS_MAIN(TestResizeRule)
#include "tst_resizerule.moc"
