// SPDX-License-Identifier: MIT
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextOption>

#include "compose/bandrenderer.h"
#include "compose/sheetplan.h"
#include "text/captionpainter.h"

using imaging::Bitmap;
using imaging::Pixel;

namespace {

constexpr Pixel kPicture = 0xFF808080u;

// White sheet, black captions in bands below pictures of one grey.
SheetPlan captionedPlan(const QStringList &texts, std::int32_t width, CaptionPlace place)
{
    const std::vector<PictureSize> sizes(std::size_t(texts.size()), PictureSize{width, 60});
    MergeParams params(MergeDirection::Horizontal, 60, 0, 0xFFFFFF);
    params.caption.kind = CaptionKind::Text;
    params.caption.place = place;
    params.caption.size = 16;
    const std::vector<QString> captions(texts.begin(), texts.end());
    return planSheet(sizes, params, captions);
}

Bitmap drawn(const SheetPlan &plan)
{
    // All pictures of a plan here have one size.
    Bitmap grey(plan.pictures[0].sourceWidth, plan.pictures[0].sourceHeight);
    grey.fill(kPicture);
    Bitmap sheet = Bitmap::uninitialised(std::int32_t(plan.width), std::int32_t(plan.height));
    BandRenderer renderer(plan,
                          [&grey](std::size_t) { return std::make_unique<BitmapSource>(grey); });
    renderer.render(0, plan.height, sheet.bits(), sheet.stride());
    return sheet;
}

QFont captionFont(int pixels)
{
    QFont font(CaptionPainter::defaultFamily());
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// The same text drawn straight with QPainter, centred in the band less a quarter letter at
// either side: coverage per pixel.
QImage drawnDirectly(const QString &text, int width, int height, int pixels)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(captionFont(pixels));
    painter.setPen(Qt::white);
    const QRect area(pixels / 4, 0, width - 2 * (pixels / 4), height);
    painter.setClipRect(area);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QRectF(area), text, option);
    return image;
}

// Coverage of the caption band of picture index, read back from black text on white.
QImage bandCoverage(const Bitmap &sheet, const Placement &band)
{
    QImage image(int(band.width), int(band.height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int cover =
                255 - int(sheet.pixel(std::int32_t(band.x + x), std::int32_t(band.y + y)) & 0xFF);
            image.setPixel(x, y, qRgba(cover, cover, cover, cover));
        }
    return image;
}

} // namespace

class tst_CaptionPainter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scriptsDrawnAsText_data();
    void scriptsDrawnAsText();
    void longTextElidedInsideItsCell();
    void overPictureOnAStrip();
    void cjkDrawnByTheFallbackFont_data();
    void cjkDrawnByTheFallbackFont();
};

void tst_CaptionPainter::initTestCase()
{
    static const CaptionPainter painter;
    setCaptionRasterizer(&painter);
}

void tst_CaptionPainter::scriptsDrawnAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other"); // as long, other letters
    QTest::newRow("Latin") << QStringLiteral("Holiday") << QStringLiteral("Weekend");
    QTest::newRow("Cyrillic") << QStringLiteral("Привет") << QStringLiteral("Отпуск");
    QTest::newRow("Arabic, right to left") << QStringLiteral("مرحبا") << QStringLiteral("سلامً");
    QTest::newRow("Greek") << QStringLiteral("Καλημέρα") << QStringLiteral("Ευχαριστώ");
}

void tst_CaptionPainter::scriptsDrawnAsText()
{
    QFETCH(QString, text);
    QFETCH(QString, other);
    // The default font has these letters itself: no fallback boxes.
    const QFontMetrics metrics(captionFont(16));
    for (const char32_t c : text.toUcs4())
        QVERIFY2(metrics.inFontUcs4(c), qPrintable(text));

    const SheetPlan plan = captionedPlan({text, other}, 200, CaptionPlace::Below);
    const Bitmap sheet = drawn(plan);
    const Placement &band = plan.pictures[0].caption;
    QCOMPARE(band.height, std::int64_t(24)); // 16 px letters and half again
    QCOMPARE(plan.height, std::int64_t(60 + 24));
    const QImage drawnText = bandCoverage(sheet, band);
    QCOMPARE(drawnText, drawnDirectly(text, int(band.width), int(band.height), 16));
    // Different words draw differently, as boxes would not.
    QVERIFY(drawnText != bandCoverage(sheet, plan.pictures[1].caption));
    // Something is drawn at all, and the picture above is untouched.
    QVERIFY(drawnText != QImage(drawnText.size(), drawnText.format()).copy());
    QCOMPARE(sheet.pixel(100, 59), kPicture);
}

void tst_CaptionPainter::longTextElidedInsideItsCell()
{
    const QString longText =
        QStringLiteral("A holiday photograph with a name far too long for its place");
    const SheetPlan plan = captionedPlan({"left", longText, "right"}, 120, CaptionPlace::Below);
    const SheetPlan quiet = captionedPlan({"left", QString(), "right"}, 120, CaptionPlace::Below);
    const Bitmap sheet = drawn(plan);
    const Bitmap without = drawn(quiet);
    // Only the long caption's own cell differs: nothing spills into a neighbour.
    const Placement &own = plan.pictures[1].caption;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (x < own.x || x >= own.x + own.width || y < own.y)
                QVERIFY2(sheet.pixel(x, y) == without.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2 changed").arg(x).arg(y)));
    // Shortened at its end with an ellipsis, as the text engine elides it.
    const QString elided =
        QFontMetrics(captionFont(16)).elidedText(longText, Qt::ElideRight, 120 - 2 * 4);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QVERIFY(elided.size() < longText.size());
    QCOMPARE(bandCoverage(sheet, own), drawnDirectly(elided, 120, int(own.height), 16));
}

void tst_CaptionPainter::overPictureOnAStrip()
{
    const SheetPlan plan = captionedPlan({"over", "it"}, 100, CaptionPlace::Over);
    const Bitmap sheet = drawn(plan);
    // No band: the sheet keeps the pictures' height, and the strip lies on their bottom.
    QCOMPARE(plan.height, std::int64_t(60));
    const Placement &strip = plan.pictures[0].caption;
    QCOMPARE(strip.y, std::int64_t(60 - 24));
    QCOMPARE(sheet.pixel(1, 0), kPicture);
    // The strip is the picture mixed with the white background; the text darker still.
    const Pixel lightened = sheet.pixel(1, 59);
    QVERIFY((lightened & 0xFF) > (kPicture & 0xFF));
    QCOMPARE(sheet.pixel(1, 36), lightened);
    bool darker = false;
    for (std::int64_t y = strip.y; y < strip.y + strip.height; ++y)
        for (int x = 0; x < 100; ++x)
            darker |= (sheet.pixel(x, std::int32_t(y)) & 0xFF) < (kPicture & 0xFF);
    QVERIFY(darker);
}

void tst_CaptionPainter::cjkDrawnByTheFallbackFont_data()
{
    QTest::addColumn<int>("writingSystem"); // QFontDatabase::WritingSystem
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("other"); // as many letters, other ones
    QTest::newRow("Chinese") << int(QFontDatabase::SimplifiedChinese) << QStringLiteral("海边日落")
                             << QStringLiteral("山中小屋");
    QTest::newRow("Japanese") << int(QFontDatabase::Japanese) << QStringLiteral("夕焼けの桟橋")
                              << QStringLiteral("さくら並木道");
    QTest::newRow("Korean") << int(QFontDatabase::Korean) << QStringLiteral("노을풍경")
                            << QStringLiteral("산속마을");
}

void tst_CaptionPainter::cjkDrawnByTheFallbackFont()
{
    QFETCH(int, writingSystem);
    QFETCH(QString, text);
    QFETCH(QString, other);
    // The default font has no CJK letters: they come from the system's fallback, which needs
    // such a font installed.
    const auto system = QFontDatabase::WritingSystem(writingSystem);
    if (QFontDatabase::families(system).isEmpty())
        QSKIP(qPrintable(QStringLiteral("no font for %1 is installed (fonts-noto-cjk has one)")
                             .arg(QFontDatabase::writingSystemName(system))));

    const SheetPlan plan = captionedPlan({text, other}, 200, CaptionPlace::Below);
    const Bitmap sheet = drawn(plan);
    const Placement &band = plan.pictures[0].caption;
    const QImage drawnText = bandCoverage(sheet, band);
    QCOMPARE(drawnText, drawnDirectly(text, int(band.width), int(band.height), 16));
    // Boxes for missing letters look alike; letters do not, and none is a box.
    QVERIFY(drawnText != bandCoverage(sheet, plan.pictures[1].caption));
    QString boxes = text; // a private-use letter no font here has, in each letter's place
    for (QChar &c : boxes)
        c = QChar(0xE000);
    QVERIFY(drawnText != drawnDirectly(boxes, int(band.width), int(band.height), 16));

    // Too long for its cell, it is shortened with an ellipsis as Latin is.
    const QString longText = text.repeated(6);
    const SheetPlan narrow = captionedPlan({longText}, 120, CaptionPlace::Below);
    const Placement &own = narrow.pictures[0].caption;
    const QString elided =
        QFontMetrics(captionFont(16)).elidedText(longText, Qt::ElideRight, 120 - 2 * 4);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QVERIFY(elided.size() < longText.size());
    QCOMPARE(bandCoverage(drawn(narrow), own), drawnDirectly(elided, 120, int(own.height), 16));
}

QTEST_MAIN(tst_CaptionPainter)
#include "tst_captionpainter.moc"
