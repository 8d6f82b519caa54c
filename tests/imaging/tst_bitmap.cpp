// SPDX-License-Identifier: MIT
#include <QTest>

#include <random>

#include "imaging/bitmap.h"
#include "imaging/errors.h"

using namespace imaging;

// Registers Rect with Qt's type system so it can be a QTest data column.
Q_DECLARE_METATYPE(imaging::Rect)

namespace {

// Fills a bitmap with opaque pixels: alpha is 0xFF and the three colour bytes are random. The
// seeded generator makes each call with the same seed give the same picture.
Bitmap noise(int w, int h, unsigned seed)
{
    Bitmap b(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return b;
}

} // namespace

class TestBitmap : public QObject
{
    Q_OBJECT

private slots:
    void stretchRule_data();
    void stretchRule();
    void stretchMatchesRule_data();
    void stretchMatchesRule();
    void stretchSkipsTransparent();
    void drawSkipsTransparent_data();
    void drawSkipsTransparent();
    void fillRectClips_data();
    void fillRectClips();
    void allocationFailure_data();
    void allocationFailure();
    void newBitmapIsWhite();
    void copyKeepsTransparentColour();
    void settingsColour();
};

void TestBitmap::stretchRule_data()
{
    QTest::addColumn<int>("srcSize");
    QTest::addColumn<int>("dstSize");
    QTest::addColumn<QList<int>>("sources");
    QTest::newRow("2 to 5") << 2 << 5 << QList<int>{0, 0, 1, 1, 1};
    QTest::newRow("5 to 2") << 5 << 2 << QList<int>{1, 3};
    QTest::newRow("1 to 4") << 1 << 4 << QList<int>{0, 0, 0, 0};
    QTest::newRow("4 to 1") << 4 << 1 << QList<int>{2};
    QTest::newRow("same size") << 3 << 3 << QList<int>{0, 1, 2};
    QTest::newRow("3 to 7") << 3 << 7 << QList<int>{0, 0, 1, 1, 1, 2, 2};
}

// Checks stretchSourceIndex for every destination index. It then checks that stretchSourceRange
// over the whole span gives the first and last source index, and that a range running 5 past the
// end stops at the last one.
void TestBitmap::stretchRule()
{
    QFETCH(int, srcSize);
    QFETCH(int, dstSize);
    QFETCH(QList<int>, sources);
    QList<int> actual;
    for (int d = 0; d < dstSize; ++d)
        actual << stretchSourceIndex(d, srcSize, dstSize);
    QCOMPARE(actual, sources);
    const SourceRange all = stretchSourceRange(0, dstSize, srcSize, dstSize);
    QCOMPARE(all.first, sources.first());
    QCOMPARE(all.last, sources.last());
    const SourceRange tail = stretchSourceRange(dstSize - 1, dstSize + 5, srcSize, dstSize);
    QCOMPARE(tail.first, sources.last());
    QCOMPARE(tail.last, sources.last());
}

void TestBitmap::stretchMatchesRule_data()
{
    QTest::addColumn<int>("srcW");
    QTest::addColumn<int>("srcH");
    QTest::addColumn<Rect>("target");
    QTest::newRow("enlarge 3x") << 7 << 5 << Rect{2, 3, 21, 15};
    QTest::newRow("shrink") << 40 << 30 << Rect{0, 0, 9, 7};
    QTest::newRow("odd ratio") << 13 << 11 << Rect{1, 1, 17, 29};
    QTest::newRow("clipped left and top") << 10 << 10 << Rect{-5, -7, 30, 30};
    QTest::newRow("clipped right and bottom") << 10 << 10 << Rect{20, 25, 30, 30};
    QTest::newRow("entirely outside") << 4 << 4 << Rect{100, 0, 10, 10};
}

// The target starts filled with rgb(1, 2, 3). Every pixel inside the target rectangle must come
// from the source pixel that stretchSourceIndex chooses on each axis, and every pixel outside must
// be untouched. Clipping must not shift the mapping: with target x at -5, destination column 0
// must use the source column for index 5.
void TestBitmap::stretchMatchesRule()
{
    QFETCH(int, srcW);
    QFETCH(int, srcH);
    QFETCH(Rect, target);
    const Bitmap src = noise(srcW, srcH, 7);
    Bitmap dst(40, 40);
    dst.fill(rgb(1, 2, 3));
    stretchDraw(src, dst, target);
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            const bool inside = x >= target.x && x < target.x + target.width && y >= target.y &&
                                y < target.y + target.height;
            const Pixel want =
                inside ? src.pixel(stretchSourceIndex(x - target.x, srcW, target.width),
                                   stretchSourceIndex(y - target.y, srcH, target.height))
                       : rgb(1, 2, 3);
            // Fails at the first wrong pixel, so a bad case reports once instead of once per
            // pixel.
            if (dst.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("wrong pixel at %1, %2").arg(x).arg(y)));
        }
    }
}

// Stretches 2 x 1 to 4 x 2, with magenta as the transparent key on the left pixel. In skip mode,
// cells that map to the key keep their 9, 9, 9, while column 2 gets the blue pixel. In opaque
// mode, the key colour is drawn.
void TestBitmap::stretchSkipsTransparent()
{
    Bitmap src(2, 1);
    src.setPixel(0, 0, rgb(255, 0, 255));
    src.setPixel(1, 0, rgb(0, 0, 255));
    src.setTransparentColour(rgb(255, 0, 255));
    Bitmap dst(4, 2);
    dst.fill(rgb(9, 9, 9));
    stretchDraw(src, dst, {0, 0, 4, 2}, TransparentMode::SkipTransparent);
    QCOMPARE(dst.pixel(0, 1), rgb(9, 9, 9));
    QCOMPARE(dst.pixel(1, 0), rgb(9, 9, 9));
    QCOMPARE(dst.pixel(2, 1), rgb(0, 0, 255));
    stretchDraw(src, dst, {0, 0, 4, 2}, TransparentMode::Opaque);
    QCOMPARE(dst.pixel(0, 1), rgb(255, 0, 255));
}

void TestBitmap::drawSkipsTransparent_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("inside") << 1 << 1;
    QTest::newRow("hanging off the top left") << -1 << -2;
    QTest::newRow("hanging off the bottom right") << 4 << 3;
}

// A 3 x 3 noise picture has its centre set to the key colour. Every covered pixel must get the
// source pixel except that centre, which keeps 5, 5, 5. For example, at offset (-1, -2), only
// source (1, 2) and (2, 2) land, at (0, 0) and (1, 0).
void TestBitmap::drawSkipsTransparent()
{
    QFETCH(int, x);
    QFETCH(int, y);
    const Pixel key = rgb(0, 255, 0);
    Bitmap src = noise(3, 3, 1);
    src.setPixel(1, 1, key);
    src.setTransparentColour(key);
    Bitmap dst(6, 5);
    dst.fill(rgb(5, 5, 5));
    draw(src, dst, x, y);
    for (int ty = 0; ty < dst.height(); ++ty) {
        for (int tx = 0; tx < dst.width(); ++tx) {
            const int sx = tx - x;
            const int sy = ty - y;
            const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 3 && !(sx == 1 && sy == 1);
            QCOMPARE(dst.pixel(tx, ty), covered ? src.pixel(sx, sy) : rgb(5, 5, 5));
        }
    }
}

// A 5 x 4 bitmap has 20 pixels. Overhanging rectangles are clipped to them, and a negative width
// or INT32_MAX offsets fill nothing.
void TestBitmap::fillRectClips_data()
{
    QTest::addColumn<Rect>("rect");
    QTest::addColumn<int>("filled");
    QTest::newRow("inside") << Rect{1, 1, 2, 2} << 4;
    QTest::newRow("overhanging every side") << Rect{-3, -3, 100, 100} << 20;
    QTest::newRow("negative size") << Rect{2, 2, -1, 3} << 0;
    QTest::newRow("huge offsets") << Rect{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX} << 0;
}

void TestBitmap::fillRectClips()
{
    QFETCH(Rect, rect);
    QFETCH(int, filled);
    Bitmap b(5, 4);
    // A new bitmap is white, so the count of black pixels equals the number of pixels filled.
    b.fillRect(rect, rgb(0, 0, 0));
    int count = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            count += b.pixel(x, y) == rgb(0, 0, 0);
    QCOMPARE(count, filled);
}

void TestBitmap::allocationFailure_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("2^31 x 2^31 - 1") << INT32_MAX << INT32_MAX;
    // One row more than 32768 x 16384 pixels.
    QTest::newRow("just past the pixel cap") << (1 << 15) << (1 << 14) + 1;
}

void TestBitmap::allocationFailure()
{
    QFETCH(int, width);
    QFETCH(int, height);
    try {
        Bitmap b(width, height);
        QFAIL("no error for an impossible bitmap");
    } catch (const AllocationError &e) {
        // bytes() reports the requested size at 4 bytes per pixel, computed in 64 bits. For 32768
        // x 16385, that is 2,147,614,720.
        QCOMPARE(e.bytes(), std::uint64_t(width) * std::uint64_t(height) * 4);
    }
}

void TestBitmap::newBitmapIsWhite()
{
    const Bitmap b(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(b.pixel(x, y), kWhite);
    // A new bitmap starts without any transparent colour.
    QVERIFY(!b.transparentColour());
}

void TestBitmap::copyKeepsTransparentColour()
{
    Bitmap b = noise(4, 4, 3);
    b.setTransparentColour(b.pixel(2, 2));
    const Bitmap copy = b;
    QCOMPARE(copy.transparentColour(), b.transparentColour());
    QCOMPARE(copy.pixel(3, 3), b.pixel(3, 3));
    // The copy owns its own pixel buffer, yet it has the same pixels and transparent colour.
    QVERIFY(copy.bits() != b.bits());
}

void TestBitmap::settingsColour()
{
    // Settings keep red in the low byte.
    QCOMPARE(pixelFromSettingsColour(0x0000FF), rgb(255, 0, 0));
    QCOMPARE(pixelFromSettingsColour(0xFF0000), rgb(0, 0, 255));
    // With red in the low byte, 0x12, 0x34, 0x56 becomes 0x563412.
    QCOMPARE(settingsColourFromPixel(rgb(0x12, 0x34, 0x56)), 0x563412u);
}

// No application object is created, because these tests use only imaging types and QTest.
QTEST_APPLESS_MAIN(TestBitmap)
#include "tst_bitmap.moc"
