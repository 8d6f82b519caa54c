// SPDX-License-Identifier: MIT
#include <vector>

#include <QTest>

#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"

using imaging::Bitmap;
using imaging::Pixel;

namespace {

// Colour of every source picture drawn() renders, so a pixel equal to it shows picture content
// rather than frame, background or a blend.
constexpr Pixel kPicture = 0xFF336699u;

// Renders the whole plan onto a sheet of the plan's size, with one w by h bitmap filled with
// kPicture as the source for every picture; the factory ignores the index it is given.
Bitmap drawn(const SheetPlan &plan, std::int32_t w, std::int32_t h)
{
    const Bitmap flat = [&] {
        Bitmap b(w, h);
        b.fill(kPicture);
        return b;
    }();
    // The sheet starts uninitialised, so the checks rely on the single render call below writing
    // every pixel of rows 0 to plan.height.
    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    BandRenderer renderer(plan,
                          [&flat](std::size_t) { return std::make_unique<BitmapSource>(flat); });
    renderer.render(0, plan.height, sheet.bits(), sheet.stride());
    return sheet;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types in data rows.
Q_DECLARE_METATYPE(MergeParams)
Q_DECLARE_METATYPE(Placement)

// Frames, line spacing and rounded corners: where the cells go and what their pixels show.
class tst_SheetPlan : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void frameColourWhereExpected();
    void roundedCorners_data();
    void roundedCorners();
};

// Each row plans count 300 by 200 pictures, with the size argument equal to their height (side by
// side) or width (stacked) so each place stays 300 by 200. In the first row each framed box is 308
// by 208, so three make 924 by 208; picture 1's box starts at x 308 and its place 4 further in, at
// 312, 4.
void tst_SheetPlan::geometry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<MergeParams>("params");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<int>("index"); // the picture checked below
    QTest::addColumn<Placement>("place");
    QTest::addColumn<Placement>("framed");

    using enum MergeDirection;
    SheetLayout framed4;
    framed4.frame = 4;
    QTest::newRow("three side by side, gap 0, frame 4")
        << 3 << MergeParams(Horizontal, 200, 0, 0xFFFFFF, framed4) << qint64(924) << qint64(208)
        << 1 << Placement{312, 4, 300, 200} << Placement{308, 0, 308, 208};
    SheetLayout grid{2, LineAlign::Start, true, 0};
    grid.lineGap = 30;
    // Two lines of two: width 300+10+300 = 610, height 200+30+200 = 430, and picture 3 sits at
    // 310, 230.
    QTest::newRow("two per row, gap 10, line gap 30")
        << 4 << MergeParams(Horizontal, 200, 10, 0xFFFFFF, grid) << qint64(610) << qint64(430) << 3
        << Placement{310, 230, 300, 200} << Placement{310, 230, 300, 200};
    SheetLayout columns{2, LineAlign::Start, true, 0};
    columns.lineGap = 30;
    // Stacked two per column, the line gap of 30 lies between the columns: width 300+30+300 = 630,
    // height 200+10+200 = 410.
    QTest::newRow("columns of two: line gap between columns")
        << 4 << MergeParams(Vertical, 300, 10, 0xFFFFFF, columns) << qint64(630) << qint64(410) << 3
        << Placement{330, 210, 300, 200} << Placement{330, 210, 300, 200};
    SheetLayout sameGap{2, LineAlign::Start, true, 0};
    QTest::newRow("line gap defaults to the gap")
        << 4 << MergeParams(Horizontal, 200, 10, 0xFFFFFF, sameGap) << qint64(610) << qint64(410)
        << 3 << Placement{310, 210, 300, 200} << Placement{310, 210, 300, 200};
    SheetLayout zeroLines{2, LineAlign::Start, true, 5};
    zeroLines.lineGap = 0;
    zeroLines.frame = 2;
    // Boxes are 304 by 204 inside a margin of 5: width 5+304+10+304+5 = 628, height 5+204+0+204+5
    // = 418; picture 2's box starts at y 209 and its place at 7, 211.
    QTest::newRow("line gap 0, frame 2, margin 5")
        << 4 << MergeParams(Horizontal, 200, 10, 0xFFFFFF, zeroLines) << qint64(628) << qint64(418)
        << 2 << Placement{7, 211, 300, 200} << Placement{5, 209, 304, 204};
    SheetLayout stacked;
    stacked.frame = 3;
    QTest::newRow("stacked, frame 3, gap 1")
        << 2 << MergeParams(Vertical, 300, 1, 0xFFFFFF, stacked) << qint64(306) << qint64(413) << 1
        << Placement{3, 210, 300, 200} << Placement{0, 207, 306, 206};
    SheetLayout bands;
    bands.frame = 3;
    bands.captionBand = 12;
    // Each 12-high caption band follows its box, so the second box starts at 206+12+1 = 219 and
    // the sheet is 413+2*12 = 437 high.
    QTest::newRow("stacked, frame 3, caption band 12: the band lies below each frame")
        << 2 << MergeParams(Vertical, 300, 1, 0xFFFFFF, bands) << qint64(306) << qint64(437) << 1
        << Placement{3, 222, 300, 200} << Placement{0, 219, 306, 206};
    SheetLayout rowBands{0, LineAlign::Start, true, 0};
    rowBands.captionBand = 12;
    // Both pictures share one row, so the band adds 12 only once: 200+12 = 212.
    QTest::newRow("side by side, caption band 12: the row grows")
        << 2 << MergeParams(Horizontal, 200, 4, 0xFFFFFF, rowBands) << qint64(604) << qint64(212)
        << 1 << Placement{304, 0, 300, 200} << Placement{304, 0, 300, 200};
}

// Each coordinate is compared on its own, so a failure names the one that differs.
void tst_SheetPlan::geometry()
{
    QFETCH(int, count);
    QFETCH(MergeParams, params);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(int, index);
    QFETCH(Placement, place);
    QFETCH(Placement, framed);

    const std::vector<PictureSize> sizes(std::size_t(count), PictureSize{300, 200});
    const SheetPlan plan = planSheet(sizes, params);
    QCOMPARE(plan.width, width);
    QCOMPARE(plan.height, height);
    const PlannedPicture &p = plan.pictures[std::size_t(index)];
    QCOMPARE(p.place.x, place.x);
    QCOMPARE(p.place.y, place.y);
    QCOMPARE(p.place.width, place.width);
    QCOMPARE(p.place.height, place.height);
    QCOMPARE(p.framed.x, framed.x);
    QCOMPARE(p.framed.y, framed.y);
    QCOMPARE(p.framed.width, framed.width);
    QCOMPARE(p.framed.height, framed.height);
}

// The colour reads as 0x00BBGGRR, so 0x0000FF is rgb(255, 0, 0). Box 1 spans x 308 to 615, so x
// 310 and 311 lie in its left frame and 312 starts its place; 919, 203 is the last place's
// bottom-right pixel (620+299, 4+199).
void tst_SheetPlan::frameColourWhereExpected()
{
    SheetLayout layout;
    layout.frame = 4;
    MergeParams params(MergeDirection::Horizontal, 200, 0, 0xFFFFFF, layout);
    params.frameColor = 0x0000FF; // red
    const std::vector<PictureSize> sizes(3, PictureSize{300, 200});
    const Bitmap sheet = drawn(planSheet(sizes, params), 300, 200);
    const Pixel red = imaging::rgb(255, 0, 0);
    QCOMPARE(sheet.pixel(1, 1), red);
    QCOMPARE(sheet.pixel(310, 100), red);
    QCOMPARE(sheet.pixel(922, 206), red);
    QCOMPARE(sheet.pixel(4, 4), kPicture);
    QCOMPARE(sheet.pixel(311, 100), red);
    QCOMPARE(sheet.pixel(312, 100), kPicture);
    QCOMPARE(sheet.pixel(919, 203), kPicture);
}

// Rows cover a radius inside the frame, one reaching into the picture, no frame, and one that half
// the box must limit.
void tst_SheetPlan::roundedCorners_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("radius");
    QTest::newRow("radius within the frame") << 8 << 6;
    QTest::newRow("radius cuts into the picture") << 2 << 20;
    QTest::newRow("no frame") << 0 << 12;
    QTest::newRow("radius larger than half the box") << 1 << 255;
}

void tst_SheetPlan::roundedCorners()
{
    QFETCH(int, frame);
    QFETCH(int, radius);
    SheetLayout layout{2, LineAlign::Start, true, 3};
    layout.frame = frame;
    // Background 0x00FF00 reads as green, matching rgb(0, 255, 0) below.
    MergeParams params(MergeDirection::Horizontal, 40, 5, 0x00FF00, layout);
    params.frameColor = 0x0000FF;
    params.radius = radius;
    const std::vector<PictureSize> sizes(4, PictureSize{60, 40});
    const SheetPlan plan = planSheet(sizes, params);
    const Bitmap sheet = drawn(plan, 60, 40);
    const Pixel background = imaging::rgb(0, 255, 0);
    const Pixel inner = frame > 0 ? imaging::rgb(255, 0, 0) : kPicture;
    for (const PlannedPicture &p : plan.pictures) {
        const Placement &b = p.framed;
        // With frame 1 and radius 255 the box is 62 by 42, so r = min(255, 31, 21) = 21.
        const std::int64_t r = std::min<std::int64_t>({radius, b.width / 2, b.height / 2});
        const auto at = [&](std::int64_t x, std::int64_t y) {
            return sheet.pixel(std::int32_t(b.x + x), std::int32_t(b.y + y));
        };
        // The outermost corner pixel lies outside the rounding; the middle of each side and
        // the pixel on the diagonal well inside it are untouched.
        QCOMPARE(at(0, 0), background);
        QCOMPARE(at(b.width - 1, b.height - 1), background);
        // At r = 21 the 42-high box has 2r equal to its height, so the corners meet at the side's
        // middle and that check is skipped.
        if (2 * r < b.width)
            QCOMPARE(at(b.width / 2, 0), inner);
        if (2 * r < b.height)
            QCOMPARE(at(0, b.height / 2), inner);
        // Symmetric in all four corners, and anti-aliased: some pixel along the edge is mixed.
        bool mixedSeen = false;
        // Walks the r by r top-left square and requires the mirrored pixel in each other corner to
        // match exactly.
        for (std::int64_t y = 0; y < r; ++y) {
            for (std::int64_t x = 0; x < r; ++x) {
                const Pixel v = at(x, y);
                QCOMPARE(at(b.width - 1 - x, y), v);
                QCOMPARE(at(x, b.height - 1 - y), v);
                QCOMPARE(at(b.width - 1 - x, b.height - 1 - y), v);
                // A pixel that is neither background, frame colour nor picture counts as a blend
                // along the curve.
                mixedSeen |= v != background && v != inner && v != kPicture;
            }
        }
        QVERIFY(mixedSeen);
    }
}

// Builds a main that runs every slot without creating a QApplication.
QTEST_APPLESS_MAIN(tst_SheetPlan)
#include "tst_sheetplan.moc"
