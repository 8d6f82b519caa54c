// SPDX-License-Identifier: MIT
#include <cstring>
#include <memory>
#include <vector>

#include <QFileInfo>
#include <QTest>

#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/errors.h"

using imaging::Bitmap;
using imaging::Pixel;

namespace {

// Each channel is masked to 0..255 and mixes the seed with x, y or x*y, so pictures with different
// seeds differ and rows within one picture differ. For example, seed 1 at 0,0 gives 40, 1 and 1.
Bitmap pattern(int seed, int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y,
                       imaging::rgb(std::uint32_t((x * 13 + seed * 40) & 0xFF),
                                    std::uint32_t((y * 7 + seed) & 0xFF),
                                    std::uint32_t((x * y + seed) & 0xFF)));
    return b;
}

// Three pictures of different sizes, the second with a transparent colour.
std::vector<Bitmap> pictures()
{
    // The three sizes, 37x23, 19x41 and 60x30, have different shapes, so at any target the
    // pictures are scaled by different factors.
    std::vector<Bitmap> list{pattern(1, 37, 23), pattern(2, 19, 41), pattern(3, 60, 30)};
    // The key is read from a real pixel, so at least pixel 3,3 of the second picture matches the
    // transparent colour.
    const Pixel key = list[1].pixel(3, 3);
    list[1].setTransparentColour(key);
    return list;
}

// The plan is built from sizes alone, as the command-line tool builds it from headers, so the
// pixels are only read when the renderer opens the sources.
SheetPlan planFor(const std::vector<Bitmap> &list, const MergeParams &params)
{
    std::vector<PictureSize> sizes;
    for (const auto &b : list)
        sizes.push_back({b.width(), b.height()});
    return planSheet(sizes, params);
}

// The opener captures list by reference, so the list must outlive every renderer built with it.
// When opened is given, each index is recorded as the renderer opens it, which lets a test check
// which pictures were opened and in what order.
SourceOpener openerFor(const std::vector<Bitmap> &list, std::vector<int> *opened = nullptr)
{
    return [&list, opened](std::size_t i) {
        if (opened)
            opened->push_back(int(i));
        return std::make_unique<BitmapSource>(list[i]);
    };
}

// The sheet drawn as one band by one renderer.
Bitmap drawnWhole(const std::vector<Bitmap> &list, const SheetPlan &plan)
{
    // Nothing clears the sheet first, so every pixel that is later compared has to be written by
    // render itself.
    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    BandRenderer renderer(plan, openerFor(list));
    // Rows are drawn from begin up to, but not including, end. The pointer is the destination of
    // the first row of the band, and stride steps from one row to the next.
    renderer.render(0, plan.height, sheet.bits(), sheet.stride());
    return sheet;
}

// Only width times sizeof(Pixel) bytes of each row are compared, so any bytes the stride leaves
// past the last pixel do not count.
bool samePixels(const Bitmap &a, const Bitmap &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * sizeof(Pixel)) != 0)
            return false;
    return true;
}

} // namespace

// This lets MergeParams be used as a QTest data column.
Q_DECLARE_METATYPE(MergeParams)

// The sheet must not depend on how it is cut into bands nor on how many threads draw it:
// the viewer draws in parallel bands, quiltora-merge in strips, and both must agree.
class tst_BandRenderer : public QObject
{
    Q_OBJECT

private slots:
    void bandsDoNotChangeTheSheet_data();
    void bandsDoNotChangeTheSheet();
    void whatEachPartShows();
    void sourcesOpenOnlyForTheirRows();
    void changedSourceIsRefused();
    void editsAreDrawnAsApplied_data();
    void editsAreDrawnAsApplied();
    void coloursAsPlanned_data();
    void coloursAsPlanned();
};

void tst_BandRenderer::bandsDoNotChangeTheSheet_data()
{
    QTest::addColumn<MergeParams>("params");
    const std::uint32_t red = 0x0000FF;
    // The colour 0x0000FF is in the settings order 0x00BBGGRR, which is why the row calls it red.
    QTest::newRow("row, nearest") << MergeParams(MergeDirection::Horizontal, 29, 5, red);
    QTest::newRow("row, smooth") << MergeParams(MergeDirection::Horizontal, 29, 5, red, {}, true);
    QTest::newRow("stack, enlarged, smooth")
        << MergeParams(MergeDirection::Vertical, 71, 3, red, {}, true);
    QTest::newRow("grid, centred, margin")
        << MergeParams(MergeDirection::Horizontal, 17, 4, red, {2, LineAlign::Center, true, 6});
    QTest::newRow("own sizes, end")
        << MergeParams(MergeDirection::Vertical, 1, 2, red, {0, LineAlign::End, false, 3});
}

void tst_BandRenderer::bandsDoNotChangeTheSheet()
{
    QFETCH(MergeParams, params);
    const auto list = pictures();
    const SheetPlan plan = planFor(list, params);
    const Bitmap whole = drawnWhole(list, plan);

    // Bands of 1 row, of 7 rows and of the whole height are tried. The 7-row bands usually leave a
    // shorter last band, which std::min cuts at plan.height; each band writes from sheet row y.
    for (const std::int64_t band : {std::int64_t(1), std::int64_t(7), plan.height}) {
        Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
        BandRenderer renderer(plan, openerFor(list));
        for (std::int64_t y = 0; y < plan.height; y += band)
            renderer.render(y, std::min(y + band, plan.height), sheet.row(std::int32_t(y)),
                            sheet.stride());
        QVERIFY2(samePixels(sheet, whole), qPrintable(QStringLiteral("bands of %1").arg(band)));
    }
    // The callback keeps only the last value it gets, so the check against plan.height requires
    // the final report to count every row of the sheet.
    for (const int threads : {1, 2, 5}) {
        Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
        std::int64_t reported = 0;
        renderSheet(plan, openerFor(list), sheet.bits(), sheet.stride(), threads,
                    [&](std::int64_t rows) { reported = rows; });
        QVERIFY2(samePixels(sheet, whole), qPrintable(QStringLiteral("%1 threads").arg(threads)));
        QCOMPARE(reported, plan.height);
    }
}

// The pictures keep their own sizes with a gap of 2. The first covers x 0..36 and the gap x
// 37..38. The second starts at x 39, so its keyed pixel 3,3 lands at 42,3. The third starts at 39
// + 19 + 2 = 60. The sheet is 41 rows tall because of the second picture, so row 30 lies below the
// 23-row first picture.
void tst_BandRenderer::whatEachPartShows()
{
    // Side by side at their own sizes: the shorter second picture leaves background below it,
    // and its transparent colour shows the background; the gap shows it too.
    auto list = pictures();
    const MergeParams params(MergeDirection::Horizontal, 1, 2, 0x00FF00,
                             {0, LineAlign::Start, false, 0});
    const SheetPlan plan = planFor(list, params);
    const Bitmap sheet = drawnWhole(list, plan);
    const Pixel background = imaging::pixelFromSettingsColour(0x00FF00);
    QCOMPARE(sheet.pixel(0, 0), list[0].pixel(0, 0));
    QCOMPARE(sheet.pixel(37, 0), background);     // gap
    QCOMPARE(sheet.pixel(39 + 3, 3), background); // transparent, 1:1
    QCOMPARE(sheet.pixel(10, 30), background);    // below the first picture
    QCOMPARE(sheet.pixel(39 + 19 + 2 + 59, 29), list[2].pixel(59, 29));

    // Scaled, the transparent colour becomes white instead.
    const SheetPlan scaled =
        planFor(list, MergeParams(MergeDirection::Horizontal, 82, 0, 0x00FF00));
    const Bitmap big = drawnWhole(list, scaled);
    const Placement &second = scaled.pictures[1].place;
    QVERIFY(second.scaled);
    QCOMPARE(big.pixel(std::int32_t(second.x + 6), 6), imaging::kWhite);
}

// With a gap of 0 the first picture starts at row 0, so its planned height is also the first row
// below it. The first render stops one row short of that, so picture 0 stays open. Drawing that
// last row finishes it without opening picture 1.
void tst_BandRenderer::sourcesOpenOnlyForTheirRows()
{
    // Stacked: drawing the top rows opens the first picture only, and it is done with (closed)
    // once its last row is drawn.
    const auto list = pictures();
    const SheetPlan plan = planFor(list, MergeParams(MergeDirection::Vertical, 40, 0, 0));
    std::vector<int> opened;
    BandRenderer renderer(plan, openerFor(list, &opened));
    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    const std::int64_t firstBottom = plan.pictures[0].place.height;
    renderer.render(0, firstBottom - 1, sheet.bits(), sheet.stride());
    QCOMPARE(opened, std::vector<int>{0});
    QVERIFY(!renderer.finished(0));
    renderer.render(firstBottom - 1, firstBottom, sheet.row(std::int32_t(firstBottom - 1)),
                    sheet.stride());
    QVERIFY(renderer.finished(0));
    QCOMPARE(opened, std::vector<int>{0});
    renderer.render(firstBottom, plan.height, sheet.row(std::int32_t(firstBottom)), sheet.stride());
    QCOMPARE(opened, (std::vector<int>{0, 1, 2}));
    QVERIFY(renderer.finished(1) && renderer.finished(2));
}

// The plan expects a 19x41 second picture, but the opener hands over a 10x10 one. Rendering must
// throw DecodeError instead of drawing a picture whose size differs from the plan.
void tst_BandRenderer::changedSourceIsRefused()
{
    const auto list = pictures();
    const SheetPlan plan = planFor(list, MergeParams(MergeDirection::Horizontal, 20, 0, 0));
    const Bitmap other = pattern(9, 10, 10);
    BandRenderer renderer(plan, [&](std::size_t i) {
        return std::make_unique<BitmapSource>(i == 1 ? other : list[i]);
    });
    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    QVERIFY_THROWS_EXCEPTION(imaging::DecodeError,
                             renderer.render(0, plan.height, sheet.bits(), sheet.stride()));
}

namespace {

// Rows one at a time, top down, as a streaming decoder gives them.
class StreamingSource final : public PictureSource
{
public:
    // Only a reference to the bitmap is kept, so the bitmap must outlive the source. Its size and
    // transparent colour are copied into the PictureSource members.
    explicit StreamingSource(const Bitmap &bitmap) : m_bitmap(bitmap)
    {
        m_width = bitmap.width();
        m_height = bitmap.height();
        m_transparent = bitmap.transparentColour();
    }
    // A request for the row just returned passes, since only y < m_last throws. This models a
    // decoder that can repeat its current row but never go back.
    const Pixel *row(std::int32_t y) override
    {
        if (y < m_last)
            throw imaging::DecodeError("a row above the last one was asked for");
        m_last = y;
        return m_bitmap.row(y);
    }
    // The source reports that it streams, and the throw in row() fails the test if the renderer,
    // perhaps reading a turned or mirrored picture, ever asks for an earlier row.
    bool streams() const override { return true; }

private:
    const Bitmap &m_bitmap;
    std::int32_t m_last = 0;
};

} // namespace

void tst_BandRenderer::editsAreDrawnAsApplied_data()
{
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("in memory, nearest") << false << false;
    QTest::newRow("in memory, smooth") << false << true;
    QTest::newRow("streaming, nearest") << true << false;
}

void tst_BandRenderer::editsAreDrawnAsApplied()
{
    // A sheet of edited pictures is the sheet of the pictures with their edits applied.
    QFETCH(bool, streaming);
    QFETCH(bool, smooth);
    const auto list = pictures();
    // There is one PictureEdits per picture. Each edit is given the picture's original size, as
    // loaded.
    std::vector<imaging::PictureEdits> edits(list.size());
    const auto sizeOf = [&](std::size_t i) {
        return imaging::PictureSize{list[i].width(), list[i].height()};
    };
    edits[0].turnRight(sizeOf(0));
    edits[1].mirrorLeftRight(sizeOf(1));
    edits[1].turnLeft(sizeOf(1));
    edits[2].mirrorTopBottom(sizeOf(2));
    // setCrop reports whether it accepted the rectangle, and the test requires it to be accepted.
    QVERIFY(edits[2].setCrop({5, 3, 40, 20}, sizeOf(2)));
    std::vector<Bitmap> applied;
    std::vector<PictureSize> sizes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // applied holds each picture with its edits already done and serves as the reference.
        // sizes keeps the original, unedited sizes, which is what planSheet is given together with
        // the edits.
        applied.push_back(imaging::applyEdits(list[i], edits[i]));
        sizes.push_back({list[i].width(), list[i].height()});
    }
    const MergeParams params(MergeDirection::Horizontal, 33, 2, 0xFF0000, {}, smooth);
    // Planning from the original sizes plus the edits must give the same sheet size as planning
    // from the edited pictures.
    const SheetPlan plan = planSheet(sizes, params, {}, edits);
    const SheetPlan reference = planFor(applied, params);
    QCOMPARE(plan.width, reference.width);
    QCOMPARE(plan.height, reference.height);

    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    // The renderer always opens the unedited pictures, so it must apply the edits itself while
    // drawing rows, including when a row arrives from a source that only reads downward.
    BandRenderer renderer(plan, [&](std::size_t i) -> std::unique_ptr<PictureSource> {
        if (streaming)
            return std::make_unique<StreamingSource>(list[i]);
        return std::make_unique<BitmapSource>(list[i]);
    });
    // The sheet is drawn in bands of 5 rows, so edits that move rows, such as the turns and the
    // top-bottom mirror, are also tested across band edges.
    for (std::int64_t y = 0; y < plan.height; y += 5)
        renderer.render(y, std::min<std::int64_t>(y + 5, plan.height), sheet.row(std::int32_t(y)),
                        sheet.stride());
    QVERIFY(samePixels(sheet, drawnWhole(applied, reference)));
}

void tst_BandRenderer::coloursAsPlanned_data()
{
    QTest::addColumn<MergeParams>("params");
    // When shared is false, the third picture has an empty PictureInfo and so no profile.
    QTest::addColumn<bool>("shared"); // every picture in the one wide-gamut profile
    QTest::newRow("mixed, at their own size, transparent colour shows the background")
        << MergeParams(MergeDirection::Horizontal, 23, 2, 0x0000FF,
                       SheetLayout{0, LineAlign::Start, false, 1})
        << false;
    QTest::newRow("mixed, nearest")
        << MergeParams(MergeDirection::Horizontal, 50, 3, 0xFFFFFF) << false;
    QTest::newRow("mixed, smooth, stacked")
        << MergeParams(MergeDirection::Vertical, 33, 0, 0xFFFFFF, {}, true) << false;
    QTest::newRow("shared, nearest")
        << MergeParams(MergeDirection::Horizontal, 50, 3, 0xFFFFFF) << true;
}

void tst_BandRenderer::coloursAsPlanned()
{
    QFETCH(MergeParams, params);
    QFETCH(bool, shared);
    const QString path = QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/icc-sample.jpg");
    if (!QFileInfo::exists(path))
        QSKIP("the shared test pictures with colour profiles are missing");
    imaging::PictureInfo adobe;
    imaging::readInfo(path.toStdString(), &adobe);
    QVERIFY(!adobe.profile.isEmpty());
    // The resolution is set to 150, unlike the 300 passed to planColour, so the test can tell
    // which one the plan kept.
    adobe.resolution = imaging::Resolution{150, 150};

    // The first and the keyed second picture are Adobe RGB; the third is sRGB unless shared.
    const std::vector<Bitmap> list = pictures();
    // The keyed second picture carries a profile too, so transparency and colour conversion are
    // tested on the same picture.
    std::vector<imaging::PictureInfo> infos{adobe, adobe, shared ? adobe : imaging::PictureInfo{}};
    SheetPlan plan = planFor(list, params);
    // When every picture has the same profile, the plan keeps that profile and its 150 dpi, and no
    // picture needs converting. When they differ, the sheet gets an empty profile and the 300 dpi
    // default, and each picture is converted from its own profile.
    planColour(plan, infos, {300, 300});
    QCOMPARE(plan.info.resolution->horizontal, shared ? 150.0 : 300.0);
    QVERIFY(plan.info.profile == (shared ? adobe.profile : imaging::ColourProfile()));
    for (std::size_t i = 0; i < list.size(); ++i)
        QVERIFY(plan.pictures[i].convertFrom ==
                (shared ? imaging::ColourProfile() : infos[i].profile));

    // Converting rows as they are drawn is the same as converting the pictures first.
    std::vector<Bitmap> converted = list;
    // The expected sheet converts each whole picture first and then draws without any conversion,
    // in plain.
    for (std::size_t i = 0; i < list.size(); ++i)
        imaging::convertToSrgb(converted[i], plan.pictures[i].convertFrom);
    SheetPlan plain = plan;
    for (auto &p : plain.pictures)
        p.convertFrom = {};
    const Bitmap expected = drawnWhole(converted, plain);
    QVERIFY(samePixels(drawnWhole(list, plan), expected));
    // Drawn without conversion, the sheet matches only in the shared case, where no picture was to
    // be converted anyway. So in the mixed rows the conversion visibly changes pixels.
    QCOMPARE(samePixels(drawnWhole(list, plain), expected), shared);
    // In bands on several threads, as the viewer draws.
    Bitmap threaded = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    // The progress callback is left out here, and 3 threads split the rows into bands.
    renderSheet(plan, openerFor(list), threaded.bits(), threaded.stride(), 3);
    QVERIFY(samePixels(threaded, expected));
}

// The tests need no QApplication, only the test runner.
QTEST_APPLESS_MAIN(tst_BandRenderer)

#include "tst_bandrenderer.moc"
