// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "imaging/codecs_p.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/formats.h"
#include "testsupport.h"

using namespace imaging;

namespace {

bool runTool(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// heif-convert writes every top-level image, numbered from 1 in heif-info's order, when there
// is more than one; the primary one is marked there.
QString heifPrimaryOutput(const QString &path, const QString &dir)
{
    const QString single = dir + QStringLiteral("/ref.png");
    if (QFileInfo::exists(single))
        return single;
    QByteArray info;
    if (!runTool(QStringLiteral("heif-info"), {path}, &info))
        return {};
    int index = 0;
    for (const QByteArray &line : info.split('\n')) {
        if (!line.startsWith("image: "))
            continue;
        ++index;
        if (line.contains("primary"))
            return dir + QStringLiteral("/ref-%1.png").arg(index);
    }
    return {};
}

// The picture as the format's own command-line decoder gives it, read back through our PNG
// reader (dwebp, heif-convert) or our reading of tiff2rgba's plain RGBA strips, so that alpha
// is blended by the same rule on both sides. Null when a tool is missing or refuses the file.
// tolerance: how far apart the pixels may be, for the reasons given where it is set.
Bitmap stockDecode(const QString &path, const QString &format, const QString &dir, int *tolerance)
{
    *tolerance = 0;
    QString output;
    if (format == QLatin1String("webp")) {
        output = dir + QStringLiteral("/ref.png");
        // dwebp refuses animations: its first frame, taken out by webpmux, covers the canvas
        // in the shared files.
        if (!runTool(QStringLiteral("dwebp"), {path, QStringLiteral("-o"), output})) {
            const QString frame = dir + QStringLiteral("/frame.webp");
            if (!runTool(QStringLiteral("webpmux"),
                         {QStringLiteral("-get"), QStringLiteral("frame"), QStringLiteral("1"),
                          path, QStringLiteral("-o"), frame}) ||
                !runTool(QStringLiteral("dwebp"), {frame, QStringLiteral("-o"), output}))
                return {};
        }
    } else if (format == QLatin1String("tiff")) {
        output = dir + QStringLiteral("/ref.tif");
        if (!runTool(QStringLiteral("tiff2rgba"),
                     {QStringLiteral("-c"), QStringLiteral("none"), path, output}))
            return {};
    } else if (runTool(QStringLiteral("heif-convert"), {path, dir + QStringLiteral("/ref.png")})) {
        output = heifPrimaryOutput(path, dir);
    } else {
        // heif-convert refuses AVIF sequences by their brand; ImageMagick reads their first
        // frame through the same libheif but converts YUV to RGB with its own rounding.
        *tolerance = 1;
        const QByteArray samples = testsupport::referenceRgb(path, false, false);
        const ImageInfo info = readInfo(path.toStdString());
        if (samples.size() != qsizetype(info.width) * info.height * 3)
            return {};
        Bitmap reference(info.width, info.height);
        const auto *p = reinterpret_cast<const std::uint8_t *>(samples.constData());
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x, p += 3)
                reference.setPixel(x, y, rgb(p[0], p[1], p[2]));
        return reference;
    }
    if (output.isEmpty() || !QFileInfo::exists(output))
        return {};
    if (output.endsWith(QLatin1String(".png"))) {
        QFile png(output);
        const QByteArray header = png.open(QIODevice::ReadOnly) ? png.read(25) : QByteArray();
        // Samples deeper than 8 bits are rounded to 8 by libheif here and by libpng from
        // heif-convert's 16-bit PNG there: one step apart in colour and in alpha, two after
        // blending.
        if (header.size() == 25 && header.at(24) == 16) // IHDR bit depth
            *tolerance = 2;
    }
    Bitmap reference = decodeFile(output.toStdString());
    // dwebp ignores the EXIF orientation that we apply.
    const QString exif = dir + QStringLiteral("/exif.bin");
    if (format == QLatin1String("webp") &&
        runTool(QStringLiteral("webpmux"), {QStringLiteral("-get"), QStringLiteral("exif"), path,
                                            QStringLiteral("-o"), exif})) {
        QFile file(exif);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const int orientation =
                detail::tiffOrientation(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                        std::size_t(bytes.size()));
            if (orientation != 1)
                reference = detail::applyOrientation(reference, orientation);
        }
    }
    return reference;
}

QString toolFor(const QString &format)
{
    if (format == QLatin1String("webp"))
        return QStringLiteral("dwebp");
    if (format == QLatin1String("tiff"))
        return QStringLiteral("tiff2rgba");
    return QStringLiteral("heif-convert");
}

// A little-endian TIFF whose first page declares width x height 8-bit grey pixels in one
// strip of a few bytes.
QByteArray forgedTiff(quint32 width, quint32 height)
{
    QByteArray t("II*\0\x08\0\0\0", 8);
    const auto u16 = [&t](quint16 v) {
        t += char(v & 0xFF);
        t += char(v >> 8);
    };
    const auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag);
        u16(type);
        u32(1);
        u32(value);
    };
    u16(8);
    entry(256, 4, width);
    entry(257, 4, height);
    entry(258, 3, 8);                  // bits per sample
    entry(259, 3, 1);                  // no compression
    entry(262, 3, 1);                  // black is zero
    entry(273, 4, 8 + 2 + 8 * 12 + 4); // strip offset: right after the directory
    entry(278, 4, height);
    entry(279, 4, 4); // strip byte count
    u32(0);
    t += QByteArray(4, '\x80');
    return t;
}

// A WebP extended header declaring a canvas of width x height, followed by a tiny lossless
// frame that cannot fill it.
QByteArray forgedWebp(quint32 width, quint32 height)
{
    QByteArray chunk("VP8X\x0A\0\0\0", 8);
    chunk += QByteArray(4, '\0');
    for (const quint32 side : {width - 1, height - 1}) {
        chunk += char(side & 0xFF);
        chunk += char((side >> 8) & 0xFF);
        chunk += char((side >> 16) & 0xFF);
    }
    QByteArray riff("RIFF", 4);
    const quint32 size = quint32(4 + chunk.size());
    riff += char(size & 0xFF);
    riff += char((size >> 8) & 0xFF);
    riff += char((size >> 16) & 0xFF);
    riff += char(size >> 24);
    return riff + "WEBP" + chunk;
}

} // namespace

Q_DECLARE_METATYPE(imaging::Format)

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void matchesStockDecoder_data();
    void matchesStockDecoder();
    void pixelCap_data();
    void pixelCap();
    void forgedSizes_data();
    void forgedSizes();
    void tableIsConsistent();
};

void TestFormats::matchesStockDecoder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    const auto rows = testsupport::readManifest();
    if (rows.isEmpty())
        QTest::newRow("no shared test images") << QString() << QString();
    static const QStringList modern{QStringLiteral("webp"), QStringLiteral("tiff"),
                                    QStringLiteral("heif"), QStringLiteral("avif")};
    for (const auto &row : rows) {
        if (row.expected == QLatin1String("valid") && modern.contains(row.format))
            QTest::newRow(qPrintable(row.path)) << row.path << row.format;
    }
}

void TestFormats::matchesStockDecoder()
{
    QFETCH(QString, path);
    QFETCH(QString, format);
    if (path.isEmpty())
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    if (QStandardPaths::findExecutable(toolFor(format)).isEmpty())
        QSKIP(qPrintable(toolFor(format) + QStringLiteral(" is not installed")));
    const QString full = testsupport::testImagesDir() + QLatin1Char('/') + path;
    QTemporaryDir dir;
    int tolerance = 0;
    const Bitmap reference = stockDecode(full, format, dir.path(), &tolerance);
    QVERIFY2(!reference.isNull(), "the stock decoder failed");
    Bitmap b;
    try {
        b = decodeFile(full.toStdString());
    } catch (const Error &e) {
        QFAIL(e.what());
    }
    QCOMPARE(b.width(), reference.width());
    QCOMPARE(b.height(), reference.height());
    int worst = 0;
    QString where;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Pixel p = b.pixel(x, y);
            const Pixel r = reference.pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(int((p >> shift) & 0xFF) - int((r >> shift) & 0xFF));
                if (d > worst) {
                    worst = d;
                    where = QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
        }
    }
    // Same library on both sides, same blending: the pixels are equal but where said above.
    QVERIFY2(worst <= tolerance,
             qPrintable(QStringLiteral("off by %1 at %2").arg(worst).arg(where)));
}

void TestFormats::pixelCap_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("webp lossy") << "webp/yellow_rose.lossy-with-alpha.webp";
    QTest::newRow("webp animated canvas") << "webp/anim.webp";
    QTest::newRow("tiff tiled") << "tiff/video-001-tile-64x64.tiff";
    QTest::newRow("heif grid") << "heif/arrow.heic";
    QTest::newRow("avif") << "avif/kodim23_yuv420_8bpc.avif";
}

void TestFormats::pixelCap()
{
    QFETCH(QString, path);
    const QString full = testsupport::testImagesDir() + QLatin1Char('/') + path;
    if (!QFileInfo::exists(full))
        QSKIP("shared test images not found at " QUILTORA_TESTIMAGES_DIR);
    const ImageInfo info = readInfo(full.toStdString());
    DecodeOptions options;
    options.maxPixels = std::uint64_t(info.width) * std::uint64_t(info.height) - 1;
    try {
        decodeFile(full.toStdString(), options);
        QFAIL("a picture above the pixel cap was decoded");
    } catch (const DecodeError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("too large")), e.what());
    }
    options.maxPixels += 1;
    QCOMPARE(decodeFile(full.toStdString(), options).width(), info.width);
}

void TestFormats::forgedSizes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tiff 100000 x 100000 in a few bytes")
        << forgedTiff(100000, 100000) << Format::Tiff << "too large";
    QTest::newRow("tiff zero width") << forgedTiff(0, 10) << Format::Tiff << "TIFF";
    QTest::newRow("webp canvas 16M x 16M without a frame")
        << forgedWebp(1u << 24, 1u << 24) << Format::Webp << "WebP";
    QTest::newRow("webp cut after its signature")
        << QByteArray("RIFF\x04\0\0\0WEBP", 12) << Format::Webp << "WebP";
    QTest::newRow("heif ftyp only") << QByteArray("\0\0\0\x18"
                                                  "ftypheic\0\0\0\0mif1heic",
                                                  24)
                                    << Format::Heif << "HEIF";
    QTest::newRow("avif ftyp only") << QByteArray("\0\0\0\x18"
                                                  "ftypavif\0\0\0\0mif1avif",
                                                  24)
                                    << Format::Avif << "AVIF";
}

void TestFormats::forgedSizes()
{
    QFETCH(QByteArray, data);
    QFETCH(Format, format);
    QFETCH(QString, reason);
    for (const bool infoOnly : {true, false}) {
        try {
            if (infoOnly)
                readInfoMemory(data.constData(), std::size_t(data.size()), format);
            else
                decodeMemory(data.constData(), std::size_t(data.size()), format);
            QFAIL("a forged file was accepted");
        } catch (const DecodeError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
        }
    }
}

void TestFormats::tableIsConsistent()
{
    // An extension or MIME type in two rows would make the open dialog and the sniffer
    // disagree about which reader gets a file.
    QSet<QString> extensions;
    QSet<QString> mimeTypes;
    QSet<int> formats;
    for (const auto &entry : formatTable()) {
        QVERIFY(!formats.contains(int(entry.format)));
        formats.insert(int(entry.format));
        QVERIFY(!entry.extensions.empty());
        for (const auto ext : entry.extensions) {
            const QString e = QString::fromLatin1(ext.data(), qsizetype(ext.size()));
            QVERIFY2(!extensions.contains(e), qPrintable(e));
            extensions.insert(e);
            QCOMPARE(formatFromPath(("a." + std::string(ext)).c_str()), entry.format);
        }
        for (const auto mime : entry.mimeTypes) {
            const QString m = QString::fromLatin1(mime.data(), qsizetype(mime.size()));
            QVERIFY2(!mimeTypes.contains(m), qPrintable(m));
            mimeTypes.insert(m);
        }
    }
    QCOMPARE(formats.size(), int(Format::Avif) + 1);
}

QTEST_APPLESS_MAIN(TestFormats)
#include "tst_formats.moc"
