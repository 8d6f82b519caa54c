// SPDX-License-Identifier: MIT
#include <QTest>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include <lcms2.h>

#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "colourtestsupport.h"

using namespace imaging;
using namespace colourtest;

namespace {

// A baseline JPEG of a small picture with the given APP2 payloads right after SOI.
Bytes jpegWithApp2(const std::vector<Bytes> &payloads)
{
    // The flat 8 x 8 picture only gives the decoder something valid to reach after the APP2
    // segments.
    Bitmap b(8, 8);
    b.fill(rgb(60, 150, 200));
    Bytes jpeg = encodeJpeg(b, 90);
    Bytes segments;
    for (const auto &p : payloads) {
        // The segment length counts its own two bytes and the payload, but not the marker. A
        // 14-byte payload gives 16, written big-endian as 0x00 0x10.
        const std::size_t length = p.size() + 2;
        segments.insert(segments.end(),
                        {0xFF, 0xE2, std::uint8_t(length >> 8), std::uint8_t(length)});
        segments.insert(segments.end(), p.begin(), p.end());
    }
    // The segments go right after the two SOI bytes, ahead of every segment the encoder wrote.
    jpeg.insert(jpeg.begin() + 2, segments.begin(), segments.end());
    return jpeg;
}

// An RGB profile of over 100 KiB (long tabulated curves): more than one APP2 marker holds.
ColourProfile largeRgbProfile()
{
    // One table of 20000 16-bit entries is used for each of the three curves, so the curve data
    // alone comes to about 120,000 bytes.
    std::vector<cmsUInt16Number> table(20000);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = cmsUInt16Number(
            std::lround(65535.0 * std::pow(double(i) / double(table.size() - 1), 1.8)));
    cmsToneCurve *curves[3];
    for (auto &c : curves)
        c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.68, 0.32, 1.0}, {0.265, 0.69, 1.0}, {0.15, 0.06, 1.0}};
    Bytes bytes = saveProfile(cmsCreateRGBProfile(&d65, &primaries, curves));
    // The curves are freed only after saveProfile, once the profile built from them has been
    // saved.
    for (auto &c : curves)
        cmsFreeToneCurve(c);
    return ColourProfile(std::move(bytes));
}

QString describe(const std::optional<Resolution> &r)
{
    // Uses three decimals, so two resolutions compare equal as text when they agree to a
    // thousandth. A missing resolution reads "none".
    return r ? QStringLiteral("%1 x %2").arg(r->horizontal, 0, 'f', 3).arg(r->vertical, 0, 'f', 3)
             : QStringLiteral("none");
}

} // namespace

class TestPictureInfo : public QObject
{
    Q_OBJECT

private slots:
    void damagedProfileIgnored_data();
    void damagedProfileIgnored();
    void resolutionRead_data();
    void resolutionRead();
    void resolutionRoundTrip_data();
    void resolutionRoundTrip();
    void profileRoundTrip_data();
    void profileRoundTrip();
    void srgbProfileNotWritten_data();
    void srgbProfileNotWritten();
    void askingChangesNoPixels_data();
    void askingChangesNoPixels();
};

// A damaged or unsuitable profile is left out with a note; the picture decodes as without one.
void TestPictureInfo::damagedProfileIgnored_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("data");
    // Rows with a file name read a shared picture; rows with bytes carry a JPEG built below.
    QTest::newRow("254 shuffled chunks, not a profile")
        << "jpeg/icc-icc_chunk_order.jpeg" << QByteArray();
    QTest::newRow("one chunk of 254 missing") << "jpeg/icc-icc_missing_chunk.jpeg" << QByteArray();
    QTest::newRow("7 bytes before and after SOF") << "jpeg/icc-icc-after-SOF.jpg" << QByteArray();
    QTest::newRow("RGB profile in a grey JPEG") << "jpeg/jpg-srgb-icc.jpg" << QByteArray();
    QTest::newRow("iCCP with a bad zlib header")
        << "png/questionable/icc-icc_profile_none.png" << QByteArray();
    QTest::newRow("iCCP with a bad CRC")
        << "png/questionable/unknown_compression_method.png" << QByteArray();

    // A plain gamma 2.2 RGB profile, which each of the rows below damages in one way.
    const Bytes real = [] {
        const cmsCIExyY d65{0.3127, 0.3290, 1.0};
        const cmsCIExyYTRIPLE p{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
        // One gamma curve serves all three channels, so it is freed once, after the profile is
        // saved.
        cmsToneCurve *g = cmsBuildGamma(nullptr, 2.2);
        cmsToneCurve *curves[3] = {g, g, g};
        Bytes bytes = saveProfile(cmsCreateRGBProfile(&d65, &p, curves));
        cmsFreeToneCurve(g);
        return bytes;
    }();
    const auto jpeg = [](const std::vector<Bytes> &chunks) {
        const Bytes b = jpegWithApp2(chunks);
        return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
    };
    // 100 bytes is shorter than the 128-byte ICC header, so not even the header is whole.
    Bytes cut(real.begin(), real.begin() + 100);
    QTest::newRow("profile cut short") << QString() << jpeg(iccChunks(cut, 60000));
    Bytes tags = real;
    tags[128] = tags[129] = tags[130] = tags[131] = 0xFF; // tag count
    QTest::newRow("absurd tag count") << QString() << jpeg(iccChunks(tags, 60000));
    Bytes header = real;
    std::memcpy(header.data() + 36, "xxxx", 4); // the 'acsp' signature
    QTest::newRow("no acsp signature") << QString() << jpeg(iccChunks(header, 60000));
    Bytes lab = real;
    std::memcpy(lab.data() + 16, "Lab ", 4);
    QTest::newRow("colour space changed to Lab") << QString() << jpeg(iccChunks(lab, 60000));
    // Small chunks give several APP2 segments. Byte 13 of each chunk is its count of chunks, which
    // is raised here in the second chunk only.
    auto mixed = iccChunks(real, 200);
    mixed[1][13] = std::uint8_t(mixed.size() + 1);
    QTest::newRow("chunk counts disagree") << QString() << jpeg(mixed);
    auto twice = iccChunks(real, 200);
    // The third chunk becomes a copy of the second, so one chunk number appears twice and another
    // is gone.
    twice[2] = twice[1];
    QTest::newRow("one chunk number twice") << QString() << jpeg(twice);
}

void TestPictureInfo::damagedProfileIgnored()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, data);
    QByteArray bytes = data;
    // Only rows that name a file need the shared pictures; in-memory rows run without them.
    if (!file.isEmpty()) {
        SKIP_WITHOUT_SHARED_PICTURES();
        QFile f(sharedPicture(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    // The format is taken from the bytes themselves, since each row holds a JPEG or a PNG.
    const Format format = *sniffFormat(bytes.constData(), std::size_t(bytes.size()));
    PictureInfo info;
    DecodeOptions options;
    options.info = &info;
    // Decoding twice, once asking for info and once not, shows that the rejected profile changed
    // no pixel.
    const Bitmap with = decodeMemory(bytes.constData(), std::size_t(bytes.size()), format, options);
    const Bitmap without = decodeMemory(bytes.constData(), std::size_t(bytes.size()), format);
    QVERIFY(info.profile.isEmpty());
    QVERIFY2(!info.notes.empty(), "no note says why the profile was left out");
    QCOMPARE(largestDifference(with, without), 0);
    PictureInfo header;
    // The header-only reader must leave out the same profile the decoder did.
    readInfoMemory(bytes.constData(), std::size_t(bytes.size()), format, &header);
    QVERIFY(header.profile.isEmpty());
}

void TestPictureInfo::resolutionRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("horizontal"); // dots per inch; 0 for none
    QTest::addColumn<double>("vertical");
    // The JFIF header here gives only an aspect ratio, so the EXIF value is the one reported.
    QTest::newRow("EXIF 299.999 dpi, JFIF aspect only")
        << "jpeg/icc-sample.jpg" << 299.999 << 299.999;
    QTest::newRow("EXIF and Photoshop 300 dpi") << "jpeg/icc-P3-sRGB-blue.jpg" << 300.0 << 300.0;
    QTest::newRow("JFIF 300 dpi, EXIF 72 dpi: EXIF wins")
        << "jpeg/icc-apple_gainmap_old.jpg" << 72.0 << 72.0;
    QTest::newRow("truncated EXIF, JFIF aspect only")
        << "jpeg/icc-truncated_exif_dpi.jpg" << 0.0 << 0.0;
    // 200 dots per centimetre times 2.54 is 508 per inch.
    QTest::newRow("EXIF in dots per centimetre") << "jpeg/exif-200dpcm.jpg" << 508.0 << 508.0;
    QTest::newRow("Photoshop resources only") << "jpeg/photoshop-200dpi.jpg" << 200.0 << 200.0;
    QTest::newRow("JFIF 72 dpi") << "jpeg/icc-test_icc_prophoto.jpg" << 72.0 << 72.0;
    // 2834 pixels per metre times 0.0254 metres per inch is 71.9836, within 0.001 of 71.984.
    QTest::newRow("pHYs 2834 per metre") << "png/icc-colormap-0.png" << 71.984 << 71.984;
    QTest::newRow("pHYs 1000 per metre") << "png/cdun2c08.png" << 25.4 << 25.4;
    QTest::newRow("pHYs aspect only") << "png/cdfn2c08.png" << 0.0 << 0.0;
    QTest::newRow("no pHYs") << "png/icc-xmp_tags_orientation.png" << 0.0 << 0.0;
    QTest::newRow("TIFF 96 dpi") << "tiff/icc-hopper.iccprofile.tif" << 96.0 << 96.0;
    // 72.8 per centimetre times 2.54 is 184.912 per inch.
    QTest::newRow("TIFF 72.8 per centimetre")
        << "tiff/icc-hopper_float_dpi_3.tif" << 184.912 << 184.912;
    QTest::newRow("TIFF 200 dpi G4") << "tiff/icc-pport_g4.tif" << 200.0 << 200.0;
    QTest::newRow("AVIF EXIF 25.4 dpi") << "avif/icc-avif-orientation-6.avif" << 25.4 << 25.4;
}

void TestPictureInfo::resolutionRead()
{
    QFETCH(QString, file);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    SKIP_WITHOUT_SHARED_PICTURES();
    PictureInfo info;
    decodeWithInfo(sharedPicture(file), info);
    PictureInfo header;
    readInfo(fsPath(sharedPicture(file)), &header);
    // The two ways of reading must agree, compared as text to a thousandth, before the expected
    // value is checked.
    QCOMPARE(describe(header.resolution), describe(info.resolution));
    // A zero in the table means the file should report no resolution at all.
    if (horizontal == 0) {
        QCOMPARE(describe(info.resolution), QStringLiteral("none"));
        return;
    }
    QVERIFY(info.resolution);
    QVERIFY2(std::abs(info.resolution->horizontal - horizontal) < 0.001 &&
                 std::abs(info.resolution->vertical - vertical) < 0.001,
             qPrintable(describe(info.resolution)));
}

void TestPictureInfo::resolutionRoundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    // What the format's units round away: whole dots per inch, whole pixels per metre.
    QTest::addColumn<double>("tolerance");
    // JPEG keeps whole dots per inch, so up to half a dot can be lost. PNG and BMP keep whole
    // pixels per metre, and half of one is 0.5 * 0.0254 = 0.0127 dots per inch, hence 0.013. For
    // example, 300 dpi is 11811.02 per metre, which is stored as 11811 and read back as 299.9994.
    for (const auto &[name, format, tolerance] :
         {std::tuple{"JPEG", Format::Jpeg, 0.5}, std::tuple{"PNG", Format::Png, 0.013},
          std::tuple{"BMP", Format::Bmp, 0.013}}) {
        QTest::addRow("%s 300 dpi", name) << int(format) << 300.0 << 300.0 << tolerance;
        QTest::addRow("%s 72 dpi", name) << int(format) << 72.0 << 72.0 << tolerance;
        QTest::addRow("%s 150 x 600 dpi", name) << int(format) << 150.0 << 600.0 << tolerance;
        // 184.912 dpi is exactly 7280 pixels per metre, but it is not a whole number of dots per
        // inch. A whole-dpi format can only keep it to the nearest dot, 185.
        QTest::addRow("%s 184.912 dpi", name) << int(format) << 184.912 << 184.912 << tolerance;
    }
}

void TestPictureInfo::resolutionRoundTrip()
{
    QFETCH(int, format);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(double, tolerance);
    Bitmap b(5, 3);
    b.fill(rgb(10, 200, 30));
    PictureInfo written;
    written.resolution = Resolution{horizontal, vertical};
    Bytes file;
    // The format travels through the table as an int and is turned back into the enum here.
    // Anything other than JPEG or PNG is written as BMP.
    switch (Format(format)) {
    case Format::Jpeg:
        file = encodeJpeg(b, 80, written);
        break;
    case Format::Png:
        file = encodePng(b, 6, true, written);
        break;
    default:
        file = encodeBmp(b, written);
        break;
    }
    PictureInfo read;
    DecodeOptions options;
    options.info = &read;
    decodeMemory(file.data(), file.size(), Format(format), options);
    // Only the resolution read back is checked here, not the pixels.
    QVERIFY(read.resolution);
    QVERIFY2(std::abs(read.resolution->horizontal - horizontal) <= tolerance &&
                 std::abs(read.resolution->vertical - vertical) <= tolerance,
             qPrintable(describe(read.resolution)));
}

void TestPictureInfo::profileRoundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("from"); // a shared picture's profile, or "" for a large one
    for (const auto &[name, format] :
         {std::pair{"JPEG", Format::Jpeg}, std::pair{"PNG", Format::Png},
          std::pair{"WebP", Format::Webp}}) {
        QTest::addRow("%s Adobe RGB", name) << int(format) << "jpeg/icc-sample.jpg";
        // libpng's own checks would refuse this one for its PCS illuminant.
        QTest::addRow("%s colour spin, PCS not D50", name)
            << int(format) << "jpeg/icc-red-at-12-oclock-with-color-profile.jpg";
        QTest::addRow("%s profile of 120 KiB", name) << int(format) << QString();
    }
}

void TestPictureInfo::profileRoundTrip()
{
    QFETCH(int, format);
    QFETCH(QString, from);
    if (!from.isEmpty())
        SKIP_WITHOUT_SHARED_PICTURES();
    PictureInfo written;
    written.profile = from.isEmpty() ? largeRgbProfile() : profileOf(from);
    QVERIFY(!written.profile.isEmpty());
    // Checks that the built profile really is as large as largeRgbProfile promises; otherwise that
    // row would test no more than the shared-picture rows do.
    QVERIFY(!from.isEmpty() || written.profile.bytes().size() > 65519);
    Bitmap b(9, 4);
    b.fill(rgb(60, 150, 200));
    Bytes file;
    switch (Format(format)) {
    case Format::Jpeg:
        file = encodeJpeg(b, 80, written);
        break;
    case Format::Png:
        file = encodePng(b, 6, true, written);
        break;
    default:
        file = encodeWebp(b, {75, true, true}, written);
        break;
    }
    PictureInfo read;
    DecodeOptions options;
    options.info = &read;
    const Bitmap back = decodeMemory(file.data(), file.size(), Format(format), options);
    // The profile bytes must come back unchanged after being written and read back in that format.
    QVERIFY(read.profile == written.profile);
    // The middle pixel comes back as written, so reading a non-sRGB profile did not convert the
    // samples.
    QCOMPARE(back.pixel(4, 2), rgb(60, 150, 200));
}

// sRGB in any form is what a file without a profile means: nothing is added to the file.
void TestPictureInfo::srgbProfileNotWritten_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("from");
    for (const auto &[name, format] :
         {std::pair{"JPEG", Format::Jpeg}, std::pair{"PNG", Format::Png},
          std::pair{"WebP", Format::Webp}}) {
        QTest::addRow("%s, HP sRGB", name) << int(format) << "tiff/icc-hopper.iccprofile.tif";
        QTest::addRow("%s, sRGB chunk", name) << int(format) << "png/icc-go-turns-two-14x18.png";
        QTest::addRow("%s, grey profile", name) << int(format) << "png/icc-bmp_1bpp.png";
    }
}

void TestPictureInfo::srgbProfileNotWritten()
{
    QFETCH(int, format);
    QFETCH(QString, from);
    SKIP_WITHOUT_SHARED_PICTURES();
    PictureInfo info;
    // Each row takes a profile that counts as sRGB, read from a shared picture.
    info.profile = profileOf(from);
    QVERIFY(!info.profile.isEmpty());
    Bitmap b(9, 4);
    b.fill(rgb(60, 150, 200));
    switch (Format(format)) {
    case Format::Jpeg:
        // Byte-for-byte equality with a file written without info shows that nothing was added,
        // not even an empty marker or chunk.
        QVERIFY(encodeJpeg(b, 80, info) == encodeJpeg(b, 80));
        break;
    case Format::Png:
        QVERIFY(encodePng(b, 6, true, info) == encodePng(b, 6));
        break;
    default:
        QVERIFY(encodeWebp(b, {75, false, true}, info) == encodeWebp(b, {75, false, true}));
        break;
    }
}

// Whatever a file's metadata holds, asking for it never makes a picture fail or change: the
// whole shared set decodes the same with and without, and the headers agree with the decoder.
void TestPictureInfo::askingChangesNoPixels_data()
{
    QTest::addColumn<QString>("file");
    const auto rows = testsupport::readManifest();
    // With no manifest rows, one empty row lets the test report a skip instead of running no rows
    // at all.
    if (rows.isEmpty())
        QTest::newRow("no shared test images") << QString();
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.path)) << row.path;
}

void TestPictureInfo::askingChangesNoPixels()
{
    QFETCH(QString, file);
    if (file.isEmpty())
        QSKIP("skipped: the shared test pictures are missing");
    const auto path = fsPath(sharedPicture(file));
    QString plainFailure;
    Bitmap plain;
    try {
        // A failed decode is kept as its message, so the decode that also reads metadata can be
        // held to the same outcome.
        plain = decodeFile(path);
    } catch (const Error &e) {
        plainFailure = QString::fromUtf8(e.what());
    }
    PictureInfo info;
    QString infoFailure;
    Bitmap withInfo;
    try {
        withInfo = decodeWithInfo(sharedPicture(file), info);
    } catch (const Error &e) {
        infoFailure = QString::fromUtf8(e.what());
    }
    // Asking for metadata must fail on exactly the same files, with exactly the same message.
    QCOMPARE(infoFailure, plainFailure);
    if (!plainFailure.isEmpty())
        return;
    QCOMPARE(largestDifference(withInfo, plain), 0);
    PictureInfo header;
    readInfo(path, &header);
    // The header-only reader must find the same profile and resolution as the full decode.
    QVERIFY(header.profile == info.profile);
    QCOMPARE(describe(header.resolution), describe(info.resolution));
}

QTEST_APPLESS_MAIN(TestPictureInfo)
#include "tst_pictureinfo.moc"
