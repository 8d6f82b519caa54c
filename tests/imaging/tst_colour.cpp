// SPDX-License-Identifier: MIT
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <thread>

#include <vector>

#include <lcms2.h>
#include <libheif/heif.h>
#include <tiffio.h>

#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/sheetcolour.h"
#include "colourtestsupport.h"

using namespace imaging;
using namespace colourtest;

namespace {

// An uncompressed 8-bit TIFF of the bitmap's samples as stored (RGB, or grey from the blue
// byte) with the profile in its ICC tag: what tificc is given.
bool writeTaggedTiff(const QString &path, const Bitmap &bitmap, const ColourProfile &profile)
{
    // A null handle, such as from an unwritable path, makes the function report failure before any
    // tag is set.
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    // The channel count follows the profile's decoded layout, not the bitmap. A grey profile gives
    // one sample per pixel and any other gives three, so tificc reads samples in the profile's own
    // colour space.
    const bool grey = decodedLayout(profile) == SampleLayout::Grey;
    const int samples = grey ? 1 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(bitmap.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(bitmap.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 64);
    // The tag takes a byte count and a pointer. The profile's bytes are embedded unchanged, so
    // tificc converts with exactly the profile our conversion is given.
    TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(profile.bytes().size()),
                 profile.bytes().data());
    // One scanline buffer is reused for every row, sized width times samples. For example, 48 RGB
    // pixels take 144 bytes.
    std::vector<std::uint8_t> row(std::size_t(bitmap.width()) * std::size_t(samples));
    bool ok = true;
    // The loop stops after the first row libtiff rejects. ok then stays false and is returned once
    // the file is closed.
    for (std::int32_t y = 0; y < bitmap.height() && ok; ++y) {
        const Pixel *in = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            if (grey) {
                // Grey takes the low byte of the packed pixel, which is the blue byte.
                row[std::size_t(x)] = std::uint8_t(in[x]);
            } else {
                // Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
                // 7, and the alpha byte is dropped. For example, 0xFF3C96C8 writes 0x3C, 0x96,
                // 0xC8.
                row[std::size_t(x) * 3] = std::uint8_t(in[x] >> 16);
                row[std::size_t(x) * 3 + 1] = std::uint8_t(in[x] >> 8);
                row[std::size_t(x) * 3 + 2] = std::uint8_t(in[x]);
            }
        }
        // Rows are written in order, each into sample plane 0 as contiguous planar configuration
        // needs. libtiff returns 1 when a scanline is accepted.
        ok = TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
    }
    // The file is closed on both paths, so the strips written so far are flushed even after a
    // failed row.
    TIFFClose(tiff);
    return ok;
}

// This is empty when no tificc executable is on the search path; callers skip their test on that.
QString tificc()
{
    return QStandardPaths::findExecutable(QStringLiteral("tificc"));
}

// lcms2's own tool, relative colorimetric with black-point compensation, to its built-in sRGB.
bool runTificc(const QStringList &extra, const QString &in, const QString &out)
{
    QProcess process;
    // Caller arguments go between the fixed flags and the two paths, so a test can add an input
    // profile or other options.
    process.start(tificc(), QStringList{QStringLiteral("-t1"), QStringLiteral("-b")} + extra +
                                QStringList{in, out});
    // Success needs all three: finishing within two minutes, not crashing, and exit code zero. A
    // process that never started fails the wait.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// An AVIF of a colour gradient with the given nclx code points, written with libheif's AV1
// encoder; empty when there is none.
Bytes avifWithNclx(int primaries, int transfer)
{
    // Every handle is obtained up front, so the single cleanup below frees them whichever step
    // failed.
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *image = nullptr;
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    heif_encoding_options *options = heif_encoding_options_alloc();
    Bytes file;
    // The chain stops at the first failing call. Without an AV1 encoder nothing is encoded, file
    // stays empty, and nclxProfile skips on that.
    if (heif_context_get_encoder_for_format(context, heif_compression_AV1, &encoder).code ==
            heif_error_Ok &&
        heif_image_create(48, 48, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
            heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, 48, 48, 8).code == heif_error_Ok) {
        // Rows may be padded, so each row is addressed through the stride libheif returns rather
        // than width times three.
        int stride = 0;
        std::uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                std::uint8_t *p = plane + y * stride + x * 3;
                // Red rises across and green down the 48 pixels: x * 255 / 47 maps 0 to 0 and 47
                // to 255. Blue repeats a sixteen-step ramp along diagonals, ((x + y) % 16) * 17,
                // running 0 to 255.
                p[0] = std::uint8_t(x * 255 / 47);
                p[1] = std::uint8_t(y * 255 / 47);
                p[2] = std::uint8_t(((x + y) % 16) * 17);
            }
        // The caller's code points are stored as 16-bit values alongside the fixed matrix
        // coefficients.
        heif_nclx_color_profile_set_color_primaries(nclx, std::uint16_t(primaries));
        heif_nclx_color_profile_set_transfer_characteristics(nclx, std::uint16_t(transfer));
        heif_nclx_color_profile_set_matrix_coefficients(nclx, 6); // BT.601 YCbCr
        // The profile is marked as full range.
        nclx->full_range_flag = 1;
        heif_image_set_nclx_color_profile(image, nclx);
        // The same nclx is handed to the encoder options, so the written file carries these code
        // points and not the encoder's own choice.
        options->output_nclx_profile = nclx;
        // The quality is kept high so the lossy result stays close enough for the two-level
        // comparisons in nclxProfile.
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_writer writer{};
        writer.writer_api_version = 1;
        // The writer appends each block libheif hands over to the Bytes given as user data, which
        // is file here. A lambda without captures converts to the plain function pointer the
        // struct holds.
        writer.write = [](heif_context *, const void *data, size_t size, void *user) {
            auto *out = static_cast<Bytes *>(user);
            const auto *bytes = static_cast<const std::uint8_t *>(data);
            out->insert(out->end(), bytes, bytes + size);
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        // A failed encode or write clears whatever was appended, so a partial file never reaches
        // the caller.
        if (heif_context_encode_image(context, image, encoder, options, nullptr).code !=
                heif_error_Ok ||
            heif_context_write(context, &writer, &file).code != heif_error_Ok)
            file.clear();
    }
    // The options go before the nclx they point to. The image and encoder are released only if
    // they were created.
    heif_encoding_options_free(options);
    heif_nclx_color_profile_free(nclx);
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return file;
}

} // namespace

// Qt Test pairs each _data slot with the slot of the same name, which runs once per row of the
// table it fills.
class TestColour : public QObject
{
    Q_OBJECT

private slots:
    void matchesTificc_data();
    void matchesTificc();
    void redAtTwelveOClock_data();
    void redAtTwelveOClock();
    void adobeRgbToSrgb();
    void tablesWithinOneLevelOfLcms_data();
    void tablesWithinOneLevelOfLcms();
    void srgbDecidedAsLcms();
    void rememberedColoursAreLcmsOwn();
    void sheetColour_data();
    void sheetColour();
    void cmykThroughProfile_data();
    void cmykThroughProfile();
    void transparentColourKept();
    void nclxProfile_data();
    void nclxProfile();
    void sheetResolution_data();
    void sheetResolution();
};

// Every shared picture with a usable profile: our conversion against tificc's on the same
// samples with the same profile.
void TestColour::matchesTificc_data()
{
    // Each path is resolved through sharedPicture and must point to a picture that carries an ICC
    // profile.
    QTest::addColumn<QString>("file");
    QTest::newRow("Adobe RGB JPEG") << "jpeg/icc-sample.jpg";
    QTest::newRow("XYB lookup tables") << "jpeg/icc-sample-xyb.jpg";
    QTest::newRow("DCI-P3 gamma 2.2") << "jpeg/icc-P3-sRGB-blue.jpg";
    QTest::newRow("Rec. 2020") << "jpeg/icc-R2020-P3-red.jpg";
    QTest::newRow("rotated primaries") << "jpeg/icc-red-at-12-oclock-with-color-profile.jpg";
    QTest::newRow("Display P3 v4") << "jpeg/icc-apple_gainmap_old.jpg";
    QTest::newRow("sRGB with an edited illuminant") << "jpeg/icc-paris_exif_xmp_modified_icc.jpg";
    QTest::newRow("generic RGB beside damaged EXIF") << "jpeg/icc-truncated_exif_dpi.jpg";
    QTest::newRow("ProPhoto") << "jpeg/icc-test_icc_prophoto.jpg";
    QTest::newRow("grey gamma 2.2 PNG") << "png/icc-bmp_1bpp.png";
    QTest::newRow("GIMP sRGB palette PNG") << "png/icc-colormap-0.png";
    QTest::newRow("ColorMatch PNG with alpha") << "png/icc-xmp_tags_orientation.png";
    QTest::newRow("DCI-P3 PNG") << "png/red-blue-gradient.dcip3d65-no-chrm-no-gama.png";
    QTest::newRow("monitor profile WebP") << "webp/icc-show_hopper.webp";
    QTest::newRow("HP sRGB TIFF") << "tiff/icc-hopper.iccprofile.tif";
    QTest::newRow("grey G4 TIFF") << "tiff/icc-pport_g4.tif";
    QTest::newRow("Display P3 HEIC") << "heif/icc-empty_icc.heic";
    QTest::newRow("ColorMatch AVIF") << "avif/icc-xmp_tags_orientation.avif";
    QTest::newRow("restricted ICC AVIF") << "avif/icc-avif-orientation-6.avif";
    QTest::newRow("rotated primaries AVIF")
        << "avif/questionable/icc-red-at-12-oclock-with-color-profile-lossy.avif";
}

void TestColour::matchesTificc()
{
    QFETCH(QString, file);
    SKIP_WITHOUT_SHARED_PICTURES();
    if (tificc().isEmpty())
        QSKIP("skipped: tificc (liblcms2-utils) is not installed");
    PictureInfo info;
    // The decoder leaves samples in the picture's own colour space and returns the embedded
    // profile in info.
    const Bitmap stored = decodeWithInfo(sharedPicture(file), info);
    QVERIFY2(!info.profile.isEmpty(), "the profile was not found");
    PictureInfo header;
    // Reading only the header must find the same profile as a full decode, so both routes agree on
    // what the picture carries.
    readInfo(fsPath(sharedPicture(file)), &header);
    QVERIFY(header.profile == info.profile);

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.tif"));
    const QString out = dir.filePath(QStringLiteral("out.tif"));
    // tificc gets the stored samples together with the profile, so both conversions start from
    // identical input.
    QVERIFY(writeTaggedTiff(in, stored, info.profile));
    QVERIFY2(runTificc({}, in, out), "tificc failed");
    const Bitmap expected = decodeFile(fsPath(out));

    // The conversion works on a copy, leaving stored as it was handed to tificc.
    Bitmap converted = stored;
    convertToSrgb(converted, info.profile);
    QPoint at;
    // largestDifference gives the worst single-channel gap in levels and its position in at. Two
    // levels leave room for rounding between the two converters.
    const int difference = largestDifference(converted, expected, &at);
    QVERIFY2(
        difference <= 2,
        qPrintable(
            QStringLiteral("%1 levels off at %2, %3").arg(difference).arg(at.x()).arg(at.y())));
}

// The colour-spin profile swaps the primaries round: red shows at the top of the circle only
// when the profile is honoured, blue when it is ignored.
void TestColour::redAtTwelveOClock_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("JPEG") << "jpeg/icc-red-at-12-oclock-with-color-profile.jpg";
    QTest::newRow("AVIF") << "avif/questionable/icc-red-at-12-oclock-with-color-profile-lossy.avif";
}

void TestColour::redAtTwelveOClock()
{
    QFETCH(QString, file);
    SKIP_WITHOUT_SHARED_PICTURES();
    PictureInfo info;
    Bitmap bitmap = decodeWithInfo(sharedPicture(file), info);
    const Pixel before = bitmap.pixel(400, 100);
    // This is checked before converting, so any change in colour comes from the profile and not
    // the decoder. Blue is the low byte and red is bits 16 to 23.
    QVERIFY((before & 0xFF) > 200 && ((before >> 16) & 0xFF) < 60);
    convertToSrgb(bitmap, info.profile);
    const Pixel after = bitmap.pixel(400, 100);
    // After conversion red must be strong, green low and blue under 128. The pixel is printed in
    // hex when the check fails.
    QVERIFY2(((after >> 16) & 0xFF) > 200 && ((after >> 8) & 0xFF) < 60 && (after & 0xFF) < 128,
             qPrintable(QString::number(after, 16)));
}

// The case the fault was found with: lcms2 turns Adobe RGB 60,150,200 into sRGB 0,151,203.
void TestColour::adobeRgbToSrgb()
{
    SKIP_WITHOUT_SHARED_PICTURES();
    // One pixel is enough, since convertToSrgb needs only the bitmap and the profile taken from
    // the picture.
    Bitmap b(1, 1);
    b.setPixel(0, 0, rgb(60, 150, 200));
    convertToSrgb(b, profileOf(QStringLiteral("jpeg/icc-sample.jpg")));
    Bitmap expected(1, 1);
    expected.setPixel(0, 0, rgb(0, 151, 203));
    // Up to two levels of slack are allowed, so 0,150,202 would pass and 0,148,203 would fail.
    QVERIFY2(largestDifference(b, expected) <= 2, qPrintable(QString::number(b.pixel(0, 0), 16)));
}

// RGB profiles of curves and a matrix convert through tables of lcms2's results: every one
// of the 2^24 colours must land within one level of lcms2's own 8-bit transform (relative
// colorimetric, black-point compensation), whatever the alpha beside it, which is kept.
void TestColour::tablesWithinOneLevelOfLcms_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Adobe RGB") << "jpeg/icc-sample.jpg";
    QTest::newRow("ProPhoto RGB, beyond sRGB the most") << "jpeg/icc-test_icc_prophoto.jpg";
    QTest::newRow("Display P3 v4") << "jpeg/icc-apple_gainmap_old.jpg";
    QTest::newRow("Rec. 2020 gamma 2.2") << "jpeg/icc-R2020-P3-red.jpg";
    QTest::newRow("rotated primaries") << "jpeg/icc-red-at-12-oclock-with-color-profile.jpg";
    QTest::newRow("Apple Generic RGB") << "jpeg/icc-truncated_exif_dpi.jpg";
    QTest::newRow("ColorMatch RGB") << "png/icc-xmp_tags_orientation.png";
    QTest::newRow("monitor profile v4") << "webp/icc-show_hopper.webp";
}

void TestColour::tablesWithinOneLevelOfLcms()
{
    SKIP_WITHOUT_SHARED_PICTURES();
    QFETCH(QString, file);
    const ColourProfile profile = profileOf(file);
    // The profile is asked for the packed RGB layout. The next check requires it to take the table
    // path rather than calling lcms2 per colour.
    const auto transform = ColourTransform::toSrgb(profile, SampleLayout::Rgb);
    QVERIFY(transform);
    QVERIFY(transform->usesTables());

    const auto bytes = profile.bytes();
    // lcms2 is built from the same bytes. With the BGRA byte order, a little-endian packed pixel
    // with blue in the low byte reads directly as lcms2's format.
    cmsHPROFILE in = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    cmsHPROFILE out = cmsCreate_sRGBProfile();
    cmsHTRANSFORM lcms =
        cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8, INTENT_RELATIVE_COLORIMETRIC,
                           cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
    // The transform keeps what it needs, so both profiles can be closed straight away.
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    QVERIFY(lcms);
    // The 16,777,216 colours run in 16 blocks of 1,048,576, keeping each of the two buffers at 4
    // MiB.
    constexpr std::uint32_t kBlock = 1u << 20;
    std::vector<Pixel> ours(kBlock), theirs(kBlock);
    int largest = 0;
    Pixel worst = 0;
    for (std::uint32_t first = 0; first < (1u << 24); first += kBlock) {
        for (std::uint32_t i = 0; i < kBlock; ++i) {
            // Alpha cycles through 0, 0x80 and 0xFF by index; for example, i = 4 gets 0x80. Each
            // colour meets one of three alphas, and both converters must hand that alpha back
            // unchanged.
            const std::uint32_t alpha = (i % 3 == 0 ? 0x00u : i % 3 == 1 ? 0x80u : 0xFFu) << 24;
            // first + i is the 24-bit colour itself, so across all blocks every colour appears
            // exactly once.
            ours[i] = theirs[i] = alpha | (first + i);
        }
        transform->convert(ours.data(), ours.size());
        cmsDoTransform(lcms, theirs.data(), theirs.data(), kBlock);
        for (std::uint32_t i = 0; i < kBlock; ++i) {
            // The transform is deleted before QFAIL returns from the test function.
            if ((ours[i] >> 24) != (theirs[i] >> 24)) {
                cmsDeleteTransform(lcms);
                QFAIL(qPrintable(QStringLiteral("alpha changed: %1").arg(ours[i], 0, 16)));
            }
            // The three colour bytes are compared one by one. largest keeps the worst gap and
            // worst keeps its colour, printed as six hex digits.
            for (int shift = 0; shift < 24; shift += 8) {
                const int d =
                    std::abs(int((ours[i] >> shift) & 0xFF) - int((theirs[i] >> shift) & 0xFF));
                if (d > largest) {
                    largest = d;
                    worst = first + i;
                }
            }
        }
    }
    cmsDeleteTransform(lcms);
    QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1 levels off at %2")
                                          .arg(largest)
                                          .arg(worst & 0xFFFFFFu, 6, 16, QLatin1Char('0'))));
}

// Whether a profile is sRGB decides whether pictures are converted and whether a sheet
// carries the profile. Tables decide it without lcms2's 8-bit transform; for every profile in
// the shared pictures and in Debian's profile packages the answer must be lcms2's own: no
// colour of the grid the program tries moved by more than one level.
void TestColour::srgbDecidedAsLcms()
{
    SKIP_WITHOUT_SHARED_PICTURES();
    // Pictures from the manifest whose header can be read and that carry a profile; a picture
    // whose readInfo throws is passed over.
    std::vector<std::pair<QString, ColourProfile>> profiles;
    for (const auto &row : testsupport::readManifest()) {
        PictureInfo info;
        try {
            readInfo(fsPath(sharedPicture(row.path)), &info);
        } catch (const std::exception &) {
            continue;
        }
        if (!info.profile.isEmpty())
            profiles.emplace_back(row.path, info.profile);
    }
    // Every .icc file under the system colour folder, subfolders included, is added under its
    // path.
    QDirIterator installed(QStringLiteral("/usr/share/color/icc"), {QStringLiteral("*.icc")},
                           QDir::Files, QDirIterator::Subdirectories);
    while (installed.hasNext()) {
        QFile file(installed.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        profiles.emplace_back(file.fileName(), ColourProfile(Bytes(bytes.begin(), bytes.end())));
    }
    // This guards against both sources being absent, which would otherwise let the loop pass
    // without testing anything.
    QVERIFY(profiles.size() > 20);
    int tabled = 0;
    for (const auto &[name, profile] : profiles) {
        // Only profiles that decode to RGB are compared, because lcms2 is asked for an RGB to RGB
        // transform.
        if (decodedLayout(profile) != SampleLayout::Rgb)
            continue;
        const auto transform = ColourTransform::toSrgb(profile, SampleLayout::Rgb);
        const auto bytes = profile.bytes();
        cmsHPROFILE in = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
        cmsHPROFILE out = cmsCreate_sRGBProfile();
        // An lcms2 transform is built only when the profile opens and states RGB, otherwise it is
        // null. The QCOMPARE then requires toSrgb to refuse the same profiles.
        cmsHTRANSFORM lcms =
            in && cmsGetColorSpace(in) == cmsSigRgbData
                ? cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8,
                                     INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE)
                : nullptr;
        if (in)
            cmsCloseProfile(in);
        cmsCloseProfile(out);
        QCOMPARE(bool(transform), bool(lcms));
        if (!lcms)
            continue;
        // Nine levels per channel give 9 × 9 × 9 = 729 grid colours, both ends included.
        constexpr std::uint32_t levels[] = {0, 16, 48, 96, 128, 160, 208, 240, 255};
        std::vector<Pixel> grid;
        for (const auto r : levels)
            for (const auto g : levels)
                for (const auto b : levels)
                    grid.push_back(rgb(r, g, b));
        std::vector<Pixel> converted = grid;
        cmsDoTransform(lcms, converted.data(), converted.data(), cmsUInt32Number(grid.size()));
        cmsDeleteTransform(lcms);
        // identity holds while no channel of any grid colour moves more than one level. For
        // example, 128 becoming 129 still counts as unchanged, while 128 becoming 130 does not.
        bool identity = true;
        for (std::size_t i = 0; i < grid.size(); ++i)
            for (int shift = 0; shift < 24; shift += 8)
                identity = identity && std::abs(int((grid[i] >> shift) & 0xFF) -
                                                int((converted[i] >> shift) & 0xFF)) <= 1;
        QVERIFY2(transform->isIdentity() == identity, qPrintable(name));
        // This counts the profiles our code decided through tables, for the closing check.
        tabled += transform->usesTables();
    }
    // Most are curves and a matrix, so the tables decided.
    QVERIFY(tabled > 20);
}

// Other profiles (here lookup tables) go through lcms2 itself, and converted colours are
// remembered per thread; a remembered one must be exactly what lcms2 gives. Distinct colours
// on a thread that remembers nothing yet are all lcms2's own; the same colours again,
// repeated, shuffled and past the memory's size, must come out the same.
void TestColour::rememberedColoursAreLcmsOwn()
{
    SKIP_WITHOUT_SHARED_PICTURES();
    // This profile is built from lookup tables, so it must skip the table path and convert through
    // lcms2.
    const ColourProfile profile = profileOf(QStringLiteral("jpeg/icc-sample-xyb.jpg"));
    const auto transform = ColourTransform::toSrgb(profile, SampleLayout::Rgb);
    QVERIFY(transform);
    QVERIFY(!transform->usesTables());
    std::vector<Pixel> distinct;
    // Multiplying by an odd constant is a bijection modulo 2^24, so the 90,000 opaque colours are
    // all distinct and spread across the cube.
    for (std::uint32_t i = 0; i < 90000; ++i)
        distinct.push_back(0xFF000000u | ((i * 2654435761u) & 0xFFFFFFu));
    std::vector<Pixel> reference = distinct;
    // The conversion runs on a fresh thread, which has remembered nothing, so every result there
    // is lcms2's own. join waits for it to finish.
    std::thread([&] { transform->convert(reference.data(), reference.size()); }).join();

    std::vector<std::size_t> order;
    // The three rounds step by 1, 2 and 3, giving 90,000 + 45,000 + 30,000 = 165,000 entries.
    // Indices are scattered by 7919 with a per-round offset, so colours come back repeated and out
    // of order.
    for (std::size_t round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < distinct.size(); i += 1 + round)
            order.push_back((i * 7919 + round * 31) % distinct.size());
    std::vector<Pixel> mixed;
    for (const std::size_t i : order)
        mixed.push_back((distinct[i] & 0xFFFFFFu) | (i % 2 ? 0x80000000u : 0xFF000000u));
    // This runs on the test's own thread, with far more conversions than there are distinct
    // colours.
    transform->convert(mixed.data(), mixed.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // The expected value is the fresh-thread result for that colour, carrying the alpha this
        // entry was given.
        const Pixel want =
            (reference[order[k]] & 0xFFFFFFu) | (order[k] % 2 ? 0x80000000u : 0xFF000000u);
        if (mixed[k] != want)
            QFAIL(qPrintable(QStringLiteral("colour %1: %2, lcms2 gave %3")
                                 .arg(distinct[order[k]], 0, 16)
                                 .arg(mixed[k], 0, 16)
                                 .arg(want, 0, 16)));
    }
}

void TestColour::sheetColour_data()
{
    QTest::addColumn<QStringList>("profiles"); // "" none, or a shared picture's profile
    QTest::addColumn<bool>("convert");
    QTest::addColumn<QString>("carried"); // "" for sRGB
    const QString p3 = QStringLiteral("jpeg/icc-apple_gainmap_old.jpg");
    const QString adobe = QStringLiteral("jpeg/icc-sample.jpg");
    const QString hpSrgb = QStringLiteral("tiff/icc-hopper.iccprofile.tif");
    const QString gimpSrgb = QStringLiteral("png/icc-colormap-0.png");
    const QString srgbChunk = QStringLiteral("png/icc-go-turns-two-14x18.png");
    const QString grey = QStringLiteral("png/icc-bmp_1bpp.png");
    QTest::newRow("no pictures") << QStringList{} << false << QString();
    QTest::newRow("all untagged") << QStringList{"", ""} << false << QString();
    QTest::newRow("all Display P3") << QStringList{p3, p3, p3} << false << p3;
    QTest::newRow("one Display P3") << QStringList{p3} << false << p3;
    QTest::newRow("sRGB stated four ways")
        << QStringList{"", hpSrgb, gimpSrgb, srgbChunk} << false << QString();
    QTest::newRow("all HP sRGB") << QStringList{hpSrgb, hpSrgb} << false << QString();
    QTest::newRow("Display P3 beside untagged") << QStringList{p3, ""} << true << QString();
    QTest::newRow("Display P3 beside HP sRGB") << QStringList{hpSrgb, p3} << true << QString();
    QTest::newRow("Display P3 beside Adobe RGB") << QStringList{p3, adobe} << true << QString();
    QTest::newRow("all one grey profile") << QStringList{grey, grey} << true << QString();
}

void TestColour::sheetColour()
{
    QFETCH(QStringList, profiles);
    QFETCH(bool, convert);
    QFETCH(QString, carried);
    SKIP_WITHOUT_SHARED_PICTURES();
    std::vector<ColourProfile> list;
    for (const auto &name : profiles)
        list.push_back(name.isEmpty() ? ColourProfile() : profileOf(name));
    // For example, Display P3 beside an untagged picture means the pictures disagree, so every
    // picture is converted and the sheet carries nothing.
    const SheetColour sheet = chooseSheetColour(list);
    QCOMPARE(sheet.convertToSrgb, convert);
    // An empty carried name expects a default-constructed profile, meaning the sheet is sRGB.
    QVERIFY(sheet.profile == (carried.isEmpty() ? ColourProfile() : profileOf(carried)));
}

// No real CMYK JPEG with a profile has a clear licence: one is made from a shared CMYK JPEG
// and a CMYK profile Debian ships (Ghostscript's, in libgs-common; icc-profiles-free has none).
void TestColour::cmykThroughProfile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Adobe CMYK") << "jpeg/jpg-cmyk-1.jpg";
    QTest::newRow("Adobe CMYK, 2x2 sampled") << "jpeg/jpg-cmyk-2.jpg";
}

void TestColour::cmykThroughProfile()
{
    QFETCH(QString, file);
    SKIP_WITHOUT_SHARED_PICTURES();
    // The profile is read from a fixed system path, and the test skips when that path is absent.
    const QString profilePath = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    QFile profileFile(profilePath);
    if (!profileFile.open(QIODevice::ReadOnly))
        QSKIP("skipped: no CMYK profile (libgs-common) is installed");
    if (tificc().isEmpty() || testsupport::convertTool().isEmpty())
        QSKIP("skipped: tificc (liblcms2-utils) or ImageMagick is not installed");
    const QByteArray profileBytes = profileFile.readAll();
    const Bytes profile(profileBytes.begin(), profileBytes.end());
    QFile jpegFile(sharedPicture(file));
    QVERIFY(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray plain = jpegFile.readAll();
    // tagged starts as the plain JPEG, and the APP2 segments built below are spliced into it.
    Bytes tagged(plain.begin(), plain.end());
    Bytes segments;
    // Over 64 KiB: the profile needs several APP2 markers.
    for (const auto &p : iccChunks(profile, 65519)) {
        // For example, a 65,519-byte chunk gets length 65,521, written as 0xFF, 0xF1.
        const std::size_t length = p.size() + 2;
        segments.insert(segments.end(),
                        {0xFF, 0xE2, std::uint8_t(length >> 8), std::uint8_t(length)});
        segments.insert(segments.end(), p.begin(), p.end());
    }
    // Offset 2 is just past the two-byte start-of-image marker, so the profile segments come
    // before every other marker.
    tagged.insert(tagged.begin() + 2, segments.begin(), segments.end());

    PictureInfo info;
    DecodeOptions options;
    options.info = &info;
    // options.info points at info, so the decode reports the profile and any notes there.
    const Bitmap converted = decodeMemory(tagged.data(), tagged.size(), Format::Jpeg, options);
    QVERIFY2(info.profile.isEmpty(), "a CMYK picture comes out in sRGB");
    QVERIFY(info.notes.empty());
    // Without colour management the old arithmetic stays.
    const Bitmap naive = decodeMemory(plain.constData(), std::size_t(plain.size()), Format::Jpeg);
    // The difference must be exactly zero: without options the embedded profile changes no sample.
    QCOMPARE(largestDifference(decodeMemory(tagged.data(), tagged.size(), Format::Jpeg), naive), 0);

    // ImageMagick hands over the CMYK samples as inks; tificc applies the profile.
    QTemporaryDir dir;
    const QString cmyk = dir.filePath(QStringLiteral("cmyk.tif"));
    const QString out = dir.filePath(QStringLiteral("out.tif"));
    QProcess magick;
    // The original JPEG, not the tagged one, becomes an uncompressed CMYK TIFF.
    magick.start(testsupport::convertTool(),
                 {sharedPicture(file), QStringLiteral("-compress"), QStringLiteral("none"), cmyk});
    QVERIFY(magick.waitForFinished(60000) && magick.exitCode() == 0);
    // The installed CMYK profile is named as tificc's input profile.
    QVERIFY2(runTificc({QStringLiteral("-i") + profilePath, QStringLiteral("-n")}, cmyk, out),
             "tificc failed");
    QPoint at;
    const int difference = largestDifference(converted, decodeFile(fsPath(out)), &at);
    QVERIFY2(
        difference <= 2,
        qPrintable(
            QStringLiteral("%1 levels off at %2, %3").arg(difference).arg(at.x()).arg(at.y())));
    // The profile must also really change the picture, more than two levels away from the naive
    // decode, so the match above is not the naive result.
    QVERIFY(largestDifference(converted, naive) > 2);
}

// A PNG's transparent colour survives the conversion, and no converted colour lands on it.
void TestColour::transparentColourKept()
{
    SKIP_WITHOUT_SHARED_PICTURES();
    const ColourProfile p3 = profileOf(QStringLiteral("jpeg/icc-apple_gainmap_old.jpg"));
    // The probe finds where 200,40,40 lands when converted from Display P3, and that value is then
    // used as the transparent colour.
    Bitmap probe(1, 1);
    probe.setPixel(0, 0, rgb(200, 40, 40));
    convertToSrgb(probe, p3);
    const Pixel landing = probe.pixel(0, 0);

    Bitmap b(3, 1);
    b.setPixel(0, 0, rgb(200, 40, 40)); // becomes the transparent colour unless moved
    b.setPixel(1, 0, landing);          // the transparent colour itself
    b.setPixel(2, 0, rgb(1, 2, 3));
    // The transparent colour is set before converting, so convertToSrgb has to carry it through.
    b.setTransparentColour(landing);
    convertToSrgb(b, p3);
    // The key stays as it was, and the pixel equal to it is left untouched.
    QCOMPARE(b.transparentColour(), std::optional<Pixel>(landing));
    QCOMPARE(b.pixel(1, 0), landing);
    // Pixel 0 alone converts to exactly the key, yet it must end elsewhere, as must pixel 2.
    QVERIFY(b.pixel(0, 0) != landing);
    QVERIFY(b.pixel(2, 0) != landing);
}

// HEIF and AVIF colour code points become a profile made with lcms2; it must convert as the
// ICC profile of the same colour space does. sRGB needs none, PQ has no ICC form.
void TestColour::nclxProfile_data()
{
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");
    QTest::addColumn<QString>("sameAs"); // a shared picture with that colour space as ICC
    // Rows with an empty sameAs have no ICC twin and expect no profile from decoding.
    QTest::newRow("Rec. 2020, gamma 2.2") << 9 << 4 << "jpeg/icc-R2020-P3-red.jpg";
    QTest::newRow("Display P3, sRGB curve") << 12 << 13 << "jpeg/icc-apple_gainmap_old.jpg";
    QTest::newRow("sRGB") << 1 << 13 << QString();
    QTest::newRow("unspecified") << 2 << 2 << QString();
    QTest::newRow("Rec. 2020 PQ") << 9 << 16 << QString();
}

void TestColour::nclxProfile()
{
    QFETCH(int, primaries);
    QFETCH(int, transfer);
    QFETCH(QString, sameAs);
    SKIP_WITHOUT_SHARED_PICTURES();
    const Bytes file = avifWithNclx(primaries, transfer);
    // An empty result means libheif could not encode here, so there is nothing to test.
    if (file.empty())
        QSKIP("skipped: libheif has no AV1 encoder here");
    PictureInfo info;
    DecodeOptions options;
    options.info = &info;
    const Bitmap decoded = decodeMemory(file.data(), file.size(), Format::Avif, options);
    if (sameAs.isEmpty()) {
        QVERIFY(info.profile.isEmpty());
        // Without a profile, a note is expected only for transfer 16, the PQ row.
        QCOMPARE(info.notes.empty(), transfer != 16);
        return;
    }
    QVERIFY(!info.profile.isEmpty());
    Bitmap fromNclx = decoded;
    convertToSrgb(fromNclx, info.profile);
    Bitmap fromIcc = decoded;
    convertToSrgb(fromIcc, profileOf(sameAs));
    // The nclx profile must really move colours, more than two levels, and still land within two
    // levels of the ICC profile.
    QVERIFY(largestDifference(fromNclx, decoded) > 2);
    QVERIFY(largestDifference(fromNclx, fromIcc) <= 2);
}

void TestColour::sheetResolution_data()
{
    // Pictures' dots per inch, square; 0 for a picture that states none.
    QTest::addColumn<QList<double>>("pictures");
    QTest::addColumn<double>("expected"); // with a fallback of 96 dpi
    QTest::newRow("no pictures") << QList<double>{} << 96.0;
    QTest::newRow("all 300 dpi") << QList<double>{300, 300, 300} << 300.0;
    // 72 and 72.009 count as the same resolution, and about 72 is expected back.
    QTest::newRow("72 dpi as JFIF and as pHYs") << QList<double>{72, 72.009} << 72.0;
    // Disagreeing pictures, or any picture stating none, give the 96 dpi fallback.
    QTest::newRow("300 and 72 dpi") << QList<double>{300, 72} << 96.0;
    QTest::newRow("one states none") << QList<double>{300, 0} << 96.0;
    QTest::newRow("none states one") << QList<double>{0, 0} << 96.0;
}

void TestColour::sheetResolution()
{
    QFETCH(QList<double>, pictures);
    QFETCH(double, expected);
    std::vector<std::optional<Resolution>> list;
    for (const double dpi : pictures)
        list.push_back(dpi > 0 ? std::optional(Resolution{dpi, dpi}) : std::nullopt);
    // The fallback passed here is what the rows expect whenever the pictures do not settle on one
    // value.
    const Resolution r = chooseSheetResolution(list, Resolution{96, 96});
    QCOMPARE(r.horizontal, expected);
    QCOMPARE(r.vertical, expected);
}

// The test runs without an application object. The moc include supplies the meta-object code for a
// Q_OBJECT class defined in a .cpp file.
QTEST_APPLESS_MAIN(TestColour)
#include "tst_colour.moc"
