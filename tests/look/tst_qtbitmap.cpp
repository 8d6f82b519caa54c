// SPDX-License-Identifier: MIT
#include <QImage>
#include <QTest>

#include "imaging/errors.h"
#include "look/qtbitmap.h"

// Pictures pasted from the clipboard arrive as QImage in whatever format the other program
// offered; they must come out as Open would give them.
class TestQtBitmap : public QObject
{
    Q_OBJECT

private slots:
    void fromImage_data();
    void fromImage();
    void refused_data();
    void refused();
};

void TestQtBitmap::fromImage_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<uint>("first");  // pixel 0,0
    QTest::addColumn<uint>("second"); // pixel 1,0
    // Whether the result carries a transparent colour key.
    QTest::addColumn<bool>("keyed");

    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(1, 2, 3));
    rgb.setPixel(1, 0, qRgb(250, 251, 252));
    // Opaque input keeps its channels and gains full alpha in the top byte.
    QTest::newRow("opaque 24-bit") << rgb << 0xFF010203u << 0xFFFAFBFCu << false;

    QImage binary(2, 1, QImage::Format_ARGB32);
    binary.setPixel(0, 0, qRgba(9, 8, 7, 255));
    binary.setPixel(1, 0, qRgba(0, 0, 0, 0));
    // A fully transparent pixel becomes the key colour 0xFFFF00FF and the bitmap records a key;
    // the opaque pixel keeps its colour.
    QTest::newRow("transparent pixels get the key") << binary << 0xFF090807u << 0xFFFF00FFu
                                                    << true;

    QImage partial(2, 1, QImage::Format_ARGB32);
    partial.setPixel(0, 0, qRgba(0, 0, 0, 255));
    partial.setPixel(1, 0, qRgba(0, 0, 0, 0x80));
    // Half-covered black on white: 255 * 127 / 255.
    QTest::newRow("partial alpha on white") << partial << 0xFF000000u << 0xFF7F7F7Fu << false;

    // Converted from the same pixels, premultiplied input must give the same blend as straight
    // alpha.
    QImage premultiplied = partial.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("premultiplied") << premultiplied << 0xFF000000u << 0xFF7F7F7Fu << false;

    QImage indexed(2, 1, QImage::Format_Indexed8);
    // Indexed pixels are looked up in the colour table.
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    QTest::newRow("indexed") << indexed << 0xFFFF0000u << 0xFF0000FFu << false;
}

void TestQtBitmap::fromImage()
{
    QFETCH(QImage, image);
    QFETCH(uint, first);
    QFETCH(uint, second);
    QFETCH(bool, keyed);
    // Every row is 2 x 1 and must keep that size.
    const imaging::Bitmap b = bitmapFromImage(image);
    QCOMPARE(b.width(), 2);
    QCOMPARE(b.height(), 1);
    QCOMPARE(b.pixel(0, 0), first);
    QCOMPARE(b.pixel(1, 0), second);
    QCOMPARE(bool(b.transparentColour()), keyed);
}

void TestQtBitmap::refused_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("no image") << QImage();
    // Both a null image and an empty one are refused with imaging::DecodeError rather than giving
    // an empty bitmap.
    QTest::newRow("0 x 0") << QImage(0, 0, QImage::Format_RGB32);
}

void TestQtBitmap::refused()
{
    QFETCH(QImage, image);
    QVERIFY_THROWS_EXCEPTION(imaging::DecodeError, bitmapFromImage(image));
}

QTEST_APPLESS_MAIN(TestQtBitmap)
#include "tst_qtbitmap.moc"
