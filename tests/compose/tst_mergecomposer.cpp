// SPDX-License-Identifier: MIT
#include <limits>

#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include "compose/mergecomposer.h"
#include "compose/mergelayout.h"
#include "core/progress.h"
#include "core/settings.h"
#include "imaging/errors.h"
#include "model/picturelist.h"

using imaging::Bitmap;
using imaging::Pixel;

namespace {

// Every pixel of a picture is distinct: its picture number, column and row.
Pixel patternPixel(int picture, int x, int y)
{
    // The first channel, in bits 16..23 as the red check in verticalSecondStartsAtRow25 shows, is
    // 20, 60, 100 for pictures 0, 1, 2. The other two channels are x and y taken mod 256, so
    // pixels stay distinct only in pictures smaller than 256 on each side.
    return imaging::rgb(static_cast<std::uint32_t>(picture * 40 + 20),
                        static_cast<std::uint32_t>(x & 0xFF), static_cast<std::uint32_t>(y & 0xFF));
}

Bitmap pattern(int picture, int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, patternPixel(picture, x, y));
    return b;
}

// Builds a list from bitmaps handed over by name ("0", "1", ...).
PictureList listOf(const QList<Bitmap> &pictures)
{
    // The paths are only indices turned into text. The decode callback maps each path back to its
    // bitmap, so no file is read. qFatal stops the whole run if nothing was added.
    PictureList list;
    NoProgress quiet;
    QStringList paths;
    for (int i = 0; i < pictures.size(); ++i)
        paths << QString::number(i);
    // The lambda captures pictures by reference, which is valid while addFiles runs within this
    // call.
    const auto decode = [&pictures](const QString &p) { return pictures.at(p.toInt()); };
    if (!list.addFiles(paths, nullptr, quiet, decode).added)
        qFatal("test pictures did not load");
    return list;
}

// It counts step() calls. The tests expect one per picture drawn, such as 2 for two pictures, and
// none when allocation fails.
class CountingProgress : public ProgressReporter
{
public:
    void step() override { ++steps; }
    int steps = 0;
};

// Every showSizes call is recorded in order, so tests can check both how often sizes were shown
// and which values.
class SizeLabels : public MergeView
{
public:
    void showSizes(std::int64_t w, std::int64_t h) override { shown << qMakePair(w, h); }
    QList<QPair<std::int64_t, std::int64_t>> shown;
};

// This compares each pixel through pixel() rather than whole rows, so it ignores any stride
// padding.
bool samePixels(const Bitmap &a, const Bitmap &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

constexpr std::uint32_t kGapColour = 0x3366CC; // 0x00BBGGRR
// Pixels are compared with kGapPixel and never with the raw settings value, because the two orders
// differ.
constexpr Pixel kGapPixel = imaging::pixelFromSettingsColour(kGapColour);

} // namespace

// This lets SheetLayout be used as a QTest data column.
Q_DECLARE_METATYPE(SheetLayout)

class tst_MergeComposer : public QObject
{
    Q_OBJECT

private slots:
    void profileReadWhenLoadedWithoutIt_data();
    void profileReadWhenLoadedWithoutIt();
    void scaledSize_data();
    void scaledSize();
    void layout_data();
    void layout();
    void sheet_data();
    void sheet();
    void hugeSumsSaturate();
    void sheetPixels_data();
    void sheetPixels();
    void horizontalGapShowsColour();
    void verticalSecondStartsAtRow25();
    void singleEntryHasNoGap();
    void enlargingRepeatsPixels();
    void composedTwiceIsIdentical();
    void transparency_data();
    void transparency();
    void tooLargeIsAllocationFailure_data();
    void tooLargeIsAllocationFailure();
    void measureFalseShowsStartValues();
    void vanishedPicturesGiveAnEmptyResult();
};

void tst_MergeComposer::scaledSize_data()
{
    // along is the side brought to target, across is the other side, and length is the expected
    // new length of across. For example, 200x100 with 200 brought to 50 gives 100 x 50 / 200 = 25.
    // When along already equals target, across is kept and no scaling is reported.
    QTest::addColumn<qint64>("along");
    QTest::addColumn<qint64>("across");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("scaled");

    QTest::newRow("100.5 truncates to 100")
        << qint64(100) << qint64(200) << qint64(50) << qint64(100) << true;
    // 5 x 2 / 4 is 2.5, which becomes 3.
    QTest::newRow("x.5 rounds up") << qint64(4) << qint64(5) << qint64(2) << qint64(3) << true;
    QTest::newRow("4.79 truncates to 4")
        << qint64(7) << qint64(3) << qint64(10) << qint64(4) << true;
    QTest::newRow("equal side keeps across")
        << qint64(50) << qint64(100) << qint64(50) << qint64(100) << false;
    QTest::newRow("vertical 200x100 to 50")
        << qint64(200) << qint64(100) << qint64(50) << qint64(25) << true;
    // 7 / 6 x 27 is 31.5 exactly, but 7 / 6 rounded in 64-bit mantissa makes it fall short;
    // multiplying first, or double precision, would give 32.
    QTest::newRow("extended, divide first")
        << qint64(6) << qint64(27) << qint64(7) << qint64(31) << true;
    // A result past 32 bits is still exact in 64.
    QTest::newRow("beyond 32 bits")
        << qint64(1) << qint64(2000000000) << qint64(3) << qint64(6000000000) << true;
    // 1 x 10 / 1000 is 0.01, which becomes 0, so a picture can end up with no width at all.
    QTest::newRow("thin picture vanishes")
        << qint64(1000) << qint64(1) << qint64(10) << qint64(0) << true;
}

void tst_MergeComposer::scaledSize()
{
    QFETCH(qint64, along);
    QFETCH(qint64, across);
    QFETCH(qint64, target);
    QFETCH(qint64, length);
    QFETCH(bool, scaled);
    const auto s = scaledToTarget(along, across, target);
    QCOMPARE(s.length, length);
    QCOMPARE(s.needsScaling, scaled);
}

void tst_MergeComposer::layout_data()
{
    // In a horizontal merge target is the common height, and in a vertical merge the common width.
    // For example, with a gap of 10, 100x50 stays as it is and 200x100 becomes 100x50 starting at
    // 100 + 10 = 110, giving 210 in all.
    QTest::addColumn<QList<int>>("sizes"); // w, h pairs
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QList<qint64>>("starts");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");

    QTest::newRow("horizontal gap 10") << QList<int>{100, 50, 200, 100} << false << 50 << 10
                                       << QList<qint64>{0, 110} << qint64(210) << qint64(50);
    QTest::newRow("gap 0 touches") << QList<int>{100, 50, 200, 100} << false << 50 << 0
                                   << QList<qint64>{0, 100} << qint64(200) << qint64(50);
    QTest::newRow("vertical") << QList<int>{200, 100, 50, 80} << true << 50 << 0
                              << QList<qint64>{0, 25} << qint64(50) << qint64(105);
    // At height 10 the widths 10, 20 and 5 start at 0, at 10 + 255 = 265 and at 265 + 20 + 255 =
    // 540, ending at 545.
    QTest::newRow("three with gap 255") << QList<int>{10, 10, 20, 10, 5, 10} << false << 10 << 255
                                        << QList<qint64>{0, 265, 540} << qint64(545) << qint64(10);
}

void tst_MergeComposer::layout()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, vertical);
    QFETCH(int, target);
    QFETCH(int, gap);
    QFETCH(QList<qint64>, starts);
    QFETCH(qint64, width);
    QFETCH(qint64, height);

    std::vector<PictureSize> s;
    // The sizes are read in w, h pairs, and a trailing odd value is ignored.
    for (int i = 0; i + 1 < sizes.size(); i += 2)
        s.push_back({sizes[i], sizes[i + 1]});
    const auto layout = computeMergeLayout(
        s, vertical ? MergeDirection::Vertical : MergeDirection::Horizontal, target, gap);
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.height, height);
    // Only the start along the merge direction is checked. The sheet test checks whole rectangles.
    for (int i = 0; i < starts.size(); ++i)
        QCOMPARE(vertical ? layout.pictures[size_t(i)].y : layout.pictures[size_t(i)].x, starts[i]);
}

void tst_MergeComposer::sheet_data()
{
    QTest::addColumn<QList<int>>("sizes"); // w, h pairs
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("gap");
    QTest::addColumn<SheetLayout>("sheet");
    QTest::addColumn<QList<qint64>>("rects"); // x, y, w, h of each picture
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");

    // This builds a SheetLayout from perLine, align, scale and margin, in that field order.
    const auto sheet = [](int perLine, LineAlign align, bool scale, int margin) {
        return SheetLayout{perLine, align, scale, margin};
    };
    using enum LineAlign;
    // 100x50 at height 25 becomes 50x25. A margin of 4 on every side places it at 4,4 and makes
    // the sheet 58x33.
    QTest::newRow("one picture") << QList<int>{100, 50} << false << 25 << 10
                                 << sheet(3, Center, true, 4) << QList<qint64>{4, 4, 50, 25}
                                 << qint64(58) << qint64(33);
    QTest::newRow("N larger than the count")
        << QList<int>{10, 10, 20, 10} << false << 10 << 5 << sheet(5, End, true, 0)
        << QList<qint64>{0, 0, 10, 10, 15, 0, 20, 10} << qint64(35) << qint64(10);
    const QList<int> three{10, 10, 10, 10, 10, 10};
    QTest::newRow("last line shorter, start")
        << three << false << 10 << 2 << sheet(2, Start, true, 0)
        << QList<qint64>{0, 0, 10, 10, 12, 0, 10, 10, 0, 12, 10, 10} << qint64(22) << qint64(22);
    QTest::newRow("last line shorter, centre")
        << three << false << 10 << 2 << sheet(2, Center, true, 0)
        << QList<qint64>{0, 0, 10, 10, 12, 0, 10, 10, 6, 12, 10, 10} << qint64(22) << qint64(22);
    QTest::newRow("last line shorter, end")
        << three << false << 10 << 2 << sheet(2, End, true, 0)
        << QList<qint64>{0, 0, 10, 10, 12, 0, 10, 10, 12, 12, 10, 10} << qint64(22) << qint64(22);
    // 11 pixels to spare: 5 before, 6 after.
    QTest::newRow("odd difference, line centred")
        << QList<int>{10, 10, 11, 10, 10, 10} << false << 10 << 0 << sheet(2, Center, true, 0)
        << QList<qint64>{0, 0, 10, 10, 10, 0, 11, 10, 5, 10, 10, 10} << qint64(21) << qint64(20);
    QTest::newRow("odd difference, picture centred")
        << QList<int>{4, 10, 4, 7} << false << 99 << 0 << sheet(0, Center, false, 0)
        << QList<qint64>{0, 0, 4, 10, 4, 1, 4, 7} << qint64(8) << qint64(10);
    QTest::newRow("margin with gap 0")
        << QList<int>{10, 10, 10, 10} << false << 10 << 0 << sheet(0, Start, true, 3)
        << QList<qint64>{3, 3, 10, 10, 13, 3, 10, 10} << qint64(26) << qint64(16);
    // Heights 5, 10 and 20 at width 10; columns of two, the shorter one at the bottom.
    QTest::newRow("vertical grid")
        << QList<int>{20, 10, 10, 10, 10, 20} << true << 10 << 1 << sheet(2, End, true, 0)
        << QList<qint64>{0, 4, 10, 5, 0, 10, 10, 10, 11, 0, 10, 20} << qint64(21) << qint64(20);
    // With scale off, the target of 5 is ignored. The first line holds 30x20 and 10x40, so it is
    // 40 tall, and End alignment moves 30x20 down to y = 1 + 40 - 20 = 21. The second line starts
    // at y = 1 + 40 + 2 = 43 and is ended within the 42-wide first line at x = 1 + 42 - 20 = 23.
    // The sheet is 42 + 2 = 44 wide and 1 + 40 + 2 + 10 + 1 = 54 tall.
    QTest::newRow("no-scale with mixed sizes")
        << QList<int>{30, 20, 10, 40, 20, 10} << false << 5 << 2 << sheet(2, End, false, 1)
        << QList<qint64>{1, 21, 30, 20, 33, 1, 10, 40, 23, 43, 20, 10} << qint64(44) << qint64(54);
    QTest::newRow("vertical no-scale centred")
        << QList<int>{10, 5, 4, 5} << true << 5 << 1 << sheet(0, Center, false, 0)
        << QList<qint64>{0, 0, 10, 5, 3, 6, 4, 5} << qint64(10) << qint64(11);
    // The size of a GIF with a transparent colour (d.gif of the command-line tests) beside a
    // taller picture: its place does not depend on its transparency.
    QTest::newRow("transparent GIF in a no-scale line")
        << QList<int>{20, 30, 37, 23} << false << 1 << 3 << sheet(0, Center, false, 2)
        << QList<qint64>{2, 2, 20, 30, 25, 5, 37, 23} << qint64(64) << qint64(34);
    // Two rows of pictures scaled to nothing: as empty as one row, and no border is drawn.
    QTest::newRow("vanished pictures get no margin")
        << QList<int>{4, 1000, 3, 1000} << false << 1 << 0 << sheet(1, Center, true, 5)
        << QList<qint64>{0, 0, 0, 1, 0, 1, 0, 1} << qint64(0) << qint64(2);
    QTest::newRow("empty list, no-scale")
        << QList<int>{} << false << 10 << 4 << sheet(2, Start, false, 5) << QList<qint64>{}
        << qint64(0) << qint64(0);
}

void tst_MergeComposer::sheet()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, vertical);
    QFETCH(int, target);
    QFETCH(int, gap);
    QFETCH(SheetLayout, sheet);
    QFETCH(QList<qint64>, rects);
    QFETCH(qint64, width);
    QFETCH(qint64, height);

    std::vector<PictureSize> s;
    for (int i = 0; i + 1 < sizes.size(); i += 2)
        s.push_back({sizes[i], sizes[i + 1]});
    const auto layout = computeMergeLayout(
        s, vertical ? MergeDirection::Vertical : MergeDirection::Horizontal, target, gap, sheet);
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.height, height);
    // The count is checked first, so mid() below always finds four values for each placement.
    QCOMPARE(qsizetype(layout.pictures.size()) * 4, rects.size());
    for (size_t i = 0; i < layout.pictures.size(); ++i) {
        const Placement &p = layout.pictures[i];
        const auto at = qsizetype(i) * 4;
        QCOMPARE((QList<qint64>{p.x, p.y, p.width, p.height}), rects.mid(at, 4));
        // With scaling off, no placement may be marked scaled, even when its size differs from the
        // target.
        if (!sheet.scale)
            QVERIFY(!p.scaled);
    }
}

void tst_MergeComposer::hugeSumsSaturate()
{
    // Each picture alone is 4 * 10^18 pixels wide: three of them would wrap a 64-bit sum.
    const std::vector<PictureSize> s(3, PictureSize{2000000000, 1});
    const auto layout = computeMergeLayout(s, MergeDirection::Horizontal, 2000000000, 255,
                                           SheetLayout{2, LineAlign::End, true, 255});
    // The layout is expected to report a width beyond 32 bits and a positive height rather than
    // wrapping around. addressable() then refuses it, while empty() does not, since the pictures
    // do have area.
    QVERIFY(layout.width > std::numeric_limits<std::int32_t>::max());
    QVERIFY(layout.height > 0);
    QVERIFY(!layout.addressable());
    QVERIFY(!layout.empty());
}

void tst_MergeComposer::sheetPixels_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("target");
    QTest::addColumn<SheetLayout>("sheet");

    // These cover a grid with a margin, lines that are not scaled, and a vertical layout, each
    // checked pixel by pixel against a separately computed layout.
    QTest::newRow("grid, centred, margin")
        << false << 20 << SheetLayout{2, LineAlign::Center, true, 6};
    QTest::newRow("no-scale, end") << false << 1 << SheetLayout{2, LineAlign::End, false, 3};
    QTest::newRow("vertical no-scale, centred")
        << true << 1 << SheetLayout{2, LineAlign::Center, false, 0};
}

void tst_MergeComposer::sheetPixels()
{
    QFETCH(bool, vertical);
    QFETCH(int, target);
    QFETCH(SheetLayout, sheet);

    const QList<Bitmap> pictures{pattern(0, 17, 9), pattern(1, 5, 21), pattern(2, 30, 12)};
    const auto list = listOf(pictures);
    MergeComposer composer;
    NoProgress quiet;
    const MergeParams params{vertical ? MergeDirection::Vertical : MergeDirection::Horizontal,
                             target, 4, kGapColour, sheet};
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    std::vector<PictureSize> sizes;
    for (const auto &b : pictures)
        sizes.push_back({b.width(), b.height()});
    // The expected rectangles come from computeMergeLayout directly, so the composer's output is
    // checked against the layout code and not against itself.
    const auto layout = computeMergeLayout(sizes, params.direction, target, params.gap, sheet);
    QCOMPARE(r.width(), layout.width);
    QCOMPARE(r.height(), layout.height);
    // Every pixel is its picture's (sampled when scaled), or the gap colour where none lies.
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            Pixel expected = kGapPixel;
            // expected starts as the gap colour and changes only where a placement's rectangle
            // contains x, y. Scaled pictures are expected to follow stretchSourceIndex, which is
            // plain index mapping, so no blended pixel would pass.
            for (int i = 0; i < pictures.size(); ++i) {
                const Placement &p = layout.pictures[size_t(i)];
                if (x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height)
                    continue;
                const auto lx = std::int32_t(x - p.x);
                const auto ly = std::int32_t(y - p.y);
                expected = p.scaled
                               ? patternPixel(i,
                                              imaging::stretchSourceIndex(lx, pictures[i].width(),
                                                                          std::int32_t(p.width)),
                                              imaging::stretchSourceIndex(ly, pictures[i].height(),
                                                                          std::int32_t(p.height)))
                               : patternPixel(i, lx, ly);
            }
            // QFAIL stops at the first wrong pixel and reports its position, instead of logging
            // one comparison per pixel.
            if (r.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
}

// At height 50 the first picture is unscaled. The gap covers columns 100..109, and the 200x100
// second picture is halved into columns 110..209. The composer reports one progress step per
// picture.
void tst_MergeComposer::horizontalGapShowsColour()
{
    const auto list = listOf({pattern(0, 100, 50), pattern(1, 200, 100)});
    MergeComposer composer;
    CountingProgress progress;
    QCOMPARE(
        composer.composeMerged(list, {MergeDirection::Horizontal, 50, 10, kGapColour}, progress),
        MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    QCOMPARE(r.width(), 210);
    QCOMPARE(r.height(), 50);
    QCOMPARE(progress.steps, 2);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x)
            QCOMPARE(r.pixel(x, y), patternPixel(0, x, y)); // unscaled: exact pixels
        for (int x = 100; x < 110; ++x)
            QCOMPARE(r.pixel(x, y), kGapPixel);
        for (int x = 110; x < 210; ++x) {
            const int sx = imaging::stretchSourceIndex(x - 110, 200, 100);
            const int sy = imaging::stretchSourceIndex(y, 100, 50);
            QCOMPARE(r.pixel(x, y), patternPixel(1, sx, sy));
        }
    }
}

// At width 50, 200x100 becomes 50x25, so the unscaled 50x80 second picture fills rows 25..104. Row
// 24 is the last row of the scaled first picture, and only its picture channel is checked, since
// its other channels depend on the sampled source position.
void tst_MergeComposer::verticalSecondStartsAtRow25()
{
    const auto list = listOf({pattern(0, 200, 100), pattern(1, 50, 80)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Vertical, 50, 0, kGapColour}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    QCOMPARE(r.width(), 50);
    QCOMPARE(r.height(), 105);
    for (int y = 25; y < 105; ++y)
        for (int x = 0; x < 50; ++x)
            QCOMPARE(r.pixel(x, y), patternPixel(1, x, y - 25));
    for (int x = 0; x < 50; ++x)
        QCOMPARE(r.pixel(x, 24) >> 16 & 0xFF, 20u); // first picture's red channel
}

// 5x4 at height 2 gives a width of 2.5, which rounds up to 3. With only one picture, the gap of
// 255 is never added, and every pixel comes from the picture.
void tst_MergeComposer::singleEntryHasNoGap()
{
    PictureList list = listOf({pattern(0, 5, 4)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Horizontal, 2, 255, kGapColour}, quiet),
             MergeComposer::Status::Done);
    QCOMPARE(composer.result().width(), 3);
    QCOMPARE(composer.result().height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QVERIFY(composer.result().pixel(x, y) != kGapPixel);
}

// At height 8, 3x2 becomes 12x8 and 2x2 becomes 8x8, so the sheet is 20 wide. Each sheet pixel of
// the first picture must equal the source pixel that stretchSourceIndex picks.
void tst_MergeComposer::enlargingRepeatsPixels()
{
    const auto list = listOf({pattern(0, 3, 2), pattern(1, 2, 2)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Horizontal, 8, 0, kGapColour}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    QCOMPARE(r.width(), 12 + 8);
    // Every result pixel is one of the source pixels: nothing is averaged.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            QCOMPARE(r.pixel(x, y), patternPixel(0, imaging::stretchSourceIndex(x, 3, 12),
                                                 imaging::stretchSourceIndex(y, 2, 8)));
}

// The same composer is reused. A different target must change the result, and composing with the
// first parameters again must reproduce the first sheet exactly, so nothing carries over between
// compositions.
void tst_MergeComposer::composedTwiceIsIdentical()
{
    const auto list = listOf({pattern(0, 37, 23), pattern(1, 91, 61), pattern(2, 13, 29)});
    MergeComposer composer;
    NoProgress quiet;
    const MergeParams params{MergeDirection::Horizontal, 23, 7, kGapColour};
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    const Bitmap first = composer.result();
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Horizontal, 57, 7, kGapColour}, quiet),
             MergeComposer::Status::Done);
    QVERIFY(!samePixels(first, composer.result()));
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    QVERIFY(samePixels(first, composer.result()));
}

void tst_MergeComposer::transparency_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<Pixel>("shown");

    // The pictures are 4x4, so a target of 4 leaves them unscaled and the key shows the gap
    // colour. A target of 8 doubles them and the key turns white. With scale off the target is
    // ignored, so the key again shows the gap colour.
    QTest::newRow("unscaled shows Color") << 4 << true << kGapPixel;
    QTest::newRow("scaled shows white") << 8 << true << imaging::kWhite;
    QTest::newRow("no-scale line shows Color") << 8 << false << kGapPixel;
}

void tst_MergeComposer::transparency()
{
    QFETCH(int, target);
    QFETCH(bool, scale);
    QFETCH(Pixel, shown);

    // Only pixels 1,1 and 2,2 have the key. The others are 0xFF112233, which pixel 0,0 of the
    // sheet must keep.
    constexpr Pixel key = 0xFF00FF00u;
    Bitmap clear(4, 4);
    clear.fill(0xFF112233u);
    clear.setPixel(1, 1, key);
    clear.setPixel(2, 2, key);
    clear.setTransparentColour(key);
    const auto list = listOf({clear, pattern(1, 4, 4)});
    MergeComposer composer;
    NoProgress quiet;
    SheetLayout sheet;
    sheet.scale = scale;
    QCOMPARE(composer.composeMerged(
                 list, {MergeDirection::Horizontal, target, 3, kGapColour, sheet}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    // At a target of 8 with scaling the factor is 2, so source pixels 1,1 and 2,2 are checked at
    // 2,2 and 4,4, where doubling by index mapping puts them.
    const int factor = scale ? target / 4 : 1;
    QCOMPARE(r.pixel(1 * factor, 1 * factor), shown);
    QCOMPARE(r.pixel(2 * factor, 2 * factor), shown);
    QCOMPARE(r.pixel(0, 0), 0xFF112233u);
    // The sheet itself carries no transparent colour, since every keyed pixel has already been
    // replaced.
    QVERIFY(!r.transparentColour());
}

void tst_MergeComposer::tooLargeIsAllocationFailure_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("gap");

    // 2 x (2^30 + 1) wide: past 32 bits, where a 32-bit sum would wrap.
    QTest::newRow("width past 32 bits") << (1 << 30) + 1 << 0;
    // 46341^2 > 2^31: addressable sides, too many pixels.
    QTest::newRow("too many pixels") << 46341 << 255;
}

void tst_MergeComposer::tooLargeIsAllocationFailure()
{
    QFETCH(int, target);
    QFETCH(int, gap);
    // The pictures are 1x1, so each one is scaled to target x target, and the gap adds to the
    // width.
    const auto list = listOf({pattern(0, 1, 1), pattern(1, 1, 1)});
    MergeComposer composer;
    CountingProgress progress;
    SizeLabels labels;
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Horizontal, target, gap, kGapColour},
                                    progress, &labels),
             MergeComposer::Status::AllocationFailed);
    // After a failed allocation no bitmap is left, both sizes read 0, no progress step is made,
    // and showSizes has been called only once.
    QVERIFY(composer.result().isNull());
    QCOMPARE(composer.resultWidth(), 0);
    QCOMPARE(composer.resultHeight(), 0);
    QCOMPARE(progress.steps, 0);
    QCOMPARE(labels.shown.size(), 1); // start values only
    QVERIFY(allocationFailureText().contains(QLatin1Char('\r')));
}

void tst_MergeComposer::measureFalseShowsStartValues()
{
    const auto list = listOf({pattern(0, 10, 10), pattern(1, 10, 10)});
    MergeComposer composer;
    SizeLabels labels;
    // With measuring off, the start values shown are the target of 10 as the width of the vertical
    // stack and a height of 0, and no bitmap is allocated.
    QCOMPARE(composer.prepareResult(list, {MergeDirection::Vertical, 10, 5, 0}, false, &labels),
             MergeComposer::Status::Done);
    QCOMPARE(labels.shown, (QList<QPair<std::int64_t, std::int64_t>>{{10, 0}}));
    QVERIFY(composer.result().isNull());
}

void tst_MergeComposer::vanishedPicturesGiveAnEmptyResult()
{
    // Two tall, thin pictures merged side by side at height 1: both widths round to 0.
    const auto list = listOf({pattern(0, 4, 1000), pattern(1, 3, 1000)});
    MergeComposer composer;
    CountingProgress progress;
    SizeLabels labels;
    QCOMPARE(composer.composeMerged(list, {MergeDirection::Horizontal, 1, 0, kGapColour}, progress,
                                    &labels),
             MergeComposer::Status::Done);
    // Status is Done even though the sheet has no width, so there is no bitmap. resultHeight still
    // reports the target of 1, and each picture still counts a progress step.
    QVERIFY(composer.result().isNull());
    QCOMPARE(composer.resultWidth(), 0);
    QCOMPARE(composer.resultHeight(), 1);
    QCOMPARE(progress.steps, 2);
}

void tst_MergeComposer::profileReadWhenLoadedWithoutIt_data()
{
    QTest::addColumn<bool>("managedAtLoad");
    QTest::newRow("loaded with colour management") << true;
    QTest::newRow("loaded while it was off") << false;
}

void tst_MergeComposer::profileReadWhenLoadedWithoutIt()
{
    // Pictures loaded while colour management was off have no profile with them; a sheet
    // composed once it is on reads it from their files, as if they had been loaded then.
    QFETCH(bool, managedAtLoad);
    const QString path = QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/icc-sample.jpg");
    if (!QFileInfo::exists(path))
        QSKIP("the shared test pictures are missing");
    // The guard is set up before the setting changes, so colour management is turned back on even
    // when a failing QVERIFY returns early.
    const auto restore = qScopeGuard([] { g_settings.colourManagement = 1; });
    g_settings.colourManagement = managedAtLoad ? 1 : 0;
    PictureList list;
    NoProgress quiet;
    // The same file is added twice, so both pictures share one profile, and the plan keeps it
    // rather than converting to sRGB.
    QVERIFY(list.addFiles({path, path}, nullptr, quiet).added);
    QCOMPARE(list.entries().front().info.profile.isEmpty(), !managedAtLoad);

    MergeParams params{MergeDirection::Horizontal, 40, 0, kGapColour};
    params.colourManaged = true;
    MergeComposer composer;
    // This uses prepareResult with measuring on, and the profile has to be read from the file when
    // the entries were loaded without it.
    QCOMPARE(composer.prepareResult(list, params, true), MergeComposer::Status::Done);
    const imaging::ColourProfile adobe = readPictureInfo(path).profile;
    QVERIFY(!adobe.isEmpty());
    QVERIFY(composer.plan().info.profile == adobe); // shared by both: kept
}

QTEST_APPLESS_MAIN(tst_MergeComposer)
#include "tst_mergecomposer.moc"
