// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/smoothscale.h"
#include "imaging/stitchsearch.h"
#include "scrollpages.h"

using namespace imaging;
using scrollpages::Chrome;
using scrollpages::rows;
using scrollpages::stacked;
using scrollpages::transposed;

namespace {

// A series of screenshots and what the search must find in it.
//
// A bar may be found longer than the chrome when the lines next to it are the same in every
// shot (a blank margin); the lines then go with the bar instead of the overlap. What does not
// move is the number of lines each seam removes: the earlier shot's bottom bar plus the later
// one's top bar and the overlap, the chrome and the true overlap.
struct Series
{
    std::vector<Bitmap> shots;
    std::int32_t header = 0;
    std::int32_t footer = 0;
    std::vector<SeamKind> kinds;
    std::vector<std::int32_t> removed;   // lines removed at each seam
    std::vector<std::int32_t> extraFits; // how much larger the largest fitting overlap is
    // The page the series was taken from, with the chrome of the first and last shot, when
    // every seam is a true stitch: what a lossless series must join into, to the pixel.
    Bitmap joined;
    QString missing; // a real picture that is not there
};

QString testImage(const char *name)
{
    return QStringLiteral(QUILTORA_TESTIMAGES_DIR "/") + QLatin1String(name);
}

// Screenshots of page lines [offset, offset + content) at each offset, the clock moving on a
// minute each time. Neighbours closer than content overlap by the difference.
Series scrolled(const Bitmap &page, int content, const std::vector<int> &offsets, Chrome chrome)
{
    Series series;
    series.header = chrome.header;
    series.footer = chrome.footer;
    std::vector<Bitmap> joinedParts;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        series.shots.push_back(scrollpages::screenshot(page, offsets[i], content, chrome, int(i)));
        if (i == 0) {
            joinedParts.push_back(rows(series.shots.back(), 0, chrome.header + content));
        } else {
            const int step = offsets[i] - offsets[i - 1];
            series.kinds.push_back(step < content ? SeamKind::Stitched : SeamKind::NoMatch);
            series.removed.push_back(step < content ? chrome.header + chrome.footer + content - step
                                                    : 0);
            series.extraFits.push_back(0);
            joinedParts.push_back(rows(page, offsets[i - 1] + content, std::min(step, content)));
        }
    }
    if (chrome.footer > 0)
        joinedParts.push_back(rows(series.shots.back(), chrome.header + content, chrome.footer));
    if (std::count(series.kinds.begin(), series.kinds.end(), SeamKind::Stitched) ==
        std::ptrdiff_t(series.kinds.size()))
        series.joined = stacked(joinedParts);
    return series;
}

Bitmap scaledTestImage(const char *name, int width, QString &missing)
{
    const QString path = testImage(name);
    if (!QFile::exists(path)) {
        missing = path;
        return {};
    }
    const Bitmap picture = decodeFile(path.toStdString());
    const int height = int(std::int64_t(picture.height()) * width / picture.width());
    return smoothScaled(picture, width, height);
}

Series makeSeries(const QString &name)
{
    const Chrome phone{96, 64};
    if (name == QLatin1String("text, even steps"))
        return scrolled(scrollpages::textPage(720, 4000, 1), 1000, {0, 700, 1400, 2100}, phone);
    if (name == QLatin1String("text, steps of different sizes"))
        return scrolled(scrollpages::textPage(720, 4000, 2), 1000, {0, 150, 900, 1850, 2000},
                        phone);
    if (name == QLatin1String("text, scroll indicator moving")) {
        // The indicator differs in every overlap; the joined picture keeps each shot's.
        Series series = scrolled(scrollpages::textPage(720, 4000, 10), 1000, {0, 600, 1200, 1900},
                                 {96, 64, 4000});
        series.joined = {};
        return series;
    }
    if (name == QLatin1String("text, colour edges at odd steps")) {
        // Found by a random run: in the JPEG form one line at the edge of a coloured block
        // changes colour between neighbours that sit an odd number of lines apart.
        return scrolled(scrollpages::textPage(1117, 3609, 151), 1426, {0, 797, 1122, 1316, 2183},
                        {154, 0});
    }
    if (name == QLatin1String("text, one step past the screen"))
        return scrolled(scrollpages::textPage(720, 4000, 9), 1000, {0, 700, 1800, 2400}, phone);
    if (name == QLatin1String("real text page")) {
        Series series;
        const Bitmap page = scaledTestImage("tiff/icc-pport_g4.tif", 1274, series.missing);
        if (page.isNull())
            return series;
        return scrolled(page, 700, {0, 300, 800, 948}, {80, 56});
    }
    if (name == QLatin1String("real photo")) {
        Series series;
        const Bitmap page = scaledTestImage("heif/arrow.heic", 756, series.missing);
        if (page.isNull())
            return series;
        return scrolled(page, 500, {0, 200, 508}, {72, 48});
    }
    if (name == QLatin1String("unrelated pair")) {
        Series series = scrolled(scrollpages::textPage(720, 1000, 3), 800, {0}, phone);
        series.shots.push_back(
            scrollpages::screenshot(scrollpages::textPage(720, 1000, 4), 0, 800, phone, 1));
        series.kinds = {SeamKind::NoMatch};
        series.removed = {0};
        series.extraFits = {0};
        series.joined = {};
        return series;
    }
    if (name == QLatin1String("unrelated photo and text")) {
        Series series;
        const Bitmap photo = scaledTestImage("heif/arrow.heic", 756, series.missing);
        if (photo.isNull())
            return series;
        series.shots.push_back(rows(photo, 100, 900));
        series.shots.push_back(rows(scrollpages::textPage(756, 900, 5), 0, 900));
        series.kinds = {SeamKind::NoMatch};
        series.removed = {0};
        series.extraFits = {0};
        return series;
    }
    if (name == QLatin1String("long blank band")) {
        // Blank from 1200 to 2100: the third and fourth shots meet inside it, where any
        // overlap would fit, and the fourth and fifth meet at its lower edge.
        Series series = scrolled(scrollpages::textPage(720, 3000, 6, 1200, 2100), 600,
                                 {0, 500, 1000, 1500, 2000}, phone);
        series.kinds = {SeamKind::Stitched, SeamKind::Stitched, SeamKind::Uniform,
                        SeamKind::Uniform};
        series.removed = {96 + 64 + 100, 96 + 64 + 100, 0, 0};
        series.joined = {};
        return series;
    }
    if (name == QLatin1String("repeating list")) {
        // Text, then one list entry 130 lines high over and over: the shots overlap by 400,
        // but 270 and 140 fit as well; 140 is cut, keeping the most.
        Bitmap page = scrollpages::textPage(720, 2000, 7);
        const Bitmap entry = rows(scrollpages::textPage(720, 130, 8), 0, 130);
        for (int y = 300; y < page.height(); y += entry.height())
            draw(entry, page, 0, y);
        Series series = scrolled(page, 600, {200, 400}, phone);
        series.kinds = {SeamKind::StitchedSmallest};
        series.removed = {96 + 64 + 140};
        series.extraFits = {400 - 140};
        series.joined = {};
        return series;
    }
    return {};
}

const Series &seriesNamed(const QString &name)
{
    static std::map<QString, std::unique_ptr<Series>> made;
    std::unique_ptr<Series> &series = made[name];
    if (!series)
        series = std::make_unique<Series>(makeSeries(name));
    return *series;
}

enum class Storage
{
    Png,
    Jpeg90,
    Jpeg75
};

Bitmap stored(const Bitmap &shot, Storage storage)
{
    if (storage == Storage::Png) {
        const std::vector<std::uint8_t> file = encodePng(shot, 1);
        return decodeMemory(file.data(), file.size(), Format::Png);
    }
    const std::vector<std::uint8_t> file = encodeJpeg(shot, storage == Storage::Jpeg90 ? 90 : 75);
    return decodeMemory(file.data(), file.size(), Format::Jpeg);
}

// The kept lines of every picture, stacked.
Bitmap joinKept(const std::vector<Bitmap> &shots, const StitchResult &result)
{
    std::vector<Bitmap> parts;
    for (std::size_t i = 0; i < shots.size(); ++i)
        parts.push_back(
            rows(shots[i], result.kept[i].begin, result.kept[i].end - result.kept[i].begin));
    return stacked(parts);
}

} // namespace

Q_DECLARE_METATYPE(Storage)
Q_DECLARE_METATYPE(imaging::LineDirection)
Q_DECLARE_METATYPE(imaging::Bitmap)

class TestStitchSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsBarsAndOverlaps_data();
    void findsBarsAndOverlaps();
    void keptRangesFollowTheSeams();
    void differentLengthsAreJoinedWhole();
    void featurelessPairsAreJoinedWhole_data();
    void featurelessPairsAreJoinedWhole();
    void duplicatePicturesAreJoinedWhole();
};

void TestStitchSearch::findsBarsAndOverlaps_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<Storage>("storage");
    QTest::addColumn<LineDirection>("direction");

    const char *names[] = {
        "text, even steps",
        "text, steps of different sizes",
        "text, one step past the screen",
        "text, scroll indicator moving",
        "text, colour edges at odd steps",
        "real text page",
        "real photo",
        "unrelated pair",
        "unrelated photo and text",
        "long blank band",
        "repeating list",
    };
    const struct
    {
        const char *name;
        Storage storage;
    } storages[] = {
        {"PNG", Storage::Png}, {"JPEG 90", Storage::Jpeg90}, {"JPEG 75", Storage::Jpeg75}};
    for (const char *name : names) {
        for (const auto &storage : storages) {
            QTest::addRow("%s, %s", name, storage.name)
                << QString::fromLatin1(name) << storage.storage << LineDirection::Rows;
        }
    }
    QTest::newRow("text, even steps, side by side, PNG")
        << QStringLiteral("text, even steps") << Storage::Png << LineDirection::Columns;
    QTest::newRow("text, steps of different sizes, side by side, JPEG 75")
        << QStringLiteral("text, steps of different sizes") << Storage::Jpeg75
        << LineDirection::Columns;
}

void TestStitchSearch::findsBarsAndOverlaps()
{
    QFETCH(QString, series);
    QFETCH(Storage, storage);
    QFETCH(LineDirection, direction);

    const Series &expected = seriesNamed(series);
    if (!expected.missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("missing test picture ") + expected.missing));
    std::vector<Bitmap> shots;
    for (const Bitmap &shot : expected.shots) {
        const Bitmap turned = direction == LineDirection::Columns ? transposed(shot) : shot;
        shots.push_back(stored(turned, storage));
    }
    std::vector<const Bitmap *> pictures;
    pictures.reserve(shots.size());
    for (const Bitmap &shot : shots)
        pictures.push_back(&shot);

    const StitchResult result = findStitches(pictures, direction);

    QVERIFY2(result.topBar >= expected.header, QByteArray::number(result.topBar).constData());
    QVERIFY2(result.bottomBar >= expected.footer, QByteArray::number(result.bottomBar).constData());
    QCOMPARE(result.seams.size(), expected.kinds.size());
    for (std::size_t i = 0; i < result.seams.size(); ++i) {
        const StitchSeam &seam = result.seams[i];
        const std::int32_t lines =
            direction == LineDirection::Rows ? shots[i].height() : shots[i].width();
        const std::int32_t removed = lines - result.kept[i].end + result.kept[i + 1].begin;
        const QByteArray where = "seam " + QByteArray::number(qsizetype(i)) + ": kind " +
                                 QByteArray::number(int(seam.kind)) + ", bars " +
                                 QByteArray::number(result.topBar) + " and " +
                                 QByteArray::number(result.bottomBar) + ", overlap " +
                                 QByteArray::number(seam.overlap) + ", largest fit " +
                                 QByteArray::number(seam.largestFit);
        QVERIFY2(seam.kind == expected.kinds[i], where.constData());
        QVERIFY2(removed == expected.removed[i], where.constData());
        QVERIFY2(seam.largestFit - seam.overlap == expected.extraFits[i], where.constData());
    }
    if (storage == Storage::Png && direction == LineDirection::Rows && !expected.joined.isNull()) {
        const Bitmap joined = joinKept(shots, result);
        QCOMPARE(joined.height(), expected.joined.height());
        for (int y = 0; y < joined.height(); ++y) {
            if (!std::equal(joined.row(y), joined.row(y) + joined.width(), expected.joined.row(y)))
                QFAIL(qPrintable(QStringLiteral("joined picture differs at line %1").arg(y)));
        }
    }
}

void TestStitchSearch::keptRangesFollowTheSeams()
{
    // Three shots: the first two overlap, the third is another page. The first pair loses
    // its shared bars and overlap; the unrelated neighbour stays whole on both sides.
    const Chrome phone{96, 64};
    const Bitmap page = scrollpages::textPage(720, 3000, 11);
    std::vector<Bitmap> shots{
        scrollpages::screenshot(page, 0, 900, phone, 0),
        scrollpages::screenshot(page, 600, 900, phone, 1),
        scrollpages::screenshot(scrollpages::textPage(720, 900, 12), 0, 900, phone, 2)};
    const StitchResult result =
        findStitches({&shots[0], &shots[1], &shots[2]}, LineDirection::Rows);
    QVERIFY(result.topBar >= 96);
    QVERIFY(result.bottomBar >= 64);
    QVERIFY(result.seams[0].stitched());
    QCOMPARE(result.seams[1].kind, SeamKind::NoMatch);
    const int height = 96 + 900 + 64;
    QCOMPARE(result.kept[0].begin, 0);
    QCOMPARE(result.kept[0].end, height - result.bottomBar);
    QCOMPARE(result.kept[1].begin, result.topBar + result.seams[0].overlap);
    QCOMPARE(height - result.kept[0].end + result.kept[1].begin, 96 + 64 + 300);
    QCOMPARE(result.kept[1].end, height);
    QCOMPARE(result.kept[2].begin, 0);
    QCOMPARE(result.kept[2].end, height);
}

void TestStitchSearch::differentLengthsAreJoinedWhole()
{
    const Bitmap page = scrollpages::textPage(720, 2000, 13);
    const Bitmap a = rows(page, 0, 900);
    const Bitmap narrow = rows(scrollpages::textPage(700, 2000, 13), 600, 900);
    const StitchResult result = findStitches({&a, &narrow}, LineDirection::Rows);
    QCOMPARE(result.seams.size(), std::size_t(1));
    QCOMPARE(result.seams[0].kind, SeamKind::LengthsDiffer);
    QCOMPARE(result.kept[1].begin, 0);
    QCOMPARE(result.kept[1].end, 900);
}

void TestStitchSearch::duplicatePicturesAreJoinedWhole()
{
    // The same screen twice (a capture that did not scroll) repeats nothing in between: each
    // picture keeps at least one line, so neither is cut away.
    const Bitmap shot =
        scrollpages::screenshot(scrollpages::textPage(720, 2000, 14), 0, 900, {96, 64}, 0);
    const StitchResult result = findStitches({&shot, &shot}, LineDirection::Rows);
    QVERIFY(!result.seams[0].stitched());
    QCOMPARE(result.kept[1].begin, 0);
}

void TestStitchSearch::featurelessPairsAreJoinedWhole_data()
{
    // Pictures whose bands fit at nearly any overlap: no cut can be told from another, so
    // none is made, however long they are.
    QTest::addColumn<Bitmap>("page");

    Bitmap blank(600, 4000);
    QTest::newRow("blank") << blank;

    Bitmap gradient(600, 4000);
    for (int y = 0; y < gradient.height(); ++y) {
        const auto level = std::uint32_t(y * 200 / gradient.height());
        gradient.fillRect({0, y, 600, 1}, rgb(level, level, 255 - level));
    }
    QTest::newRow("smooth gradient") << gradient;

    // Every even overlap fits; so many that the search gives up rather than compare them all.
    Bitmap stripes(600, 4000);
    for (int y = 0; y < stripes.height(); y += 2)
        stripes.fillRect({0, y, 600, 1}, rgb(0, 0, 0));
    QTest::newRow("fine stripes") << stripes;
}

void TestStitchSearch::featurelessPairsAreJoinedWhole()
{
    QFETCH(Bitmap, page);
    const Bitmap a = rows(page, 0, 2000);
    const Bitmap b = rows(page, 1000, 2000);
    const StitchResult result = findStitches({&a, &b}, LineDirection::Rows);
    QCOMPARE(result.seams[0].kind, SeamKind::Uniform);
    QCOMPARE(result.kept[0].end, 2000);
    QCOMPARE(result.kept[1].begin, 0);
}

QTEST_APPLESS_MAIN(TestStitchSearch)
#include "tst_stitchsearch.moc"
