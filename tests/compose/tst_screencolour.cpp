// SPDX-License-Identifier: MIT
#include <QFileInfo>
#include <QTest>

#include "compose/screencolour.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"

// What the viewer shows of a sheet: converted to sRGB when it kept another profile, through
// the same conversion the saves use, on every core, the sheet itself untouched.
class tst_ScreenColour : public QObject
{
    Q_OBJECT

private slots:
    void screenCopy_data();
    void screenCopy();
};

namespace {

imaging::Bitmap sheet(int width, int height)
{
    imaging::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y,
                       imaging::rgb(std::uint32_t(x * 7 % 256), std::uint32_t(y * 3 % 256),
                                    std::uint32_t((x + y) % 256)));
    return b;
}

} // namespace

void tst_ScreenColour::screenCopy_data()
{
    QTest::addColumn<QString>("file"); // whose profile the sheet kept; "" for none
    QTest::addColumn<bool>("converted");
    QTest::addColumn<bool>("transparentColour");
    QTest::newRow("no profile: the sheet itself") << "" << false << false;
    QTest::newRow("sRGB stated by a profile: the sheet itself")
        << "tiff/icc-hopper.iccprofile.tif" << false << false;
    QTest::newRow("Adobe RGB") << "jpeg/icc-sample.jpg" << true << false;
    QTest::newRow("Display P3") << "jpeg/icc-apple_gainmap_old.jpg" << true << false;
    QTest::newRow("ProPhoto, with a transparent colour")
        << "jpeg/icc-test_icc_prophoto.jpg" << true << true;
    QTest::newRow("ColorMatch RGB") << "png/icc-xmp_tags_orientation.png" << true << false;
}

void tst_ScreenColour::screenCopy()
{
    QFETCH(QString, file);
    QFETCH(bool, converted);
    QFETCH(bool, transparentColour);
    imaging::ColourProfile profile;
    if (!file.isEmpty()) {
        const QString path = QStringLiteral(QUILTORA_TESTIMAGES_DIR "/") + file;
        if (!QFileInfo::exists(path))
            QSKIP("the shared test pictures are missing");
        imaging::PictureInfo info;
        imaging::readInfo(path.toStdString(), &info);
        profile = info.profile;
        QVERIFY(!profile.isEmpty());
    }
    // Tall enough that every core gets rows, with a short last band.
    imaging::Bitmap picture = sheet(61, 257);
    if (transparentColour)
        picture.setTransparentColour(picture.pixel(3, 3));
    const imaging::Bitmap before = picture;

    const imaging::Bitmap shown = screenCopyOf(picture, profile);
    QCOMPARE(!shown.isNull(), converted);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(picture.pixel(x, y), before.pixel(x, y)); // kept for saving
    if (!converted)
        return;
    // The same pixels as the saves' conversion on one thread.
    imaging::Bitmap expected = picture;
    imaging::convertToSrgb(expected, profile);
    bool changed = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QCOMPARE(shown.pixel(x, y), expected.pixel(x, y));
            changed = changed || shown.pixel(x, y) != picture.pixel(x, y);
        }
    }
    QVERIFY(changed);
    if (transparentColour)
        QCOMPARE(shown.pixel(3, 3), picture.pixel(3, 3));
}

QTEST_APPLESS_MAIN(tst_ScreenColour)

#include "tst_screencolour.moc"
