// SPDX-License-Identifier: MIT
#include <QTest>

#include "imaging/pictureedits.h"

using namespace imaging;

namespace {

// A 3 x 2 picture whose pixels name their place: 10 * row + column.
//    0  1  2
//   10 11 12
Bitmap numbered()
{
    // Pixel values name their place, so any list read back shows which source pixel landed where;
    // row 1, column 2 holds 12.
    Bitmap b(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            b.setPixel(x, y, Pixel(10 * y + x));
    return b;
}

// Steps: R turn right, L turn left, H mirror left-right, V mirror top-bottom,
// "C x y w h" crop, Z reset.
PictureEdits editsFrom(const QString &steps, PictureSize source)
{
    // Each edit is given the untouched source size, because turns, mirrors and crops are all
    // measured against the source picture.
    PictureEdits edits;
    const QStringList parts = steps.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &step = parts.at(i);
        if (step == u"R")
            edits.turnRight(source);
        else if (step == u"L")
            edits.turnLeft(source);
        else if (step == u"H")
            edits.mirrorLeftRight(source);
        else if (step == u"V")
            edits.mirrorTopBottom(source);
        else if (step == u"Z")
            edits.reset();
        else if (step == u"C") {
            // A crop takes the next four tokens as left, top, width and height, so "C 1 0 2 2"
            // keeps the two right-hand columns. Every data row gives all four numbers after a C.
            const Rect r{parts.at(i + 1).toInt(), parts.at(i + 2).toInt(), parts.at(i + 3).toInt(),
                         parts.at(i + 4).toInt()};
            // Skips past the four numbers so that the loop resumes at the step after the crop.
            i += 4;
            // Data rows use only crops that fit. A refusal here aborts the whole run rather than
            // counting as an expected result.
            if (!edits.setCrop(r, source))
                qFatal("crop refused");
        }
    }
    return edits;
}

// Reads row by row, left to right, which is the order of the expected lists in the data table.
QList<int> pixelsOf(const Bitmap &b)
{
    QList<int> values;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            values << int(b.pixel(x, y));
    return values;
}

} // namespace

class TestPictureEdits : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void cropRefused_data();
    void cropRefused();
    void wholePictureClearsCrop();
    void keepsTransparentColour();
    void fromParts_data();
    void fromParts();
};

// Orientation first, then the crop in the oriented picture's coordinates; an edit made after a
// crop carries the crop along, so the same part of the picture stays in view.
void TestPictureEdits::edits_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("pixels");

    QTest::newRow("none") << "" << 3 << QList<int>{0, 1, 2, 10, 11, 12};
    // Turning right puts the old bottom-left pixel, 10, at the top left. The 3 x 2 picture becomes
    // 2 wide and 3 high, with rows 10 0, 11 1 and 12 2.
    QTest::newRow("turn right") << "R" << 2 << QList<int>{10, 0, 11, 1, 12, 2};
    QTest::newRow("turn left") << "L" << 2 << QList<int>{2, 12, 1, 11, 0, 10};
    QTest::newRow("half turn") << "R R" << 3 << QList<int>{12, 11, 10, 2, 1, 0};
    QTest::newRow("three right are one left") << "R R R" << 2 << QList<int>{2, 12, 1, 11, 0, 10};
    QTest::newRow("four turns are none") << "R R R R" << 3 << QList<int>{0, 1, 2, 10, 11, 12};
    QTest::newRow("mirror left-right") << "H" << 3 << QList<int>{2, 1, 0, 12, 11, 10};
    QTest::newRow("mirror top-bottom") << "V" << 3 << QList<int>{10, 11, 12, 0, 1, 2};
    QTest::newRow("mirror twice is none") << "H H" << 3 << QList<int>{0, 1, 2, 10, 11, 12};
    QTest::newRow("both mirrors are a half turn") << "H V" << 3 << QList<int>{12, 11, 10, 2, 1, 0};
    QTest::newRow("mirror, then turn right") << "H R" << 2 << QList<int>{12, 2, 11, 1, 10, 0};
    QTest::newRow("turn right, then mirror") << "R H" << 2 << QList<int>{0, 10, 1, 11, 2, 12};
    QTest::newRow("turn right, then mirror top-bottom")
        << "R V" << 2 << QList<int>{12, 2, 11, 1, 10, 0};
    QTest::newRow("crop at the left edge") << "C 0 0 1 2" << 1 << QList<int>{0, 10};
    QTest::newRow("crop at the bottom right corner") << "C 2 1 1 1" << 1 << QList<int>{12};
    QTest::newRow("crop at the right edge") << "C 1 0 2 2" << 2 << QList<int>{1, 2, 11, 12};
    // The turned picture has rows 10 0, 11 1 and 12 2. A two-by-two crop at column 0, row 1 keeps
    // the last two of them.
    QTest::newRow("crop of a turned picture") << "R C 0 1 2 2" << 2 << QList<int>{11, 1, 12, 2};
    QTest::newRow("crop of a turned picture, one column")
        << "L C 1 0 1 3" << 1 << QList<int>{12, 11, 10};
    QTest::newRow("crop of a mirrored picture") << "H C 0 0 2 1" << 2 << QList<int>{2, 1};
    // The crop keeps 1 2 / 11 12. Turning right afterwards shows those same four pixels turned, 11
    // 1 / 12 2, so the crop moved with the turn.
    QTest::newRow("crop, then turn right") << "C 1 0 2 2 R" << 2 << QList<int>{11, 1, 12, 2};
    QTest::newRow("crop, then turn left") << "C 0 0 1 2 L" << 2 << QList<int>{0, 10};
    QTest::newRow("crop, then mirror top-bottom") << "C 0 0 2 1 V" << 2 << QList<int>{0, 1};
    QTest::newRow("crop, then mirror left-right") << "C 0 0 2 1 H" << 2 << QList<int>{1, 0};
    QTest::newRow("crop, turn right, turn left") << "C 1 1 2 1 R L" << 2 << QList<int>{11, 12};
    // Z clears the turns, the mirror and the crop together, whatever came before it.
    QTest::newRow("reset") << "R H C 0 0 1 1 Z" << 3 << QList<int>{0, 1, 2, 10, 11, 12};
}

void TestPictureEdits::edits()
{
    QFETCH(QString, steps);
    QFETCH(int, width);
    QFETCH(QList<int>, pixels);

    const Bitmap source = numbered();
    const PictureSize size{source.width(), source.height()};
    const PictureEdits edits = editsFrom(steps, size);

    const PictureSize edited = edits.editedSize(size);
    QCOMPARE(edited.width, width);
    // The expected height follows from the list: six pixels at width 2 make 3 rows.
    QCOMPARE(edited.height, int(pixels.size()) / width);

    const Bitmap result = applyEdits(source, edits);
    QCOMPARE(result.width(), edited.width);
    QCOMPARE(result.height(), edited.height);
    QCOMPARE(pixelsOf(result), pixels);

    // The mapping the sheet samples through tells the same pixels.
    QList<int> mapped;
    for (int y = 0; y < edited.height; ++y)
        for (int x = 0; x < edited.width; ++x) {
            // Every edited pixel must map back inside the source. A mapping that steps outside
            // fails here before the source is read.
            const PixelPoint s = edits.sourcePixel({x, y}, size);
            QVERIFY(s.x >= 0 && s.x < size.width && s.y >= 0 && s.y < size.height);
            mapped << int(source.pixel(s.x, s.y));
        }
    QCOMPARE(mapped, pixels);
}

void TestPictureEdits::cropRefused_data()
{
    QTest::addColumn<QString>("turns");
    QTest::addColumn<Rect>("crop");

    QTest::newRow("empty") << "" << Rect{0, 0, 0, 1};
    QTest::newRow("negative left") << "" << Rect{-1, 0, 2, 1};
    QTest::newRow("past the right edge") << "" << Rect{2, 0, 2, 1};
    QTest::newRow("past the bottom") << "" << Rect{0, 1, 1, 2};
    // After one right turn the picture is only 2 wide, so a crop 3 wide no longer fits even though
    // the source is 3 wide.
    QTest::newRow("source width in a turned picture") << "R" << Rect{0, 0, 3, 1};
    // Left plus width goes past the largest int, and the crop must still be refused.
    QTest::newRow("huge") << "" << Rect{1, 0, 0x7FFFFFFF, 1};
}

void TestPictureEdits::cropRefused()
{
    QFETCH(QString, turns);
    QFETCH(Rect, crop);
    const PictureSize size{3, 2};
    // Starts from edits that already hold a crop, so a refused crop has something it must leave
    // alone.
    PictureEdits edits = editsFrom(turns + QStringLiteral(" C 1 0 1 1"), size);
    const PictureEdits before = edits;
    QVERIFY(!edits.setCrop(crop, size));
    // A refusal leaves the turns, the mirror and the earlier crop exactly as they were.
    QVERIFY(edits == before);
}

void TestPictureEdits::wholePictureClearsCrop()
{
    const PictureSize size{3, 2};
    PictureEdits edits = editsFrom(QStringLiteral("R C 0 0 1 1"), size);
    // After the turn the picture is 2 x 3, so this crop covers all of it. It is stored as no crop
    // at all, while the turn is kept.
    QVERIFY(edits.setCrop({0, 0, 2, 3}, size));
    QVERIFY(!edits.crop());
    QCOMPARE(edits.quarterTurns(), 1);
}

void TestPictureEdits::keepsTransparentColour()
{
    Bitmap source = numbered();
    source.setTransparentColour(Pixel(11));
    PictureEdits edits;
    edits.turnRight({3, 2});
    // The transparent colour is a pixel value, not a place, so turning the picture leaves it at
    // 11.
    QCOMPARE(applyEdits(source, edits).transparentColour(), std::optional<Pixel>(Pixel(11)));
}

// QTest can hold std::optional<Rect> in a data column only once it is declared as a metatype.
Q_DECLARE_METATYPE(std::optional<Rect>)

void TestPictureEdits::fromParts_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<std::optional<Rect>>("crop");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << 0 << std::optional<Rect>() << true;
    // Three turns make the 3 x 2 source 2 x 3, so a crop of 0 0 2 3 fits it exactly.
    QTest::newRow("three turns and a crop") << 3 << std::optional<Rect>(Rect{0, 0, 2, 3}) << true;
    // Of the turn counts shown, 0 and 3 are accepted, while 4 and -1 are refused.
    QTest::newRow("four turns") << 4 << std::optional<Rect>() << false;
    QTest::newRow("negative turns") << -1 << std::optional<Rect>() << false;
    // One turn makes the picture 2 wide, so a crop 3 wide lies outside it.
    QTest::newRow("crop outside the turned picture")
        << 1 << std::optional<Rect>(Rect{0, 0, 3, 2}) << false;
}

void TestPictureEdits::fromParts()
{
    QFETCH(int, turns);
    QFETCH(std::optional<Rect>, crop);
    QFETCH(bool, accepted);
    QCOMPARE(PictureEdits::fromParts(turns, false, crop, {3, 2}).has_value(), accepted);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestPictureEdits)
#include "tst_pictureedits.moc"
