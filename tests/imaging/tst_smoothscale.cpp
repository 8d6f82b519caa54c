// SPDX-License-Identifier: MIT
#include <QTest>

#include <random>

#include "imaging/bitmap.h"
#include "imaging/errors.h"
#include "imaging/smoothscale.h"

using namespace imaging;

namespace {

// Used as the transparent key in the key and thumbnail tests, each time set through
// setTransparentColour.
constexpr Pixel kKey = 0xFFFF00FFu; // magenta, a typical transparent colour
constexpr Pixel kRed = 0xFFFF0000u;
constexpr Pixel kBlue = 0xFF0000FFu;

// All three channels are equal, so grey(188) is rgb(188, 188, 188). Callers pass codes 0 to 255.
Pixel grey(int level)
{
    return rgb(std::uint32_t(level), std::uint32_t(level), std::uint32_t(level));
}

// One row of pixels as a bitmap, and back.
Bitmap rowOf(const QList<Pixel> &pixels)
{
    // The bitmap is as wide as the list and one line high, so scaling it to a height of 1 changes
    // only its width.
    Bitmap b(int(pixels.size()), 1);
    for (int x = 0; x < pixels.size(); ++x)
        b.setPixel(x, 0, pixels[x]);
    return b;
}

QList<Pixel> pixelsOf(const Bitmap &b)
{
    // Reads row by row, top line first, so a one-line bitmap gives back the list rowOf was built
    // from, and a one-column bitmap lists its pixels top to bottom.
    QList<Pixel> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            out << b.pixel(x, y);
    return out;
}

Bitmap noise(int w, int h, unsigned seed)
{
    Bitmap b(w, h);
    // The fixed seed gives the same picture on every run, so a failing comparison repeats. The top
    // byte is always FF, like the colours above, and only the lower 24 bits vary.
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return b;
}

Bitmap transposed(const Bitmap &b)
{
    // Width and height swap and pixel (x, y) lands at (y, x), so a one-line row becomes a
    // one-pixel-wide column.
    Bitmap t(b.height(), b.width());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            t.setPixel(y, x, b.pixel(x, y));
    // The key travels with the pixels, so a keyed bitmap stays keyed after turning.
    t.setTransparentColour(b.transparentColour());
    return t;
}

} // namespace

class TestSmoothScale : public QObject
{
    Q_OBJECT

private slots:
    void checkerboardHalvedIsUniformGrey_data();
    void checkerboardHalvedIsUniformGrey();
    void exactAverages_data();
    void exactAverages();
    void uniformColourStays_data();
    void uniformColourStays();
    void keyDoesNotBleed_data();
    void keyDoesNotBleed();
    void partMatchesWhole_data();
    void partMatchesWhole();
    void readsRowsOnceInOrder_data();
    void readsRowsOnceInOrder();
    void thumbnail_data();
    void thumbnail();
    void thumbnailShowsBackgroundForKey();
    void badSizesThrow();
};

void TestSmoothScale::checkerboardHalvedIsUniformGrey_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("2 x 2") << 2 << 2;
    QTest::newRow("8 x 6") << 8 << 6;
    QTest::newRow("640 x 2") << 640 << 2;
}

// Half black, half white light is 0.5, which is sRGB 188: what the checkerboard looks like
// from afar. Averaging the codes instead would give a darker 128.
void TestSmoothScale::checkerboardHalvedIsUniformGrey()
{
    QFETCH(int, width);
    QFETCH(int, height);
    Bitmap board(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.setPixel(x, y, (x + y) % 2 ? grey(255) : grey(0));
    // Every size above is even, so each output pixel covers exactly one 2 x 2 block of two black
    // and two white pixels, with no partly covered source pixel.
    const Bitmap half = smoothScaled(board, width / 2, height / 2);
    for (Pixel p : pixelsOf(half))
        QCOMPARE(p, grey(188));
}

void TestSmoothScale::exactAverages_data()
{
    QTest::addColumn<QList<Pixel>>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<Pixel>>("expected");
    // Light means of the codes, rounded to the nearest code.
    QTest::newRow("two greys") << QList<Pixel>{grey(50), grey(200)} << 1
                               << QList<Pixel>{grey(150)};
    // Codes 10, 20, 30 and 40 average 25 as codes, but their light averages about 0.0109, which
    // rounds back to code 27. Likewise 50 and 200 give 150 rather than 125.
    QTest::newRow("four to one") << QList<Pixel>{grey(10), grey(20), grey(30), grey(40)} << 1
                                 << QList<Pixel>{grey(27)};
    // 3 to 2: each output covers one pixel and half of the middle one.
    QTest::newRow("3 to 2 shares the middle")
        << QList<Pixel>{grey(0), grey(255), grey(0)} << 2 << QList<Pixel>{grey(156), grey(156)};
    // Each output covers one and a half source pixels, so the first weighs 40 at two thirds and
    // 100 at one third: light 0.0212 and 0.127 mix to 0.0566, which is code 67.
    QTest::newRow("3 to 2 uneven") << QList<Pixel>{grey(40), grey(100), grey(220)} << 2
                                   << QList<Pixel>{grey(67), grey(191)};
    // Each channel is averaged on its own. Red and blue each mix full with none, giving 188 as in
    // the checkerboard, while green stays 0.
    QTest::newRow("channels apart") << QList<Pixel>{kRed, kBlue} << 1
                                    << QList<Pixel>{rgb(188, 0, 188)};
    QTest::newRow("same size copies")
        << QList<Pixel>{grey(1), rgb(2, 3, 4), grey(254)} << 3
        << QList<Pixel>{grey(1), rgb(2, 3, 4), grey(254)};
    // Growth: sample centres line up, the ends repeat the edge pixels.
    QTest::newRow("2 to 4 grows") << QList<Pixel>{grey(0), grey(255)} << 4
                                  << QList<Pixel>{grey(0), grey(137), grey(225), grey(255)};
    // Output i is centred at source position (i + 0.5) * 3 / 5 - 0.5, clamped at the ends. Output
    // 1 lies at 0.4, between 0 and 128, so light 0.4 * 0.216 = 0.086 gives 83. Output 2 falls
    // exactly on 128.
    QTest::newRow("3 to 5 grows") << QList<Pixel>{grey(0), grey(128), grey(255)} << 5
                                  << QList<Pixel>{grey(0), grey(83), grey(128), grey(216),
                                                  grey(255)};
    QTest::newRow("1 to 3 repeats") << QList<Pixel>{rgb(9, 99, 199)} << 3
                                    << QList<Pixel>{rgb(9, 99, 199), rgb(9, 99, 199),
                                                    rgb(9, 99, 199)};
}

// Along a row, and the same along a column, which takes the other pass.
void TestSmoothScale::exactAverages()
{
    QFETCH(QList<Pixel>, source);
    QFETCH(int, width);
    QFETCH(QList<Pixel>, expected);
    const Bitmap row = rowOf(source);
    QCOMPARE(pixelsOf(smoothScaled(row, width, 1)), expected);
    // The column grows by scaling to a width of 1 and a height of width. pixelsOf then reads it
    // top to bottom, which matches the row order.
    QCOMPARE(pixelsOf(smoothScaled(transposed(row), 1, width)), expected);
}

void TestSmoothScale::uniformColourStays_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("shrink") << 7 << 3;
    QTest::newRow("grow") << 41 << 29;
    QTest::newRow("wider, lower") << 40 << 2;
    // The 13 x 11 source is shrunk, grown, widened while made lower, and squeezed into one pixel
    // that covers all of it.
    QTest::newRow("to one pixel") << 1 << 1;
}

void TestSmoothScale::uniformColourStays()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // The colours include both ends of the range and code 1. A flat area must come back as exactly
    // its own code, with no drift from rounding.
    for (Pixel colour : {grey(0), grey(1), grey(128), grey(255), rgb(3, 200, 77)}) {
        Bitmap b(13, 11);
        b.fill(colour);
        for (Pixel p : pixelsOf(smoothScaled(b, width, height)))
            QCOMPARE(p, colour);
    }
}

void TestSmoothScale::keyDoesNotBleed_data()
{
    QTest::addColumn<QList<Pixel>>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("flatten");
    QTest::addColumn<QList<Pixel>>("expected");
    // Onto white: half red, half white background; magenta would lift blue to 255.
    QTest::newRow("onto white, shrink") << QList<Pixel>{kRed, kKey, kRed, kKey} << 2 << true
                                        << QList<Pixel>{rgb(255, 188, 188), rgb(255, 188, 188)};
    // The key is flattened to white before scaling, so green and blue climb 0, 137, 225, 255 as in
    // the plain 2 to 4 growth while red stays full.
    QTest::newRow("onto white, grow") << QList<Pixel>{kRed, kKey} << 4 << true
                                      << QList<Pixel>{kRed, rgb(255, 137, 137),
                                                      rgb(255, 225, 225), grey(255)};
    // Kept: the mean of the opaque part where it covers at least half, else the key.
    QTest::newRow("kept, half covered") << QList<Pixel>{kKey, kKey, kKey, kRed} << 2 << false
                                        << QList<Pixel>{kKey, kRed};
    // Four pixels go into one and the blue covers only a quarter, below half, so the output is the
    // key.
    QTest::newRow("kept, quarter covered") << QList<Pixel>{kKey, kKey, kKey, kBlue} << 1 << false
                                           << QList<Pixel>{kKey};
    // The key pixels drop out of the mean, leaving 50 and 200, which give 150 as in the plain
    // two-grey case.
    QTest::newRow("kept, opaque mean") << QList<Pixel>{grey(50), kKey, grey(200), kKey} << 1
                                       << false << QList<Pixel>{grey(150)};
}

void TestSmoothScale::keyDoesNotBleed()
{
    QFETCH(QList<Pixel>, source);
    QFETCH(int, width);
    QFETCH(bool, flatten);
    QFETCH(QList<Pixel>, expected);
    Bitmap row = rowOf(source);
    row.setTransparentColour(kKey);
    // The target rectangle covers all of out, so the draw writes every pixel.
    Bitmap out(width, 1);
    // KeyHandling{kWhite} flattens key pixels onto white. The empty KeyHandling keeps them as the
    // key.
    smoothStretchDraw(row, out, {0, 0, width, 1},
                      flatten ? KeyHandling{kWhite} : KeyHandling{});
    QCOMPARE(pixelsOf(out), expected);
    // When the key is kept, smoothScaled must also carry kKey over as the transparent colour of
    // its result.
    if (!flatten)
        QCOMPARE(smoothScaled(row, width, 1).transparentColour(), std::optional<Pixel>(kKey));
}

void TestSmoothScale::partMatchesWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Rect>("target");
    QTest::newRow("shrunk, left and top cut") << 40 << 30 << Rect{-7, -5, 61, 43};
    QTest::newRow("grown, right and bottom cut") << 40 << 30 << Rect{3, 2, 190, 77};
    QTest::newRow("grown, every side cut") << 20 << 20 << Rect{-33, -21, 97, 93};
}

// The viewer draws only what shows: a clipped draw gives the pixels of a whole one.
void TestSmoothScale::partMatchesWhole()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Rect, target);
    // Random colours make neighbouring pixels differ, so a sample taken from the wrong place shows
    // up. The fixed seed gives both draws the same source.
    const Bitmap src = noise(37, 29, 5);
    const Bitmap whole = smoothScaled(src, target.width, target.height);
    Bitmap part(width, height);
    smoothStretchDraw(src, part, target, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Maps a destination pixel to its place in the whole picture: with target.x = -7, x =
            // 0 is whole column 7.
            const int wx = x - target.x;
            const int wy = y - target.y;
            const bool inside = wx >= 0 && wy >= 0 && wx < target.width && wy < target.height;
            // Outside the target, the part keeps the pixels it started with, which this test
            // expects to be white.
            QCOMPARE(part.pixel(x, y), inside ? whole.pixel(wx, wy) : kWhite);
        }
    }
}

void TestSmoothScale::readsRowsOnceInOrder_data()
{
    QTest::addColumn<int>("sourceHeight");
    QTest::addColumn<int>("height");
    QTest::newRow("shrink 3 to 2") << 30 << 20;
    QTest::newRow("shrink by 7") << 70 << 10;
    QTest::newRow("grow") << 10 << 37;
    QTest::newRow("same") << 12 << 12;
}

// quiltora-merge reads JPEG rows as they are decoded: never back, never twice.
void TestSmoothScale::readsRowsOnceInOrder()
{
    QFETCH(int, sourceHeight);
    QFETCH(int, height);
    const Bitmap src = noise(16, sourceHeight, 9);
    // Turns 16-wide rows of sourceHeight lines into 23-wide rows of height lines, with no key and
    // default key handling.
    SmoothScaler scaler(16, sourceHeight, 23, height, std::nullopt, {});
    QList<int> asked;
    const SmoothScaler::RowFetch fetch = [&](std::int32_t y) {
        asked << y;
        return src.row(y);
    };
    std::vector<Pixel> out(23);
    for (int y = 0; y < height; ++y)
        scaler.scaleRow(y, out.data(), fetch);
    // Strictly rising row numbers rule out both reading a row twice and going back.
    for (int i = 1; i < asked.size(); ++i)
        QVERIFY2(asked[i] > asked[i - 1], qPrintable(QStringLiteral("row %1").arg(asked[i])));
    // The scaler's own record must agree with the last row it actually asked for.
    QCOMPARE(asked.last(), scaler.lastSourceRowRead());
}

void TestSmoothScale::thumbnail_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("thumbWidth");
    QTest::addColumn<int>("thumbHeight");
    // Fits inside the 16 x 16 box and keeps its shape, so 4000 x 3000 gives 16 x 12.
    QTest::newRow("landscape photo") << 4000 << 3000 << 16 << 12;
    QTest::newRow("portrait photo") << 3000 << 4000 << 12 << 16;
    // 5000 x 10 scales to 16 x 0.032 lines, yet the thumbnail keeps one line.
    QTest::newRow("long strip") << 5000 << 10 << 16 << 1;
    QTest::newRow("small stays") << 9 << 5 << 9 << 5;
    // 10 x 40 is limited by its height, giving 16 lines and 4 columns. The 9 x 5 row already fits
    // and is not enlarged.
    QTest::newRow("one side fits") << 10 << 40 << 4 << 16;
}

void TestSmoothScale::thumbnail()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, thumbWidth);
    QFETCH(int, thumbHeight);
    Bitmap picture(width, height);
    picture.fill(rgb(10, 120, 230));
    const Bitmap thumb = makeThumbnail(picture, 16, 16, kWhite);
    QCOMPARE(thumb.width(), thumbWidth);
    QCOMPARE(thumb.height(), thumbHeight);
    // A flat picture keeps its colour through the scaling, checked at the centre.
    QCOMPARE(thumb.pixel(thumbWidth / 2, thumbHeight / 2), rgb(10, 120, 230));
}

void TestSmoothScale::thumbnailShowsBackgroundForKey()
{
    Bitmap picture(64, 64);
    picture.fill(kKey);
    picture.fillRect({0, 0, 32, 64}, grey(0));
    picture.setTransparentColour(kKey);
    const Bitmap thumb = makeThumbnail(picture, 8, 8, kWhite);
    QCOMPARE(thumb.pixel(0, 0), grey(0));
    // The key half shows the white background given to makeThumbnail. With no key pixels left, the
    // thumbnail carries no transparent colour.
    QCOMPARE(thumb.pixel(7, 7), kWhite);
    QVERIFY(!thumb.transparentColour());
}

void TestSmoothScale::badSizesThrow()
{
    // A source with no width, or a target with no height, is refused as soon as the scaler is
    // built.
    QVERIFY_THROWS_EXCEPTION(Error, SmoothScaler(0, 5, 5, 5, std::nullopt, {}));
    QVERIFY_THROWS_EXCEPTION(Error, SmoothScaler(5, 5, 5, 0, std::nullopt, {}));
    QVERIFY_THROWS_EXCEPTION(Error, SmoothScaler(5, 5, 5, 5, std::nullopt, {}, 3, 3));
    const Bitmap src = noise(4, 4, 1);
    // 2^20 by 2^20 is 2^40 pixels, and the request must end in an AllocationError.
    QVERIFY_THROWS_EXCEPTION(AllocationError, smoothScaled(src, 1 << 20, 1 << 20));
}

QTEST_APPLESS_MAIN(TestSmoothScale)
#include "tst_smoothscale.moc"
