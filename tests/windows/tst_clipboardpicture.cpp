// SPDX-License-Identifier: MIT
#include <QColorSpace>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "imaging/decode.h"
#include "look/qtbitmap.h"
#include "windows/clipboardpicture.h"

// What another program and this one read back from the clipboard's picture.
class tst_ClipboardPicture : public QObject
{
    Q_OBJECT

private slots:
    // Each case turns a Bitmap into clipboard data and decodes what would be handed out.
    void readsBackTheSamePixels_data();
    void readsBackTheSamePixels();
    void carriesTheSheetProfile_data();
    void carriesTheSheetProfile();
    void replacedBeforeItIsRead();
};

namespace {

// Each channel varies differently: red steps 50 per column, green 80 per row, and blue is x xor y.
// Pixel (3, 2), for example, is rgb(150, 160, 1). A swapped channel or a shifted row or column
// then shows up as a mismatch.
imaging::Bitmap gradient(int width, int height)
{
    imaging::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             imaging::rgb(std::uint32_t(x * 50 % 256), std::uint32_t(y * 80 % 256),
                                          std::uint32_t((x ^ y) & 0xFF)));
    return picture;
}

} // namespace

void tst_ClipboardPicture::readsBackTheSamePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("5 x 3") << 5 << 3;
    QTest::newRow("one pixel") << 1 << 1;
    QTest::newRow("one column") << 1 << 70;
    // Rows are handed to the PNG writer in bands: the last one is short.
    QTest::newRow("more rows than a band, over several chunks") << 900 << 700;
}

void tst_ClipboardPicture::readsBackTheSamePixels()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const imaging::Bitmap picture = gradient(width, height);
    // The object offers both the "image/png" format and a Qt image.
    const ClipboardPicture data(picture);
    QVERIFY(data.hasFormat(QStringLiteral("image/png")));
    QVERIFY(data.hasImage());

    const QByteArray png = data.data(QStringLiteral("image/png"));
    // Checks the PNG signature before decoding.
    QVERIFY(png.startsWith("\x89PNG"));
    // Decoded with the project's own PNG reader and compared pixel by pixel. PNG is lossless, so
    // every pixel must match exactly.
    const imaging::Bitmap back =
        imaging::decodeMemory(png.constData(), size_t(png.size()), imaging::Format::Png);
    QCOMPARE(back.width(), width);
    QCOMPARE(back.height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QCOMPARE(back.pixel(x, y), picture.pixel(x, y));

    // The QImage form is checked for size and for its far corner pixel only.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(image.pixel(width - 1, height - 1), picture.pixel(width - 1, height - 1));
    QVERIFY(!image.colorSpace().isValid()); // sRGB sheets say nothing, as before
}

void tst_ClipboardPicture::carriesTheSheetProfile_data()
{
    QTest::addColumn<QString>("file"); // the shared picture whose profile the sheet has
    QTest::addColumn<bool>("carried");
    QTest::newRow("Adobe RGB") << "jpeg/icc-sample.jpg" << true;
    QTest::newRow("Display P3") << "jpeg/icc-apple_gainmap_old.jpg" << true;
    QTest::newRow("an sRGB profile is not repeated") << "tiff/icc-hopper.iccprofile.tif" << false;
}

void tst_ClipboardPicture::carriesTheSheetProfile()
{
    // A sheet that kept its pictures' wide-gamut profile goes out as its saved file does:
    // the same pixels, with the profile.
    QFETCH(QString, file);
    QFETCH(bool, carried);
    // QUILTORA_TESTIMAGES_DIR points at the shared pictures. When a file is absent the case is
    // skipped rather than failed.
    const QString path = QStringLiteral(QUILTORA_TESTIMAGES_DIR "/") + file;
    if (!QFileInfo::exists(path))
        QSKIP("the shared test pictures are missing");
    imaging::PictureInfo info;
    imaging::readInfo(path.toStdString(), &info);
    // A picture that has no profile could not show whether one is carried over.
    QVERIFY(!info.profile.isEmpty());

    const imaging::Bitmap picture = gradient(40, 30);
    // The second argument passes along the picture info, including its colour profile.
    const ClipboardPicture data(picture, info);
    const QByteArray png = data.data(QStringLiteral("image/png"));
    imaging::PictureInfo read;
    imaging::DecodeOptions options;
    options.info = &read;
    const imaging::Bitmap back =
        imaging::decodeMemory(png.constData(), size_t(png.size()), imaging::Format::Png, options);
    QCOMPARE(back.pixel(39, 29), picture.pixel(39, 29));
    // In the carried rows the read profile equals the source profile byte for byte. In the sRGB
    // row no profile is written at all.
    QCOMPARE(read.profile == info.profile, carried);
    QCOMPARE(read.profile.isEmpty(), !carried);

    const QImage image = qvariant_cast<QImage>(data.imageData());
    // The QImage has a valid colour space in every row, including the sRGB one.
    QVERIFY(image.colorSpace().isValid());
    QCOMPARE(image.pixel(39, 29), picture.pixel(39, 29));
}

void tst_ClipboardPicture::replacedBeforeItIsRead()
{
    // A copy replaced by the next before anyone asked stops its PNG and goes quietly.
    auto *first = new ClipboardPicture(gradient(3000, 2000));
    // The large picture gives the first copy's PNG work something to stop when it is deleted
    // straight away. The second copy must still produce a whole PNG.
    delete first;
    const ClipboardPicture second(gradient(10, 10));
    QVERIFY(second.data(QStringLiteral("image/png")).startsWith("\x89PNG"));
}

QTEST_MAIN(tst_ClipboardPicture)

#include "tst_clipboardpicture.moc"
