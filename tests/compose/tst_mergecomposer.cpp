// SPDX-License-Identifier: MIT
#include <QTest>

#include "compose/mergecomposer.h"
#include "compose/mergelayout.h"
#include "core/progress.h"
#include "imaging/errors.h"
#include "model/picturelist.h"

using imaging::Bitmap;
using imaging::Pixel;

namespace {

// Every pixel of a picture is distinct: its picture number, column and row.
Pixel patternPixel(int picture, int x, int y)
{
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
TPictureList listOf(const QList<Bitmap> &pictures)
{
    TPictureList list;
    NoProgress quiet;
    QStringList paths;
    for (int i = 0; i < pictures.size(); ++i)
        paths << QString::number(i);
    const auto decode = [&pictures](const QString &p) { return pictures.at(p.toInt()); };
    if (!list.AddFiles(paths, nullptr, quiet, decode).added)
        qFatal("test pictures did not load");
    return list;
}

class CountingProgress : public ProgressReporter
{
public:
    void step() override { ++steps; }
    int steps = 0;
};

class SizeLabels : public MergeView
{
public:
    void showSizes(std::int64_t w, std::int64_t h) override { shown << qMakePair(w, h); }
    QList<QPair<std::int64_t, std::int64_t>> shown;
};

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
constexpr Pixel kGapPixel = imaging::pixelFromSettingsColour(kGapColour);

} // namespace

class tst_MergeComposer : public QObject
{
    Q_OBJECT

private slots:
    void scaledSize_data();
    void scaledSize();
    void layout_data();
    void layout();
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
    QTest::addColumn<qint64>("along");
    QTest::addColumn<qint64>("across");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("scaled");

    QTest::newRow("100.5 truncates to 100")
        << qint64(100) << qint64(200) << qint64(50) << qint64(100) << true;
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
    const auto s = ScaledSize(along, across, target);
    QCOMPARE(s.length, length);
    QCOMPARE(s.needsScaling, scaled);
}

void tst_MergeComposer::layout_data()
{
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
    for (int i = 0; i + 1 < sizes.size(); i += 2)
        s.push_back({sizes[i], sizes[i + 1]});
    const auto layout = ComputeMergeLayout(s, vertical ? mdVertical : mdHorizontal, target, gap);
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.height, height);
    for (int i = 0; i < starts.size(); ++i)
        QCOMPARE(vertical ? layout.pictures[size_t(i)].y : layout.pictures[size_t(i)].x, starts[i]);
}

void tst_MergeComposer::horizontalGapShowsColour()
{
    const auto list = listOf({pattern(0, 100, 50), pattern(1, 200, 100)});
    MergeComposer composer;
    CountingProgress progress;
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, 50, 10, kGapColour}, progress),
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

void tst_MergeComposer::verticalSecondStartsAtRow25()
{
    const auto list = listOf({pattern(0, 200, 100), pattern(1, 50, 80)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.ComposeMerged(list, {mdVertical, 50, 0, kGapColour}, quiet),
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

void tst_MergeComposer::singleEntryHasNoGap()
{
    TPictureList list = listOf({pattern(0, 5, 4)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, 2, 255, kGapColour}, quiet),
             MergeComposer::Status::Done);
    QCOMPARE(composer.result().width(), 3);
    QCOMPARE(composer.result().height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QVERIFY(composer.result().pixel(x, y) != kGapPixel);
}

void tst_MergeComposer::enlargingRepeatsPixels()
{
    const auto list = listOf({pattern(0, 3, 2), pattern(1, 2, 2)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, 8, 0, kGapColour}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    QCOMPARE(r.width(), 12 + 8);
    // Every result pixel is one of the source pixels: nothing is averaged.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            QCOMPARE(r.pixel(x, y), patternPixel(0, imaging::stretchSourceIndex(x, 3, 12),
                                                 imaging::stretchSourceIndex(y, 2, 8)));
}

void tst_MergeComposer::composedTwiceIsIdentical()
{
    const auto list = listOf({pattern(0, 37, 23), pattern(1, 91, 61), pattern(2, 13, 29)});
    MergeComposer composer;
    NoProgress quiet;
    const MergeParams params{mdHorizontal, 23, 7, kGapColour};
    QCOMPARE(composer.ComposeMerged(list, params, quiet), MergeComposer::Status::Done);
    const Bitmap first = composer.result();
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, 57, 7, kGapColour}, quiet),
             MergeComposer::Status::Done);
    QVERIFY(!samePixels(first, composer.result()));
    QCOMPARE(composer.ComposeMerged(list, params, quiet), MergeComposer::Status::Done);
    QVERIFY(samePixels(first, composer.result()));
}

void tst_MergeComposer::transparency_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<Pixel>("shown");

    QTest::newRow("unscaled shows Color") << 4 << kGapPixel;
    QTest::newRow("scaled shows white") << 8 << imaging::kWhite;
}

void tst_MergeComposer::transparency()
{
    QFETCH(int, target);
    QFETCH(Pixel, shown);

    constexpr Pixel key = 0xFF00FF00u;
    Bitmap clear(4, 4);
    clear.fill(0xFF112233u);
    clear.setPixel(1, 1, key);
    clear.setPixel(2, 2, key);
    clear.setTransparentColour(key);
    const auto list = listOf({clear, pattern(1, 4, 4)});
    MergeComposer composer;
    NoProgress quiet;
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, target, 3, kGapColour}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &r = composer.result();
    const int scale = target / 4;
    QCOMPARE(r.pixel(1 * scale, 1 * scale), shown);
    QCOMPARE(r.pixel(2 * scale, 2 * scale), shown);
    QCOMPARE(r.pixel(0, 0), 0xFF112233u);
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
    const auto list = listOf({pattern(0, 1, 1), pattern(1, 1, 1)});
    MergeComposer composer;
    CountingProgress progress;
    SizeLabels labels;
    QCOMPARE(
        composer.ComposeMerged(list, {mdHorizontal, target, gap, kGapColour}, progress, &labels),
        MergeComposer::Status::AllocationFailed);
    QVERIFY(composer.result().isNull());
    QCOMPARE(composer.ResultWidth(), 0);
    QCOMPARE(composer.ResultHeight(), 0);
    QCOMPARE(progress.steps, 0);
    QCOMPARE(labels.shown.size(), 1); // start values only
    QVERIFY(AllocationFailureText().contains(QLatin1Char('\r')));
}

void tst_MergeComposer::measureFalseShowsStartValues()
{
    const auto list = listOf({pattern(0, 10, 10), pattern(1, 10, 10)});
    MergeComposer composer;
    SizeLabels labels;
    QCOMPARE(composer.PrepareResult(list, {mdVertical, 10, 5, 0}, false, &labels),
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
    QCOMPARE(composer.ComposeMerged(list, {mdHorizontal, 1, 0, kGapColour}, progress, &labels),
             MergeComposer::Status::Done);
    QVERIFY(composer.result().isNull());
    QCOMPARE(composer.ResultWidth(), 0);
    QCOMPARE(composer.ResultHeight(), 1);
    QCOMPARE(progress.steps, 2);
}

QTEST_APPLESS_MAIN(tst_MergeComposer)
#include "tst_mergecomposer.moc"
