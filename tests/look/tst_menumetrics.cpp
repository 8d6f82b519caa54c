// SPDX-License-Identifier: MIT
#include <QTest>

#include "look/menumetrics.h"

class TestMenuMetrics : public QObject
{
    Q_OBJECT

private slots:
    void blendsToWhite_data();
    void blendsToWhite();
    void darken_data();
    void darken();
    void popupItem_data();
    void popupItem();
    void gutter_data();
    void gutter();
    void checkGlyph();
};

// Each channel moves toward 255 by the percentage and is rounded half to even. For highlight 65: 0
// + 255 × 0.65 = 165.75 → 166, 120 + 135 × 0.65 = 207.75 → 208, 215 + 40 × 0.65 = 241.
void TestMenuMetrics::blendsToWhite_data()
{
    QTest::addColumn<PackedColor>("colour");
    QTest::addColumn<int>("percent");
    QTest::addColumn<PackedColor>("expected");
    QTest::newRow("black 50: 127.5 rounds to even 128")
        << rgbColor(0, 0, 0) << 50 << rgbColor(128, 128, 128);
    QTest::newRow("any colour 100 is white")
        << rgbColor(12, 200, 77) << 100 << rgbColor(255, 255, 255);
    QTest::newRow("0 keeps the colour") << rgbColor(12, 200, 77) << 0 << rgbColor(12, 200, 77);
    // 1 + 254 x 0.5 = 128 exactly; 2 + 253 x 0.5 = 128.5 to the even 128; 3 gives 129.
    QTest::newRow("x.5 rounds to even") << rgbColor(1, 2, 3) << 50 << rgbColor(128, 128, 129);
    QTest::newRow("highlight 65") << rgbColor(0, 120, 215) << 65 << rgbColor(166, 208, 241);
    QTest::newRow("aqua 75") << rgbColor(0, 255, 255) << 75 << rgbColor(191, 255, 255);
    QTest::newRow("channels stay apart") << rgbColor(255, 0, 0) << 50 << rgbColor(255, 128, 128);
}

void TestMenuMetrics::blendsToWhite()
{
    QFETCH(PackedColor, colour);
    QFETCH(int, percent);
    QFETCH(PackedColor, expected);
    QCOMPARE(blendedToWhite(colour, percent), expected);
}

// The amount is taken from each channel and the result stops at 0: 30 − 50 → 0, 60 − 50 = 10, 90 −
// 50 = 40.
void TestMenuMetrics::darken_data()
{
    QTest::addColumn<PackedColor>("colour");
    QTest::addColumn<int>("amount");
    QTest::addColumn<PackedColor>("expected");
    QTest::newRow("30,60,90 by 50") << rgbColor(30, 60, 90) << 50 << rgbColor(0, 10, 40);
    QTest::newRow("white by 50") << rgbColor(255, 255, 255) << 50 << rgbColor(205, 205, 205);
    QTest::newRow("black stays black") << rgbColor(0, 0, 0) << 50 << rgbColor(0, 0, 0);
}

void TestMenuMetrics::darken()
{
    QFETCH(PackedColor, colour);
    QFETCH(int, amount);
    QFETCH(PackedColor, expected);
    QCOMPARE(darkened(colour, amount), expected);
}

// In these rows an item's width is gutter + 5 + text + 10, and never less than MinItemWidth. For
// 16-pixel images: 20 + 5 + 60 + 10 = 95. Without images the gutter is the item's height: 18 + 75
// = 93. A separator is 11 high where a normal item would be taller than 20, and 5 high otherwise.
void TestMenuMetrics::popupItem_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("imageWidth");
    QTest::addColumn<int>("imageHeight");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // "W" is 13 pixels high in every row; the toolkit proposes 100 x 17.
    QTest::newRow("16-pixel images: height 20, gutter 20")
        << true << false << 16 << 16 << 0 << 18 << 60 << 95 << 20;
    QTest::newRow("24-pixel images: height 28, gutter 28")
        << true << false << 24 << 24 << 0 << 18 << 60 << 103 << 28;
    QTest::newRow("image wider than the item: gutter image + 5")
        << true << false << 30 << 16 << 0 << 18 << 60 << 110 << 20;
    QTest::newRow("no images: height MinItemHeight")
        << false << false << 0 << 0 << 0 << 18 << 60 << 93 << 18;
    QTest::newRow("short caption takes MinItemWidth")
        << false << false << 0 << 0 << 50 << 18 << 10 << 50 << 18;
    QTest::newRow("separator, 16-pixel images: 5 high, width proposed")
        << true << true << 16 << 16 << 0 << 18 << 60 << 100 << 5;
    QTest::newRow("separator, 24-pixel images: 11 high")
        << true << true << 24 << 24 << 0 << 18 << 60 << 100 << 11;
    QTest::newRow("separator, MinItemHeight 21: 11 high")
        << true << true << 16 << 16 << 0 << 21 << 60 << 100 << 11;
    QTest::newRow("separator, MinItemHeight 20: 5 high")
        << true << true << 16 << 16 << 0 << 20 << 60 << 100 << 5;
    QTest::newRow("separator without images: 5 high")
        << false << true << 0 << 0 << 0 << 18 << 60 << 93 << 5;
    QTest::newRow("separator without images, MinItemHeight 22: 11 high")
        << false << true << 0 << 0 << 0 << 22 << 60 << 97 << 11;
}

// The letter height is fixed at 13 for every row, and the toolkit's proposal is 100 x 17.
void TestMenuMetrics::popupItem()
{
    QFETCH(bool, images);
    QFETCH(bool, separator);
    QFETCH(int, imageWidth);
    QFETCH(int, imageHeight);
    QFETCH(int, minWidth);
    QFETCH(int, minHeight);
    QFETCH(int, textWidth);
    QFETCH(int, width);
    QFETCH(int, height);
    MenuItemMetricsInput in;
    in.hasImages = images;
    in.separator = separator;
    in.imageWidth = imageWidth;
    in.imageHeight = imageHeight;
    in.letterHeight = 13;
    in.textWidth = textWidth;
    in.minItemWidth = minWidth;
    in.minItemHeight = minHeight;
    QCOMPARE(measurePopupItem(in, {100, 17}), (MenuItemSize{width, height}));
}

// In these rows the gutter is one more than the largest of the item's height, image side + 4, and
// MinItemHeight. A separator with 16-pixel images gets 16 + 4 + 1 = 21. A separator without images
// uses the letter height + 4 instead: max(17, 12) + 1 = 18.
void TestMenuMetrics::gutter_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("imageSide");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("rectHeight");
    QTest::addColumn<int>("expected");
    QTest::newRow("16-pixel images, 20-pixel item: 20 + 1")
        << true << false << 16 << 18 << 20 << 21;
    QTest::newRow("16-pixel images, low item: image + 4, + 1")
        << true << false << 16 << 18 << 17 << 21;
    QTest::newRow("16-pixel images, tall item: its height + 1")
        << true << false << 16 << 18 << 26 << 27;
    QTest::newRow("16-pixel images, MinItemHeight 24") << true << false << 16 << 24 << 20 << 25;
    QTest::newRow("no images: its height + 1") << false << false << 0 << 18 << 22 << 23;
    QTest::newRow("no images, low item: MinItemHeight + 1")
        << false << false << 0 << 18 << 10 << 19;
    QTest::newRow("separator with images") << true << true << 16 << 18 << 5 << 21;
    QTest::newRow("separator without images: W + 4 or MinItemHeight")
        << false << true << 0 << 12 << 5 << 18;
}

void TestMenuMetrics::gutter()
{
    QFETCH(bool, images);
    QFETCH(bool, separator);
    QFETCH(int, imageSide);
    QFETCH(int, minHeight);
    QFETCH(int, rectHeight);
    QFETCH(int, expected);
    MenuItemMetricsInput in;
    in.hasImages = images;
    in.separator = separator;
    in.imageWidth = in.imageHeight = imageSide;
    in.letterHeight = 13;
    in.minItemHeight = minHeight;
    QCOMPARE(menuGutterWidth(in, rectHeight), expected);
}

// The glyph is indexed [row][column]. bits[2][8], the dot just above the tip, and two opposite
// corners are checked to be empty.
void TestMenuMetrics::checkGlyph()
{
    const CheckGlyphBits bits = menuCheckGlyph();
    int black = 0;
    for (const auto &row : bits)
        for (const bool b : row)
            black += b ? 1 : 0;
    // The tick: 1 + 2 + 4 + 5 + 5 + 3 + 1 dots; tip at row 3, column 8; foot at row 9, column 4.
    QCOMPARE(black, 21);
    QVERIFY(bits[3][8]);
    QVERIFY(bits[9][4]);
    QVERIFY(!bits[0][0] && !bits[11][11] && !bits[2][8]);
}

// Only plain computations are tested here, so no QApplication is created.
QTEST_APPLESS_MAIN(TestMenuMetrics)
#include "tst_menumetrics.moc"
