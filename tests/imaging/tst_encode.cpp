// SPDX-License-Identifier: MIT
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>

#include <jpeglib.h>

#include "imaging/colour_p.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/jpegwriter.h"
#include "imaging/restartjpegwriter.h"
#include "imaging/quantize.h"

using namespace imaging;

namespace {

using Encoder = std::function<std::vector<std::uint8_t>(const Bitmap &)>;

// The kinds of test picture that makePicture builds.
enum class Picture
{
    FewColours,
    FewColoursTransparent,
    OnePixel,
    OddWidth,
    Gradient // thousands of colours
};

// Builds each kind of test picture deterministically, so encoders can be compared across runs.
Bitmap makePicture(Picture kind)
{
    switch (kind) {
    case Picture::OnePixel: {
        Bitmap b(1, 1);
        b.setPixel(0, 0, rgb(10, 20, 30));
        return b;
    }
    case Picture::OddWidth:
    case Picture::FewColours:
    case Picture::FewColoursTransparent: {
        // FewColours is 37 x 19 and OddWidth is 3 x 5, so neither width is a multiple of 2 or 4.
        // Every channel is 0, 80, 160 or 240, which allows at most 64 colours; for example, (5, 6)
        // gets rgb(80, 160, 160).
        Bitmap b(kind == Picture::OddWidth ? 3 : 37, kind == Picture::OddWidth ? 5 : 19);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                b.setPixel(x, y, rgb((x % 4) * 80, (y % 4) * 80, ((x / 4 + y / 4) % 4) * 80));
        if (kind == Picture::FewColoursTransparent) {
            // rgb(255, 0, 254) is outside the 0/80/160/240 grid, so the transparent key matches
            // exactly these two pixels.
            b.setPixel(1, 1, rgb(255, 0, 254));
            b.setPixel(5, 7, rgb(255, 0, 254));
            b.setTransparentColour(rgb(255, 0, 254));
        }
        return b;
    }
    case Picture::Gradient: {
        // 160 x 120 pixels, where red runs from 0 to 255 across the picture and green from 0 to
        // 255 down it. Blue uses (x + y) * 255 / 277, which stays at or below 255 even at the
        // maximum of x + y, 278, because the division truncates.
        Bitmap b(160, 120);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                b.setPixel(x, y, rgb(x * 255 / 159, y * 255 / 119, (x + y) * 255 / 277));
        return b;
    }
    }
    // Only reached for a value outside the enum; the caller then gets an empty bitmap.
    return {};
}

// Gives one encoder per format with fixed settings. For WebP, the fields are quality, lossless and
// keeping transparency, in the order the tests below use them. An unlisted format returns an empty
// std::function, and calling that throws std::bad_function_call.
Encoder encoderFor(Format f)
{
    switch (f) {
    case Format::Bmp:
        return [](const Bitmap &b) { return encodeBmp(b); };
    case Format::Png:
        return [](const Bitmap &b) { return encodePng(b, 6); };
    case Format::Gif:
        return [](const Bitmap &b) { return encodeGif(b); };
    case Format::Jpeg:
        return [](const Bitmap &b) { return encodeJpeg(b, 90); };
    case Format::Webp:
        return [](const Bitmap &b) { return encodeWebp(b, {75, true, true}); };
    default:
        return {};
    }
}

// Returns the mean absolute channel difference. Sizes are taken from a, so b must be at least as
// large. For example, one 1 x 1 pixel differing by 1, 2 and 3 gives 6 / 3 = 2.
double meanDifference(const Bitmap &a, const Bitmap &b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int s = 0; s < 24; s += 8)
                total +=
                    std::abs(int((a.pixel(x, y) >> s) & 0xFF) - int((b.pixel(x, y) >> s) & 0xFF));
    return total / (3.0 * a.width() * a.height());
}

bool hasChunk(const std::vector<std::uint8_t> &png, const char *type)
{
    // Scanning starts after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type,
    // the data and a 4-byte CRC, so the next chunk starts 12 + length further on; after a 13-byte
    // IHDR at offset 8, that is offset 33. The loop only reads a chunk while its length and type
    // fit in the buffer.
    for (std::size_t i = 8; i + 8 <= png.size();) {
        const std::uint32_t length = std::uint32_t(png[i]) << 24 | std::uint32_t(png[i + 1]) << 16 |
                                     std::uint32_t(png[i + 2]) << 8 | png[i + 3];
        if (std::memcmp(&png[i + 4], type, 4) == 0)
            return true;
        i += 12 + std::size_t(length);
    }
    return false;
}

} // namespace

// Registering both types lets them be used as QTest columns and read back with QFETCH.
Q_DECLARE_METATYPE(imaging::Format)
Q_DECLARE_METATYPE(Picture)

class TestEncode : public QObject
{
    Q_OBJECT

private slots:
    void losslessRoundTrip_data();
    void losslessRoundTrip();
    void pngLevels_data();
    void pngLevels();
    void jpegRoundTrip_data();
    void jpegRoundTrip();
    void gifVersionAndPalette_data();
    void gifVersionAndPalette();
    void gifQuantisedIsCloseAndDeterministic();
    void pngChunks_data();
    void pngChunks();
    void flagsDoNotChangeFile();
    void webpRoundTrip_data();
    void webpRoundTrip();
    void webpThreadsChangeNoByte_data();
    void webpThreadsChangeNoByte();
    void webpAlpha_data();
    void webpAlpha();
    void webpTooLarge();
    void writeErrors_data();
    void writeErrors();
    void pngBeyondAMillionPixelsASide_data();
    void pngBeyondAMillionPixelsASide();
    void writtenFileDecodes_data();
    void writtenFileDecodes();
    void jpegOutputFailurePasses();
    void restartWriterIsLibjpegsOwn_data();
    void restartWriterIsLibjpegsOwn();
};

// Adds the rows for every lossless format. GIF skips the gradient because it has more colours than
// a GIF palette holds; gifQuantisedIsCloseAndDeterministic covers that case.
void TestEncode::losslessRoundTrip_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<Picture>("picture");
    const struct
    {
        const char *name;
        Format format;
    } formats[] = {{"bmp", Format::Bmp},
                   {"png", Format::Png},
                   {"gif", Format::Gif},
                   {"webp lossless", Format::Webp}};
    for (const auto &f : formats) {
        QTest::addRow("%s few colours", f.name) << f.format << Picture::FewColours;
        // WebP keeps a transparent colour as alpha, which reads back blended: see webpAlpha.
        if (f.format != Format::Webp)
            QTest::addRow("%s transparent colour", f.name)
                << f.format << Picture::FewColoursTransparent;
        QTest::addRow("%s one pixel", f.name) << f.format << Picture::OnePixel;
        QTest::addRow("%s odd width", f.name) << f.format << Picture::OddWidth;
        if (f.format != Format::Gif)
            QTest::addRow("%s thousands of colours", f.name) << f.format << Picture::Gradient;
    }
}

void TestEncode::losslessRoundTrip()
{
    QFETCH(Format, format);
    QFETCH(Picture, picture);
    const Bitmap original = makePicture(picture);
    // Every pixel must survive exactly, so only lossless settings are used here; WebP's encoder is
    // fixed at lossless by encoderFor.
    const auto bytes = encoderFor(format)(original);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), format);
    QCOMPARE(back.width(), original.width());
    QCOMPARE(back.height(), original.height());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            QCOMPARE(back.pixel(x, y), original.pixel(x, y));
    // BMP has no transparency; the others keep the colour.
    if (format == Format::Bmp || format == Format::Webp)
        QVERIFY(!back.transparentColour());
    else
        QCOMPARE(back.transparentColour(), original.transparentColour());
}

void TestEncode::pngLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("stored") << 0;
    QTest::newRow("fast") << 1;
    QTest::newRow("best") << 9;
}

// Every level must round-trip without loss. At level 0, the stored stream must exceed the raw 160
// * 120 * 3 = 57,600 bytes, since each row adds at least a filter byte.
void TestEncode::pngLevels()
{
    QFETCH(int, level);
    const Bitmap original = makePicture(Picture::Gradient);
    const auto bytes = encodePng(original, level);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Png);
    QCOMPARE(meanDifference(original, back), 0.0);
    if (level == 0)
        QVERIFY(bytes.size() > std::size_t(original.width()) * original.height() * 3);
}

void TestEncode::jpegRoundTrip_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("quality 100") << 100 << 1.5;
    QTest::newRow("quality 75") << 75 << 4.0;
    // Quality 0 is passed through to the encoder as it is, so the tolerance is wide.
    QTest::newRow("quality 0 as given") << 0 << 60.0;
}

void TestEncode::jpegRoundTrip()
{
    QFETCH(int, quality);
    QFETCH(double, tolerance);
    const Bitmap original = makePicture(Picture::Gradient);
    const auto bytes = encodeJpeg(original, quality);
    // JFIF APP0 right after SOI, and a baseline frame (SOF0), never progressive (SOF2).
    QVERIFY(bytes.size() > 20);
    // SOI takes bytes 0 and 1, so APP0's marker is at 2 and 3, its length at 4 and 5, and its
    // identifier at 6.
    QCOMPARE(bytes[2], std::uint8_t(0xFF));
    QCOMPARE(bytes[3], std::uint8_t(0xE0));
    QCOMPARE(std::memcmp(&bytes[6], "JFIF", 4), 0);
    bool sof0 = false;
    bool sof2 = false;
    // JPEG stuffs each 0xFF in entropy-coded data with a following 0x00, so a pair 0xFF 0xC0 or
    // 0xFF 0xC2 can only be a frame marker.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        sof0 = sof0 || (bytes[i] == 0xFF && bytes[i + 1] == 0xC0);
        sof2 = sof2 || (bytes[i] == 0xFF && bytes[i + 1] == 0xC2);
    }
    QVERIFY(sof0);
    QVERIFY(!sof2);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Jpeg);
    QCOMPARE(back.width(), original.width());
    QVERIFY2(meanDifference(original, back) < tolerance,
             qPrintable(QString::number(meanDifference(original, back))));
}

void TestEncode::gifVersionAndPalette_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("opaque is 87a") << Picture::FewColours << QByteArray("GIF87a");
    QTest::newRow("transparent is 89a") << Picture::FewColoursTransparent << QByteArray("GIF89a");
}

void TestEncode::gifVersionAndPalette()
{
    QFETCH(Picture, picture);
    QFETCH(QByteArray, version);
    const auto bytes = encodeGif(makePicture(picture));
    // A GIF's first six bytes are its signature and version; a transparent picture needs the 89a
    // control extension.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 6), version);
}

void TestEncode::gifQuantisedIsCloseAndDeterministic()
{
    const Bitmap original = makePicture(Picture::Gradient);
    // The gradient has more than 256 colours, so toIndexed must report an inexact, quantised
    // result.
    const IndexedImage indexed = toIndexed(original);
    QVERIFY(!indexed.exact);
    QVERIFY(indexed.palette.size() <= 256);
    const auto bytes = encodeGif(original);
    // Two encodes of the same picture must give identical bytes.
    QCOMPARE(encodeGif(original), bytes);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Gif);
    const double error = meanDifference(original, back);
    // The decoded error must equal the quantiser's own measure, which shows the file holds exactly
    // the quantised picture. QCOMPARE compares doubles with a fuzzy tolerance.
    QCOMPARE(error, meanColourError(original, indexed));
    // giflib's own quantiser is near 14 on photos; a smooth gradient should do far better.
    QVERIFY2(error < 5.0, qPrintable(QString::number(error)));
}

void TestEncode::pngChunks_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<bool>("trns");
    QTest::newRow("opaque") << Picture::FewColours << false;
    QTest::newRow("transparent colour") << Picture::FewColoursTransparent << true;
}

void TestEncode::pngChunks()
{
    QFETCH(Picture, picture);
    QFETCH(bool, trns);
    // IHDR's data starts at byte 16, after the signature, the length and the type. Width and
    // height take bytes 16 to 23, followed by depth at 24, colour type at 25, compression at 26,
    // filter at 27 and interlace at 28.
    const auto png = encodePng(makePicture(picture), 6);
    // IHDR: 8-bit, colour type 2 (RGB), no interlace.
    QCOMPARE(png[24], std::uint8_t(8));
    QCOMPARE(png[25], std::uint8_t(2));
    QCOMPARE(png[28], std::uint8_t(0));
    // tRNS must be written only when the picture has a transparent colour, and no physical size
    // chunk is ever written.
    QCOMPARE(hasChunk(png, "tRNS"), trns);
    QVERIFY(!hasChunk(png, "pHYs"));
}

void TestEncode::flagsDoNotChangeFile()
{
    const Bitmap b = makePicture(Picture::FewColoursTransparent);
    // The boolean argument of each encoder must not change a single output byte, whichever way it
    // is set.
    QCOMPARE(encodePng(b, 6, true), encodePng(b, 6, false));
    QCOMPARE(encodeGif(b, true), encodeGif(b, false));
}

void TestEncode::webpRoundTrip_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("lossy quality 90") << 90 << false << 3.0;
    QTest::newRow("lossy quality 0 as given") << 0 << false << 40.0;
    // Lossless rows must come back exact, at both ends of the quality range.
    QTest::newRow("lossless fastest") << 0 << true << 0.0;
    QTest::newRow("lossless smallest") << 100 << true << 0.0;
}

void TestEncode::webpRoundTrip()
{
    QFETCH(int, quality);
    QFETCH(bool, lossless);
    QFETCH(double, tolerance);
    const Bitmap original = makePicture(Picture::Gradient);
    const auto bytes = encodeWebp(original, {quality, lossless, true});
    QCOMPARE(encodeWebp(original, {quality, lossless, true}), bytes);
    // A simple file: RIFF, then VP8 (lossy) or VP8L (lossless) with no extended header.
    QVERIFY(bytes.size() > 20);
    // The RIFF header takes 12 bytes ("RIFF", the size, "WEBP"), so the first chunk's code starts
    // at byte 12.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()) + 12, 4),
             QByteArray(lossless ? "VP8L" : "VP8 "));
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Webp);
    QCOMPARE(back.width(), original.width());
    QCOMPARE(back.height(), original.height());
    const double error = meanDifference(original, back);
    QVERIFY2(error <= tolerance, qPrintable(QString::number(error)));
}

void TestEncode::webpThreadsChangeNoByte_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("lossless");
    QTest::newRow("lossy, analysis split") << 90 << false;
    QTest::newRow("lossless, trials side by side") << 100 << true;
}

// The writer runs libwebp on two threads; both front ends rely on the same bitmap giving the
// same file every time, so the threads must not change a byte.
void TestEncode::webpThreadsChangeNoByte()
{
    QFETCH(int, quality);
    QFETCH(bool, lossless);
    // Each step of the linear congruential sequence gives a noise value from 0 to 15, taken from
    // the top four bits. This keeps the picture fixed from run to run, but hard to compress.
    Bitmap b(320, 240); // 15 macroblock rows, so that both threads get work
    std::uint32_t seed = 7;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t noise = (seed >> 24) & 15;
            b.setPixel(x, y, rgb((x / 3 + noise) & 255, (y / 2 + noise) & 255, (x + y) & 255));
        }
    // Two more encodes, three in all, must each match the first byte for byte.
    const auto first = encodeWebp(b, {quality, lossless, true});
    for (int i = 0; i < 2; ++i)
        QCOMPARE(encodeWebp(b, {quality, lossless, true}), first);
}

void TestEncode::webpAlpha_data()
{
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<bool>("keep");
    QTest::newRow("lossless keeps transparency") << true << true;
    QTest::newRow("lossy keeps transparency") << false << true;
    QTest::newRow("transparency off writes the colour") << true << false;
}

void TestEncode::webpAlpha()
{
    QFETCH(bool, lossless);
    QFETCH(bool, keep);
    const Bitmap original = makePicture(Picture::FewColoursTransparent);
    // The third option is whether transparency is kept; the row with it off is lossless, so its
    // colour can be checked exactly.
    const auto bytes = encodeWebp(original, {95, lossless, keep});
    // Lossy alpha needs the extended header, VP8X, with its alpha flag (0x10); lossless
    // marks it in the VP8L header, bit 28 after the signature byte.
    const QByteArray chunk(reinterpret_cast<const char *>(bytes.data()) + 12, 4);
    bool alpha = false;
    // The VP8X flags byte sits at 20, after the 12-byte RIFF header, the chunk code and the chunk
    // size. In VP8L, the signature byte is at 20 and the next 32 bits are little-endian, so bit 28
    // is bit 4 of byte 24, 0x10. Lossy output without alpha is a "VP8 " chunk, so alpha stays
    // false.
    if (chunk == "VP8X")
        alpha = (bytes[20] & 0x10) != 0;
    else if (chunk == "VP8L")
        alpha = (bytes[24] & 0x10) != 0;
    QCOMPARE(alpha, keep);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Webp);
    // Read back, alpha is blended onto white like any PNG alpha channel.
    const Pixel key = *original.transparentColour();
    QCOMPARE(back.pixel(1, 1) == kWhite, keep);
    QCOMPARE(back.pixel(5, 7) == kWhite, keep);
    // Only lossless output can be compared exactly. Without transparency, the key pixel keeps its
    // own colour, and an opaque pixel is unchanged either way.
    if (lossless) {
        QCOMPARE(back.pixel(1, 1) == key, !keep);
        QCOMPARE(back.pixel(0, 0), original.pixel(0, 0));
    }
}

void TestEncode::webpTooLarge()
{
    // WebP stores each side in 14 bits.
    const Bitmap wide(16384, 1);
    try {
        encodeWebp(wide, {});
        QFAIL("a picture wider than WebP allows was encoded");
    } catch (const WriteError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("16383")), e.what());
    }
}

// The reasons are the system's error texts for a missing directory, a full device and a file
// larger than the size limit. The empty path is replaced by a file in a temporary directory.
void TestEncode::writeErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("sizeLimit");
    QTest::newRow("missing folder") << "/nonexistent-folder/x.png"
                                    << "No such file or directory" << false;
    QTest::newRow("full disk") << "/dev/full"
                               << "No space left on device" << false;
    // RLIMIT_FSIZE makes write() stop short, as a nearly full disk does.
    QTest::newRow("short write") << ""
                                 << "File too large" << true;
}

void TestEncode::writeErrors()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFETCH(bool, sizeLimit);
    if (path == QLatin1String("/dev/full") &&
        !std::filesystem::is_character_file(path.toStdString()))
        QSKIP("no /dev/full device here");
    QTemporaryDir dir;
    if (path.isEmpty())
        path = dir.filePath(QStringLiteral("limited"));
    const Bitmap b = makePicture(Picture::Gradient);
    const std::filesystem::path p = path.toStdString();
    rlimit old{};
    if (sizeLimit) {
        // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process unless it is ignored.
        // Once it is ignored, write() fails with "File too large" instead. The limit is 1000
        // bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The guard puts the old limit back when the slot returns, including after a QFAIL.
    const auto restore = qScopeGuard([&] {
        if (sizeLimit)
            setrlimit(RLIMIT_FSIZE, &old);
    });
    const std::function<void()> writers[] = {[&] { writeBmp(b, p); }, [&] { writePng(b, p, 6); },
                                             [&] { writeGif(b, p); }, [&] { writeJpeg(b, p, 90); },
                                             [&] {
                                                 writeWebp(b, p, {100, false, true});
                                             }};
    // Each of the five writers must throw a WriteError carrying the system's reason. Under the
    // size limit, the path must also be gone afterwards.
    for (const auto &write : writers) {
        try {
            write();
            QFAIL("a failed write was reported as success");
        } catch (const WriteError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
        }
        if (sizeLimit)
            QVERIFY2(!QFile::exists(path), "a partial file was left behind");
    }
}

void TestEncode::pngBeyondAMillionPixelsASide_data()
{
    // libpng's own default refuses more than a million pixels a side; the pixel cap allows it.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("wide") << 1'000'001 << 1;
    QTest::newRow("tall") << 1 << 1'000'001;
}

void TestEncode::pngBeyondAMillionPixelsASide()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // One side past a million pixels, with the far corner set, so a lost last pixel would show.
    Bitmap original(width, height);
    original.setPixel(width - 1, height - 1, rgb(10, 20, 30));
    const auto bytes = encodePng(original, 1);
    const Bitmap back = decodeMemory(bytes.data(), bytes.size(), Format::Png);
    QCOMPARE(back.width(), width);
    QCOMPARE(back.height(), height);
    QCOMPARE(back.pixel(width - 1, height - 1), rgb(10, 20, 30));
}

void TestEncode::writtenFileDecodes_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("bmp") << Format::Bmp;
    QTest::newRow("png") << Format::Png;
    QTest::newRow("gif") << Format::Gif;
    QTest::newRow("jpeg") << Format::Jpeg;
    QTest::newRow("webp") << Format::Webp;
}

void TestEncode::writtenFileDecodes()
{
    QFETCH(Format, format);
    QTemporaryDir dir;
    const Bitmap b = makePicture(Picture::FewColoursTransparent);
    // The array is indexed by the Format value, so its order must follow the enumerators. Each
    // name's extension then matches the format that writes it.
    const char *names[] = {"a.bmp", "a.jpg", "a.gif", "a.png", "a.webp"};
    const std::filesystem::path path =
        dir.filePath(QLatin1String(names[int(format)])).toStdString();
    switch (format) {
    case Format::Bmp:
        writeBmp(b, path);
        break;
    case Format::Jpeg:
        writeJpeg(b, path, 95);
        break;
    case Format::Gif:
        writeGif(b, path);
        break;
    case Format::Png:
        writePng(b, path, 9);
        break;
    case Format::Webp:
        writeWebp(b, path, {});
        break;
    default:
        QFAIL("not a writable format");
        break;
    }
    // The file is read back by name, so the extension chosen above decides how it is opened.
    const Bitmap back = decodeFile(path);
    QCOMPARE(back.width(), b.width());
    QCOMPARE(back.height(), b.height());
}

void TestEncode::jpegOutputFailurePasses()
{
    // The failure comes out of libjpeg's own callback: it must reach the caller as it was.
    // Noise: several pieces of output before the end.
    Bitmap b(300, 400);
    // Random colours from a linear congruential sequence, taken from three bytes of each new
    // state.
    std::uint32_t s = 1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            s = s * 1664525u + 1013904223u;
            b.setPixel(x, y, rgb(s >> 24, (s >> 16) & 0xFF, (s >> 8) & 0xFF));
        }
    int calls = 0;
    try {
        // The sink throws on its second call. The WriteError must pass out of writeRows or finish
        // unchanged, and no further output may be requested after the throw.
        JpegWriter writer(b.width(), b.height(), 100, [&calls](const std::uint8_t *, std::size_t) {
            if (++calls == 2)
                throw WriteError("No space left on device");
        });
        writer.writeRows(b.bits(), b.stride(), b.height());
        writer.finish();
        QFAIL("the failure did not arrive");
    } catch (const WriteError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No space left on device"));
    }
    // Exactly two calls show that the writer stopped at the failure instead of writing on.
    QCOMPARE(calls, 2);

    // The same from the writer that encodes on several threads, with rows still in flight.
    calls = 0;
    try {
        // The arguments are width, height, quality, the sink, empty picture information and two
        // threads.
        RestartJpegWriter restarting(
            b.width(), b.height(), 100,
            [&calls](const std::uint8_t *, std::size_t) {
                if (++calls == 2)
                    throw WriteError("No space left on device");
            },
            {}, 2);
        restarting.writeRows(b.bits(), b.stride(), b.height());
        restarting.finish();
        QFAIL("the failure did not arrive");
    } catch (const WriteError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No space left on device"));
    }
    // The threaded writer must also stop after the failing call, even with rows still being
    // encoded.
    QCOMPARE(calls, 2);
}

// What libjpeg writes on one thread with a restart marker after every row of blocks, with the
// writers' settings (quality, ISLOW, B, G, R, X in; density in dots per inch; the profile).
std::vector<std::uint8_t> libjpegWithRestarts(const Bitmap &b, int quality, const PictureInfo &info)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard error manager ends the process on a libjpeg error, so any failure here stops
    // the test run rather than returning.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer and grows it as needed; it is freed with std::free
    // once the bytes have been copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(b.width());
    cinfo.image_height = JDIMENSION(b.height());
    cinfo.input_components = 4;
    // Four bytes a pixel, read as blue, green, red and an unused byte, to match the memory layout
    // of a Pixel row.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    // One restart marker after each row of blocks (MCU row).
    cinfo.restart_in_rows = 1;
    if (info.resolution) {
        // A density unit of 1 means dots per inch.
        cinfo.density_unit = 1;
        cinfo.X_density = UINT16(info.resolution->horizontal);
        cinfo.Y_density = UINT16(info.resolution->vertical);
    }
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg only accepts the profile after jpeg_start_compress and before the first scanline.
    if (!info.profile.isEmpty())
        jpeg_write_icc_profile(&cinfo, info.profile.bytes().data(),
                               unsigned(info.profile.bytes().size()));
    for (std::int32_t y = 0; y < b.height(); ++y) {
        auto *row = reinterpret_cast<JSAMPROW>(const_cast<Pixel *>(b.row(y)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return file;
}

// Rows of blocks encoded apart on several threads and joined with restart markers must be
// byte for byte what libjpeg writes on one thread with those markers: the sizes around a row of
// blocks (16), more rows of blocks than the markers' cycle of eight, rows handed in pieces that
// cut across rows of blocks, a profile and a resolution in the header. Decoded, the file is the
// plain writer's picture.
void TestEncode::restartWriterIsLibjpegsOwn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("piece"); // rows handed in at a time
    QTest::addColumn<bool>("extras");
    QTest::newRow("one pixel") << 1 << 1 << 2 << 1 << false;
    QTest::newRow("one row of blocks less a row") << 37 << 15 << 2 << 4 << false;
    QTest::newRow("one row of blocks") << 40 << 16 << 3 << 16 << false;
    QTest::newRow("a row past one") << 33 << 17 << 2 << 5 << false;
    QTest::newRow("twenty rows of blocks, one thread") << 150 << 311 << 1 << 13 << false;
    QTest::newRow("twenty rows of blocks, three threads") << 150 << 311 << 3 << 7 << true;
    QTest::newRow("whole picture at once, profile and dpi") << 99 << 200 << 2 << 200 << true;
}

void TestEncode::restartWriterIsLibjpegsOwn()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, threads);
    QFETCH(int, piece);
    QFETCH(bool, extras);
    Bitmap b(width, height);
    std::uint32_t s = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each new state gives fresh noise; blue takes the state's top byte, so it covers
            // every value from 0 to 255.
            s = s * 1664525u + 1013904223u;
            // Noise over a gradient: long codes, and 0xFF bytes to stuff.
            b.setPixel(x, y, rgb((x * 5 + (s >> 28)) & 0xFF, (y * 3) & 0xFF, (s >> 24)));
        }
    PictureInfo info;
    if (extras) {
        // A resolution of 300 by 150, so the two density fields differ.
        info.resolution = Resolution{300, 150};
        // Display P3's primaries with a gamma of 2.2: not sRGB, so it is written.
        info.profile = detail::builtProfile(
            {0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060}, {2.2}, false);
        // Only a profile that profileToWrite keeps will reach the file, so this check makes sure
        // the profile is really written.
        QVERIFY(!detail::profileToWrite(info).isEmpty());
    }
    const int quality = 90;
    std::vector<std::uint8_t> ours;
    {
        RestartJpegWriter writer(
            width, height, quality,
            [&ours](const std::uint8_t *data, std::size_t size) {
                ours.insert(ours.end(), data, data + size);
            },
            info, threads);
        // Rows are handed in pieces of the given size, with the last piece shorter; for example,
        // 17 rows in pieces of 5 arrive as 5, 5, 5 and 2.
        for (int y = 0; y < height; y += piece)
            writer.writeRows(b.row(y), b.stride(), std::min(piece, height - y));
        writer.finish();
    }
    PictureInfo written = info;
    // The reference is built with the profile the writer actually emits, not the one passed in.
    written.profile = detail::profileToWrite(info);
    const auto theirs = libjpegWithRestarts(b, quality, written);
    // The size is compared first so that a mismatch reports the two lengths, before the full byte
    // comparison.
    QCOMPARE(ours.size(), theirs.size());
    QVERIFY(ours == theirs);

    std::vector<std::uint8_t> plain;
    JpegWriter writer(width, height, quality, [&plain](const std::uint8_t *data, std::size_t n) {
        plain.insert(plain.end(), data, data + n);
    });
    writer.writeRows(b.bits(), b.stride(), height);
    writer.finish();
    // Both files must decode to identical pixel memory, so the restart markers leave the picture
    // unchanged.
    const Bitmap fromOurs = decodeMemory(ours.data(), ours.size(), Format::Jpeg);
    const Bitmap fromPlain = decodeMemory(plain.data(), plain.size(), Format::Jpeg);
    QCOMPARE(fromOurs.width(), width);
    QVERIFY(std::memcmp(fromOurs.bits(), fromPlain.bits(),
                        std::size_t(width) * std::size_t(height) * sizeof(Pixel)) == 0);
}

// Builds a main() that runs TestEncode without creating a QApplication. The moc include supplies
// the meta-object for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestEncode)
#include "tst_encode.moc"
