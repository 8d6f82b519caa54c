// SPDX-License-Identifier: MIT
#include <memory>
#include <vector>

#include <QTest>

#include "../imaging/scrollpages.h"
#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"
#include "compose/sheetstitches.h"
#include "imaging/pictureedits.h"

using imaging::Bitmap;
using imaging::Pixel;
using scrollpages::Chrome;

namespace {

constexpr Chrome kPhone{96, 64};
constexpr Pixel kGapColour = 0xFF0000FFu; // what a stray gap would show

std::vector<Bitmap> shotsOf(const Bitmap &page, int content, const std::vector<int> &offsets)
{
    std::vector<Bitmap> shots;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        shots.push_back(scrollpages::screenshot(page, offsets[i], content, kPhone, int(i)));
    return shots;
}

// What a series of overlapping shots must come out as: the first shot's header, the page
// down to the last shot's end, the last shot's footer.
Bitmap pageOf(const std::vector<Bitmap> &shots, const Bitmap &page, int lastEnd)
{
    const Bitmap &last = shots.back();
    return scrollpages::stacked(
        {scrollpages::rows(shots.front(), 0, kPhone.header), scrollpages::rows(page, 0, lastEnd),
         scrollpages::rows(last, last.height() - kPhone.footer, kPhone.footer)});
}

MergeParams stitchingParams(MergeDirection direction, std::int32_t size)
{
    MergeParams params(direction, size, 10, 0xFF0000); // gap colour 0x00BBGGRR: blue
    params.stitch = true;
    return params;
}

struct Stitched
{
    SheetPlan plan;
    Bitmap sheet;
};

Stitched stitchAndDraw(const std::vector<Bitmap> &list, const MergeParams &params,
                       const std::vector<imaging::PictureEdits> &edits = {},
                       const std::vector<QString> &captions = {})
{
    std::vector<PictureSize> sizes;
    std::vector<Bitmap> edited;
    edited.reserve(list.size());
    std::vector<const Bitmap *> pictures;
    for (std::size_t i = 0; i < list.size(); ++i) {
        sizes.push_back({list[i].width(), list[i].height()});
        edited.push_back(i < edits.size() ? imaging::applyEdits(list[i], edits[i]) : list[i]);
        pictures.push_back(&edited.back());
    }
    const SheetStitches stitches =
        findSheetStitches(pictures, params.direction, params.layout.perLine);
    Stitched out;
    out.plan = planSheet(sizes, params, captions, edits, &stitches);
    if (out.plan.empty() || !out.plan.addressable())
        return out;
    out.sheet = Bitmap(std::int32_t(out.plan.width), std::int32_t(out.plan.height));
    renderSheet(
        out.plan, [&list](std::size_t i) { return std::make_unique<BitmapSource>(list[i]); },
        out.sheet.bits(), out.sheet.stride(), 2);
    return out;
}

bool samePixels(const Bitmap &a, const Bitmap &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y)))
            return false;
    return true;
}

} // namespace

class TestSheetStitches : public QObject
{
    Q_OBJECT

private slots:
    void seriesComesOutAsItsPage_data();
    void seriesComesOutAsItsPage();
    void unrelatedNeighbourKeepsItsGap();
    void runsEndWhereWidthsOrLinesChange();
    void chainIsFramedAndCaptionedOnce();
    void offLeavesThePlanAsBefore();
};

void TestSheetStitches::seriesComesOutAsItsPage_data()
{
    QTest::addColumn<bool>("columns");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("scaledUp");
    QTest::newRow("stacked") << false << false << false;
    QTest::newRow("side by side") << true << false << false;
    QTest::newRow("stacked, shots turned back by their edits") << false << true << false;
    QTest::newRow("stacked, every piece scaled alike") << false << false << true;
}

// Lossless shots of a page with a header, a footer and a changing clock come out as the
// page, with no gap between them; stitching reads the pictures as edited.
void TestSheetStitches::seriesComesOutAsItsPage()
{
    QFETCH(bool, columns);
    QFETCH(bool, turned);
    QFETCH(bool, scaledUp);
    const Bitmap page = scrollpages::textPage(360, 2400, 21);
    const std::vector<int> offsets{0, 450, 1000, 1300};
    const int content = 800;
    std::vector<Bitmap> shots = shotsOf(page, content, offsets);
    Bitmap expected = pageOf(shots, page, offsets.back() + content);
    std::vector<imaging::PictureEdits> edits;
    if (turned) {
        // Stored turned left, as a camera without orientation would; a right turn mends them.
        for (Bitmap &shot : shots) {
            imaging::PictureEdits left;
            left.turnLeft({shot.width(), shot.height()});
            shot = imaging::applyEdits(shot, left);
            imaging::PictureEdits right;
            right.turnRight({shot.width(), shot.height()});
            edits.push_back(right);
        }
    }
    if (columns) {
        for (Bitmap &shot : shots)
            shot = scrollpages::transposed(shot);
        expected = scrollpages::transposed(expected);
    }
    const MergeDirection direction =
        columns ? MergeDirection::Horizontal : MergeDirection::Vertical;
    if (scaledUp) {
        // Each kept piece is scaled on its own: the seams are where the page's are, scaled.
        const Stitched s = stitchAndDraw(shots, stitchingParams(direction, 720), edits);
        QCOMPARE(s.plan.stitches.seamsStitched(), 3);
        QCOMPARE(s.sheet.width(), 720);
        QCOMPARE(s.sheet.height(), 2 * expected.height());
        return;
    }
    const Stitched s = stitchAndDraw(shots, stitchingParams(direction, 360), edits);
    QCOMPARE(s.plan.stitches.seamsStitched(), 3);
    QCOMPARE(s.plan.stitches.linesRemoved(),
             std::int64_t(4 * (kPhone.header + content + kPhone.footer)) -
                 (columns ? expected.width() : expected.height()));
    QVERIFY(samePixels(s.sheet, expected));
    for (std::size_t i = 1; i < s.plan.pictures.size(); ++i)
        QVERIFY(s.plan.pictures[i].stitched);
}

// A picture of the same width that shares nothing with the series is joined whole, with the
// gap; the series before it is still one page.
void TestSheetStitches::unrelatedNeighbourKeepsItsGap()
{
    const Bitmap page = scrollpages::textPage(360, 1600, 22);
    std::vector<Bitmap> list = shotsOf(page, 700, {0, 500});
    list.push_back(scrollpages::screenshot(scrollpages::textPage(360, 800, 23), 0, 700, {0, 0}, 5));
    const Stitched s = stitchAndDraw(list, stitchingParams(MergeDirection::Vertical, 360));
    const std::int32_t pageHeight = kPhone.header + 1200 + kPhone.footer;
    QCOMPARE(s.sheet.height(), pageHeight + 10 + 700);
    QVERIFY(samePixels(scrollpages::rows(s.sheet, 0, pageHeight),
                       pageOf({list[0], list[1]}, page, 1200)));
    QCOMPARE(s.sheet.pixel(5, pageHeight), kGapColour);
    QCOMPARE(s.sheet.pixel(5, pageHeight + 9), kGapColour);
    QVERIFY(samePixels(scrollpages::rows(s.sheet, pageHeight + 10, 700), list.back()));
    QVERIFY(!s.plan.pictures[2].stitched);
}

// Only neighbours in one line with lines of one length are searched: a narrower picture
// between two shots, or a line break between them, keeps them whole.
void TestSheetStitches::runsEndWhereWidthsOrLinesChange()
{
    const Bitmap page = scrollpages::textPage(360, 1600, 24);
    const std::vector<Bitmap> shots = shotsOf(page, 700, {0, 500});
    std::vector<Bitmap> withNarrow{shots[0], Bitmap(200, 100), shots[1]};
    SheetStitches found = findSheetStitches(
        std::vector<const Bitmap *>{&withNarrow[0], &withNarrow[1], &withNarrow[2]},
        MergeDirection::Vertical, 0);
    QVERIFY(found.runs.empty());
    QVERIFY(found.empty());

    found = findSheetStitches(std::vector<const Bitmap *>{&shots[0], &shots[1]},
                              MergeDirection::Vertical, 1);
    QVERIFY(found.runs.empty());
    found = findSheetStitches(std::vector<const Bitmap *>{&shots[0], nullptr, &shots[1]},
                              MergeDirection::Vertical, 0);
    QVERIFY(found.runs.empty());

    // Side by side, the shots' lines (columns) are their heights: equal, yet nothing matches.
    found = findSheetStitches(std::vector<const Bitmap *>{&shots[0], &shots[1]},
                              MergeDirection::Horizontal, 0);
    QCOMPARE(found.runs.size(), std::size_t(1));
    QVERIFY(found.empty());
    QCOMPARE(found.linesRemoved(), std::int64_t(0));
}

// A stitched chain gets one frame around all of it and one caption, below its last piece,
// with the first piece's text; no frame or caption band lies between its pieces.
void TestSheetStitches::chainIsFramedAndCaptionedOnce()
{
    const Bitmap page = scrollpages::textPage(360, 1600, 25);
    const std::vector<Bitmap> shots = shotsOf(page, 700, {0, 500});
    MergeParams params = stitchingParams(MergeDirection::Vertical, 360);
    params.layout.frame = 4;
    params.frameColor = 0x00FF00; // green
    const Stitched s = stitchAndDraw(shots, params);
    const std::int32_t pageHeight = kPhone.header + 1200 + kPhone.footer;
    QCOMPARE(s.sheet.width(), 360 + 8);
    QCOMPARE(s.sheet.height(), pageHeight + 8);
    const Pixel green = 0xFF00FF00u;
    for (const int y : {0, 3, pageHeight / 2, pageHeight + 4, pageHeight + 7}) {
        QCOMPARE(s.sheet.pixel(0, y), green);
        QCOMPARE(s.sheet.pixel(367, y), green);
    }
    Bitmap inside(360, pageHeight);
    imaging::draw(s.sheet, inside, -4, -4);
    QVERIFY(samePixels(inside, pageOf(shots, page, 1200)));
    const Placement box = s.plan.pictures[0].framed;
    QCOMPARE(s.plan.pictures[1].framed.y, box.y);
    QCOMPARE(s.plan.pictures[1].framed.height, box.height);

    // Captions: planned once, with the chain's first text, below the whole box.
    params.caption.kind = CaptionKind::Text;
    const std::vector<QString> texts{QStringLiteral("page"), QStringLiteral("second")};
    std::vector<PictureSize> sizes{{360, shots[0].height()}, {360, shots[1].height()}};
    const SheetStitches stitches = findSheetStitches(
        std::vector<const Bitmap *>{&shots[0], &shots[1]}, MergeDirection::Vertical, 0);
    const SheetPlan plan = planSheet(sizes, params, texts, {}, &stitches);
    QCOMPARE(plan.pictures[0].caption.height, 0);
    QVERIFY(plan.pictures[1].caption.height > 0);
    QCOMPARE(plan.pictures[1].caption.y, box.y + box.height);
    QCOMPARE(plan.height, box.height + plan.pictures[1].caption.height);
}

// Without the switch, or with nothing found, the plan is the one made without stitching.
void TestSheetStitches::offLeavesThePlanAsBefore()
{
    const Bitmap page = scrollpages::textPage(360, 1600, 26);
    const std::vector<Bitmap> shots = shotsOf(page, 700, {0, 900});
    std::vector<PictureSize> sizes{{360, shots[0].height()}, {360, shots[1].height()}};
    MergeParams params = stitchingParams(MergeDirection::Vertical, 360);
    const SheetStitches none = findSheetStitches(std::vector<const Bitmap *>{&shots[0], &shots[1]},
                                                 MergeDirection::Vertical, 0);
    QVERIFY(none.empty());
    const SheetPlan stitched = planSheet(sizes, params, {}, {}, &none);
    const SheetPlan plain = planSheet(sizes, params);
    QCOMPARE(stitched.height, plain.height);
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(stitched.pictures[i].place.y, plain.pictures[i].place.y);
        QVERIFY(stitched.pictures[i].edits == plain.pictures[i].edits);
    }
}

QTEST_APPLESS_MAIN(TestSheetStitches)
#include "tst_sheetstitches.moc"
