// SPDX-License-Identifier: MIT
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdlib>

#include <sys/stat.h>

#include <zlib.h>

#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "testsupport.h"

using namespace imaging;

namespace {

// Files whose pixels ImageMagick 6.9 reads differently on purpose; each says why.
const QHash<QString, QString> &pixelExceptions()
{
    // The two shared reasons are built once, on the first call, because they are function-local
    // statics; several map entries point at each of them.
    static const QString masks56 =
        QStringLiteral("ImageMagick misreads the bit-field masks of a 56-byte header");
    static const QString frame = QStringLiteral(
        "first frame smaller than the screen: we show the background colour, ImageMagick white");
    // Keys are paths relative to the shared test image directory, in the same form as the manifest
    // rows, so matchesImageMagick looks a row's path up directly and passes the value to QSKIP as
    // the skip message.
    static const QHash<QString, QString> exceptions{
        {QStringLiteral("bmp/V3_A1_R5_G5_B5.bmp"), masks56},
        {QStringLiteral("bmp/V3_A1_R5_G5_B5_Top_Down.bmp"), masks56},
        {QStringLiteral("bmp/V3_A4_R4_G4_B4.bmp"), masks56},
        {QStringLiteral("bmp/V3_A4_R4_G4_B4_Top_Down.bmp"), masks56},
        {QStringLiteral("bmp/V3_X4_R4_G4_B4.bmp"), masks56},
        {QStringLiteral("bmp/V3_X4_R4_G4_B4_Top_Down.bmp"), masks56},
        {QStringLiteral("bmp/V5_A1_R5_G5_B5.bmp"),
         QStringLiteral("ImageMagick widens a 1-bit alpha to 128, not 255")},
        {QStringLiteral("gif/background-color.gif"), frame},
        {QStringLiteral("gif/border_touching_layers.gif"), frame},
        {QStringLiteral("gif/issue_1455_undersized.gif"), frame},
        {QStringLiteral("gif/metadata-empty.gif"), frame},
        {QStringLiteral("gif/metadata-full.gif"), frame},
        {QStringLiteral("gif/multiple-loop-counts.gif"), frame},
        {QStringLiteral("gif/small-frame-interlaced.gif"), frame},
    };
    return exceptions;
}

} // namespace

// QTest runs each data slot first, then runs the matching slot once for each row it added, and
// QFETCH reads the row's columns back under the same names.
class TestDecode : public QObject
{
    Q_OBJECT

private slots:
    void manifest_data();
    void manifest();
    void matchesImageMagick_data();
    void matchesImageMagick();
    void faultRegressions_data();
    void faultRegressions();
    void extension_data();
    void extension();
    void readInfoMatchesDecode_data();
    void readInfoMatchesDecode();
    void pixelCap();
    void specialFilesAreRefused();
    void bmpHeaders_data();
    void bmpHeaders();
    void gifTransparentEntryRepeatsOpaqueColour();
    void pngKeyClashesWithOpaqueColour_data();
    void pngKeyClashesWithOpaqueColour();
};

// Adds one row for each manifest entry. When readManifest finds nothing, a single row with an
// empty path is added instead, so that manifest() runs once and reports a skip with the expected
// directory, rather than the test having no rows.
void TestDecode::manifest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("transparent");
    const auto rows = testsupport::readManifest();
    if (rows.isEmpty())
        QTest::newRow("no shared test images") << QString() << QString() << 0 << 0 << QString();
    for (const auto &row : rows) {
        // The row is named after the image's path, so a failure names the file that caused it.
        QTest::newRow(qPrintable(row.path))
            << row.path << row.expected << row.width << row.height << row.transparent;
    }
}

void TestDecode::manifest()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, transparent);
    // An empty path only comes from the placeholder row, which is added when no manifest was
    // found.
    if (path.isEmpty())
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    const std::filesystem::path file =
        (testsupport::testImagesDir() + QLatin1Char('/') + path).toStdString();
    // An "invalid" file must be refused with a DecodeError. A message longer than ten characters
    // shows that the refusal says something, and QVERIFY2 prints that message if it is too short.
    if (expected == QLatin1String("invalid")) {
        try {
            decodeFile(file);
            QFAIL("a damaged file was accepted");
        } catch (const DecodeError &e) {
            QVERIFY2(std::string(e.what()).size() > 10, e.what());
        }
        return;
    }
    // With "either", the decoder may refuse or accept the file. If it accepts, the sizes must be
    // positive. A DecodeError is swallowed here, but any other exception type is not caught by
    // this block.
    if (expected == QLatin1String("either")) {
        try {
            const Bitmap b = decodeFile(file);
            QVERIFY(b.width() > 0 && b.height() > 0);
        } catch (const DecodeError &) {
        }
        return;
    }
    // Every other expected value means the file must decode, and any Error thrown fails the row
    // with its own message.
    Bitmap b;
    try {
        b = decodeFile(file);
    } catch (const Error &e) {
        QFAIL(e.what());
    }
    // MANIFEST sizes are as stored; a JPEG turned upright by EXIF swaps them.
    if (path.endsWith(QLatin1String("orientation_6.jpg")))
        std::swap(width, height);
    QCOMPARE(b.width(), width);
    QCOMPARE(b.height(), height);
    // A colour-key expectation is only checked for PNG files. "none" and "alpha" are checked for
    // every format, so an alpha channel must never come back as a transparent colour.
    if (transparent == QLatin1String("colour") && path.startsWith(QLatin1String("png/")))
        QVERIFY(b.transparentColour().has_value());
    if (transparent == QLatin1String("none") || transparent == QLatin1String("alpha"))
        QVERIFY(!b.transparentColour().has_value());
}

// Only files the manifest calls "valid" are compared. JPEG rows are marked lossy and get the
// looser tolerance below.
void TestDecode::matchesImageMagick_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("lossless");
    const auto rows = testsupport::readManifest();
    if (rows.isEmpty())
        QTest::newRow("no shared test images") << QString() << true;
    for (const auto &row : rows) {
        if (row.expected == QLatin1String("valid"))
            QTest::newRow(qPrintable(row.path))
                << row.path << (row.format != QLatin1String("jpeg"));
    }
}

void TestDecode::matchesImageMagick()
{
    QFETCH(QString, path);
    QFETCH(bool, lossless);
    if (path.isEmpty())
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    // Each skip fires before any decoding: first for missing images, then for a missing convert
    // tool, then for files listed with a reason.
    if (testsupport::convertTool().isEmpty())
        QSKIP("ImageMagick's convert is not installed");
    if (pixelExceptions().contains(path))
        QSKIP(qPrintable(pixelExceptions().value(path)));
    const QString full = testsupport::testImagesDir() + QLatin1Char('/') + path;
    // The reference is raw RGB, three bytes a pixel in row order, which is what the size check and
    // the offsets below rely on.
    const QByteArray reference =
        testsupport::referenceRgb(full, true, !path.startsWith(QLatin1String("jpeg/")));
    QVERIFY2(!reference.isEmpty(), "convert failed");
    const Bitmap b = decodeFile(full.toStdString());
    // Checking the size before the loop keeps the indexing inside the reference buffer when
    // ImageMagick produces different dimensions.
    QCOMPARE(reference.size(), qsizetype(b.width()) * b.height() * 3);
    const auto key = b.transparentColour();
    int worst = 0;
    qint64 total = 0;
    QString where;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            Pixel p = b.pixel(x, y);
            if (key && p == *key)
                p = kWhite; // ImageMagick flattens transparent pixels onto white
            // The pixel at (x, y) starts (y * width + x) * 3 bytes in; for example, (2, 1) in a
            // 10-wide picture starts at byte 36.
            const auto *ref = reinterpret_cast<const std::uint8_t *>(reference.constData()) +
                              (qsizetype(y) * b.width() + x) * 3;
            // The shifts take red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7. For
            // example, 0xFF8000 against a reference of 250, 128, 3 gives the differences 5, 0 and
            // -3.
            const int d[3] = {int((p >> 16) & 0xFF) - ref[0], int((p >> 8) & 0xFF) - ref[1],
                              int(p & 0xFF) - ref[2]};
            for (int c : d) {
                total += std::abs(c);
                // A strict comparison keeps the first position where the worst difference occurs,
                // so the report points at the earliest such pixel.
                if (std::abs(c) > worst) {
                    worst = std::abs(c);
                    where = QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
        }
    }
    // The mean runs over every channel of every pixel; for example, a total of 6 over a 2 x 2
    // picture gives 6 / 12 = 0.5.
    const double mean = double(total) / (3.0 * b.width() * b.height());
    const QString report =
        QStringLiteral("worst %1 at %2, mean %3").arg(worst).arg(where).arg(mean);
    if (lossless) {
        // Alpha blending rounds once here and at 16 bits in ImageMagick: off by one at most.
        QVERIFY2(worst <= 1, qPrintable(report));
    } else {
        // Lossy rows allow a small average difference and a bounded worst case, rather than
        // exactness.
        QVERIFY2(mean < 1.5 && worst <= 40, qPrintable(report));
    }
}

// Inputs the fuzzers found, named after the fault; the fuzz regression runs them too, with
// libFuzzer's 512 MB allocation limit.
void TestDecode::faultRegressions_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("PNG iTXt with a forged 1.9 GB length") << "png-itxt-forged-length-2gb-alloc.png";
}

void TestDecode::faultRegressions()
{
    QFETCH(QString, file);
    const std::filesystem::path path =
        (QStringLiteral(QUILTORA_TESTDATA_DIR "/imaging/") + file).toStdString();
    // The input must end in a DecodeError, not in a crash or in an attempt to allocate the forged
    // size.
    QVERIFY_THROWS_EXCEPTION(DecodeError, decodeFile(path));
}

// The first five rows copy a file to a name whose extension differs in case, in spelling or in
// format from its content, and still expect it to load at the original's size. The last two rows
// expect a refusal for an extension that is not accepted, and for a name with no extension.
void TestDecode::extension_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow("upper-case BMP") << "bmp/rgb24.bmp"
                                    << "a.BMP" << true;
    QTest::newRow("jpeg spelled out") << "jpeg/hopper.jpg"
                                      << "a.JPEG" << true;
    QTest::newRow("png content named .jpg") << "png/basn2c08.png"
                                            << "a.jpg" << true;
    QTest::newRow("gif content named .bmp") << "gif/2x2.gif"
                                            << "a.bmp" << true;
    QTest::newRow("jpeg content named .png") << "jpeg/hopper.jpg"
                                             << "a.png" << true;
    QTest::newRow("unknown extension") << "png/basn2c08.png"
                                       << "a.tif" << false;
    QTest::newRow("no extension") << "png/basn2c08.png"
                                  << "noext" << false;
}

void TestDecode::extension()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(bool, loads);
    const QString from = testsupport::testImagesDir() + QLatin1Char('/') + source;
    if (!QFileInfo::exists(from))
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    // The temporary directory and the copy in it are removed when the slot returns.
    QTemporaryDir dir;
    const QString to = dir.filePath(name);
    QVERIFY(QFile::copy(from, to));
    // A DecodeError from either decode lands in the catch, where it is only accepted for rows that
    // expect a refusal. A successful decode of the copy must match the original's dimensions.
    try {
        const Bitmap b = decodeFile(to.toStdString());
        const Bitmap reference = decodeFile(from.toStdString());
        QVERIFY(loads);
        QCOMPARE(b.width(), reference.width());
        QCOMPARE(b.height(), reference.height());
    } catch (const DecodeError &e) {
        QVERIFY2(!loads, e.what());
    }
}

// Each row is a case where the stored size and the decoded size could differ: bottom-up or OS/2
// headers, EXIF rotation, progressive or interlaced data, and a first frame smaller than the GIF
// screen.
void TestDecode::readInfoMatchesDecode_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("bmp top-down") << "bmp/pal8topdown.bmp";
    QTest::newRow("bmp OS/2") << "bmp/pal8os2.bmp";
    QTest::newRow("jpeg exif rotated") << "jpeg/hopper_orientation_6.jpg";
    QTest::newRow("jpeg progressive") << "jpeg/3.jpg";
    QTest::newRow("png interlaced") << "png/hippopotamus.interlaced.png";
    QTest::newRow("gif frame smaller than screen") << "gif/small-frame-interlaced.gif";
}

void TestDecode::readInfoMatchesDecode()
{
    QFETCH(QString, path);
    const QString full = testsupport::testImagesDir() + QLatin1Char('/') + path;
    if (!QFileInfo::exists(full))
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    // readInfo must report the same width and height that a full decode produces, including after
    // the EXIF swap.
    const ImageInfo info = readInfo(full.toStdString());
    const Bitmap b = decodeFile(full.toStdString());
    QCOMPARE(info.width, b.width());
    QCOMPARE(info.height, b.height());
}

void TestDecode::pixelCap()
{
    // A 1000 x 1000 BMP header with enough pixel data, decoded under a smaller cap.
    Bitmap big(1000, 1000);
    const auto bytes = encodeBmp(big);
    DecodeOptions small;
    // 1000 x 1000 is 1,000,000 pixels, one more than this cap, so the same bytes are refused here
    // and accepted under the default options below.
    small.maxPixels = 999'999;
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             decodeMemory(bytes.data(), bytes.size(), Format::Bmp, small));
    QCOMPARE(decodeMemory(bytes.data(), bytes.size(), Format::Bmp).width(), 1000);
}

void TestDecode::gifTransparentEntryRepeatsOpaqueColour()
{
    // 2 x 1 GIF89a: palette {red, red}, index 1 transparent, pixels 0 then 1.
    static const std::uint8_t gif[] = {
        'G',  'I',  'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, // screen, 2-entry global table
        0xFF, 0,    0,    0xFF, 0,   0,                           // red, red
        0x21, 0xF9, 4,    0x01, 0,   0,   1, 0,                   // control: index 1 transparent
        0x2C, 0,    0,    0,    0,   2,   0, 1, 0, 0,             // frame 2 x 1
        2,    2,    0x44, 0x0A, 0,                                // LZW: clear, 0, 1, end
        0x3B};
    // Both palette entries are red, so the decoder must pick a transparent key that differs from
    // every opaque pixel; otherwise pixel 0 would read back as transparent too.
    const Bitmap b = decodeMemory(gif, sizeof gif, Format::Gif);
    QCOMPARE(b.width(), 2);
    QVERIFY(b.transparentColour().has_value());
    QCOMPARE(b.pixel(0, 0), rgb(255, 0, 0));
    QCOMPARE(b.pixel(1, 0), *b.transparentColour());
    QVERIFY(*b.transparentColour() != rgb(255, 0, 0));
}

namespace {

// Builds one PNG chunk: a 4-byte big-endian length of the data alone, the type, the data, then a
// big-endian CRC-32 of type and data together, starting from zlib's initial value 0.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray out;
    const quint32 n = quint32(data.size());
    out += char(n >> 24);
    out += char(n >> 16);
    out += char(n >> 8);
    out += char(n);
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
    out += char(crc >> 24);
    out += char(crc >> 16);
    out += char(crc >> 8);
    out += char(crc);
    return out;
}

// A 2 x 1 PNG of the given type and depth with one filter-0 row of raw sample bytes.
QByteArray makePng(int colourType, int depth, const QByteArray &row, const QByteArray &plte,
                   const QByteArray &trns)
{
    // The IHDR data holds width 2 and height 1 as big-endian words, then the depth, the colour
    // type, and three zero bytes for compression, filter and interlace.
    QByteArray ihdr("\0\0\0\x02\0\0\0\x01", 8);
    ihdr += char(depth);
    ihdr += char(colourType);
    ihdr += QByteArray(3, '\0');
    // Each PNG scanline starts with its filter type; 0 means the sample bytes follow unchanged.
    const QByteArray raw = QByteArray(1, '\0') + row;
    // compressBound gives the largest size compress can need. compress then sets packedSize to the
    // bytes it actually wrote, and the buffer is trimmed to that size.
    QByteArray packed(int(compressBound(uLong(raw.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()));
    packed.resize(int(packedSize));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", ihdr);
    // PLTE is only written when a palette is given, as for colour type 3. tRNS and IDAT are always
    // written.
    if (!plte.isEmpty())
        png += pngChunk("PLTE", plte);
    png += pngChunk("tRNS", trns);
    png += pngChunk("IDAT", packed);
    png += pngChunk("IEND", {});
    return png;
}

} // namespace

// Each row gives a PNG whose transparent entry or key would turn into the same 8-bit colour as an
// opaque pixel, together with the colour that opaque pixel must keep.
void TestDecode::pngKeyClashesWithOpaqueColour_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<Pixel>("opaque");
    // Palette {red, red}; entry 1 fully transparent. Pixels: 0, 1.
    QTest::newRow("palette entry repeats an opaque colour")
        << makePng(3, 8, QByteArray("\x00\x01", 2), QByteArray("\xFF\0\0\xFF\0\0", 6),
                   QByteArray("\xFF\x00", 2))
        << rgb(255, 0, 0);
    // 16-bit grey, tRNS 0x1234; the opaque 0x1260 becomes the same 8-bit grey 0x12.
    QTest::newRow("16-bit grey key equals an opaque grey at 8 bits")
        << makePng(0, 16, QByteArray("\x12\x60\x12\x34", 4), {}, QByteArray("\x12\x34", 2))
        << rgb(0x12, 0x12, 0x12);
}

// The key the decoder reports must be found at the transparent pixel and must differ from the
// opaque one, so the two stay apart after decoding.
void TestDecode::pngKeyClashesWithOpaqueColour()
{
    QFETCH(QByteArray, png);
    QFETCH(Pixel, opaque);
    const Bitmap b = decodeMemory(png.constData(), std::size_t(png.size()), Format::Png);
    QCOMPARE(b.pixel(0, 0), opaque);
    QVERIFY(b.transparentColour().has_value());
    QCOMPARE(b.pixel(1, 0), *b.transparentColour());
    QVERIFY(*b.transparentColour() != opaque);
}

void TestDecode::specialFilesAreRefused()
{
    // A pipe would block the open until someone writes to it; a device never ends.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // mkfifo creates the named pipe with read and write access for the owner only, and must
    // succeed for the test to mean anything.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString endless = dir.filePath(QStringLiteral("zero.jpg"));
    // A symbolic link named like a JPEG points at an endless device, so the name alone cannot
    // reveal what it is.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    for (const QString &path : {pipe, endless}) {
        // Both the full decode and the header-only readInfo must refuse each file with a
        // DecodeError instead of hanging or reading forever.
        QVERIFY_THROWS_EXCEPTION(DecodeError, decodeFile(path.toStdString()));
        QVERIFY_THROWS_EXCEPTION(DecodeError, readInfo(path.toStdString()));
    }
}

namespace {

// Writes value little-endian, with byte i taking bits 8i to 8i+7; for example, writing 70 in 4
// bytes at offset 10 stores 46 00 00 00.
void putLe(QByteArray &out, int at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A 2 x 1 BMP with a 56-byte header (V3), bit fields and the given masks and pixel bytes.
QByteArray bitFieldsBmp(int depth, const std::array<quint32, 4> &masks, const QByteArray &row)
{
    // The header fields, by offset: 0 holds "BM", 2 the file size (filled in last), 10 the pixel
    // data offset, 14 the header size, 18 the width, 22 the height, 26 the planes, 28 the depth
    // and 30 the compression, where 3 means bit fields. The four masks sit at 54 to 69.
    QByteArray b(14 + 56, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 10, 14 + 56, 4);
    putLe(b, 14, 56, 4);
    putLe(b, 18, 2, 4);
    putLe(b, 22, 1, 4);
    putLe(b, 26, 1, 2);
    putLe(b, 28, quint32(depth), 2);
    putLe(b, 30, 3, 4);
    for (int i = 0; i < 4; ++i)
        putLe(b, 54 + 4 * i, masks[size_t(i)], 4);
    // Two pixels take 4 bytes at 16 bits or 8 bytes at 32 bits, both multiples of four, so the
    // single row needs no padding.
    b += row;
    // The file size can only be written once the pixel bytes have been appended.
    putLe(b, 2, quint32(b.size()), 4);
    return b;
}

// A 300 x 4 8-bit BMP whose pixels start right after the header: no colour table, but
// pixel data enough to pass for one.
QByteArray paletteLessBmp()
{
    // The data offset of 54 leaves no room for a colour table. The 1200 bytes after it are 4 rows
    // of 300 one-byte pixels, with each row already a multiple of four.
    QByteArray b(14 + 40, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 10, 14 + 40, 4);
    putLe(b, 14, 40, 4);
    putLe(b, 18, 300, 4);
    putLe(b, 22, 4, 4);
    putLe(b, 26, 1, 2);
    putLe(b, 28, 8, 2);
    for (int i = 0; i < 1200; ++i)
        b += char(i % 7);
    putLe(b, 2, quint32(b.size()), 4);
    return b;
}

} // namespace

// In the 16-bit A1R5G5B5 row, the little-endian pixels are 0x7C00, full red with the alpha bit
// clear, and 0xFC00, which adds the alpha bit 0x8000.
void TestDecode::bmpHeaders_data()
{
    QTest::addColumn<QByteArray>("bmp");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Pixel>("first");
    QTest::addColumn<Pixel>("second");
    // Pixel 0 is red with alpha 0, pixel 1 red and opaque: blended onto white, as 32 bits are.
    QTest::newRow("16-bit A1R5G5B5 alpha mask")
        << bitFieldsBmp(16, {0x7C00, 0x03E0, 0x001F, 0x8000}, QByteArray("\x00\x7C\x00\xFC", 4))
        << true << kWhite << rgb(255, 0, 0);
    QTest::newRow("16-bit A4R4G4B4 alpha mask")
        << bitFieldsBmp(16, {0x0F00, 0x00F0, 0x000F, 0xF000}, QByteArray("\x00\x0F\x00\xFF", 4))
        << true << kWhite << rgb(255, 0, 0);
    QTest::newRow("32-bit A8R8G8B8 alpha mask")
        << bitFieldsBmp(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                        QByteArray("\x00\x00\xFF\x00\x00\x00\xFF\xFF", 8))
        << true << kWhite << rgb(255, 0, 0);
    // This row must be refused, so its two pixel columns are unused defaults.
    QTest::newRow("8-bit without colour table") << paletteLessBmp() << false << Pixel() << Pixel();
}

void TestDecode::bmpHeaders()
{
    QFETCH(QByteArray, bmp);
    QFETCH(bool, valid);
    QFETCH(Pixel, first);
    QFETCH(Pixel, second);
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(DecodeError,
                                 decodeMemory(bmp.constData(), size_t(bmp.size()), Format::Bmp));
        return;
    }
    const Bitmap b = decodeMemory(bmp.constData(), size_t(bmp.size()), Format::Bmp);
    QCOMPARE(b.pixel(0, 0), first);
    QCOMPARE(b.pixel(1, 0), second);
}

// Builds a main() that runs TestDecode without creating a QApplication. The moc include supplies
// the meta-object for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestDecode)
#include "tst_decode.moc"
