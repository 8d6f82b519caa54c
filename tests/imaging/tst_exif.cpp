// SPDX-License-Identifier: MIT
#include <QTest>

#include <climits>
#include <cstdlib>

#include "imaging/decode.h"
#include "imaging/encode.h"

using namespace imaging;

namespace {

// A JPEG of 3 x 2 flat 16-pixel blocks "ABC/DEF" with an APP1 Exif segment spliced in.
std::vector<std::uint8_t> jpegWithExif(const QByteArray &tiff)
{
    // Index is block row * 3 + block column, so the letters A to F in a layout name these colours
    // in order, and blockLayout keeps an identical table to map them back.
    static const Pixel colours[6] = {rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(0, 0, 255),
                                     rgb(255, 255, 0), rgb(0, 255, 255), rgb(255, 0, 255)};
    // 48 x 32 pixels make 3 columns by 2 rows of 16-pixel blocks, the "ABC/DEF" layout.
    Bitmap b(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            b.setPixel(x, y, colours[(y / 16) * 3 + x / 16]);
    // Quality 100 keeps each flat block close to its colour, so the nearest-colour match in
    // blockLayout recovers the letter.
    auto jpeg = encodeJpeg(b, 100);
    QByteArray app1("\xFF\xE1", 2);
    // The APP1 length counts its own two length bytes, the six "Exif\0\0" bytes and the TIFF: the
    // 26-byte TIFF from tiffWithOrientation gives 34, written as 0x00 0x22.
    const int length = 2 + 6 + int(tiff.size());
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += QByteArray("Exif\0\0", 6) + tiff;
    // Offset 2 puts the segment straight after the JPEG start-of-image marker, ahead of everything
    // the encoder wrote.
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

// Reads each 16-pixel block by the nearest of the six colours, rows joined by '/', so a 32 x 48
// result of a rotation reads as three rows of two letters.
QString blockLayout(const Bitmap &b)
{
    static const Pixel colours[6] = {rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(0, 0, 255),
                                     rgb(255, 255, 0), rgb(0, 255, 255), rgb(255, 0, 255)};
    QString out;
    for (int by = 0; by < b.height() / 16; ++by) {
        if (by)
            out += QLatin1Char('/');
        for (int bx = 0; bx < b.width() / 16; ++bx) {
            // The block centre lies 8 pixels from every edge, away from where neighbouring blocks
            // meet after compression.
            const Pixel p = b.pixel(bx * 16 + 8, by * 16 + 8);
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < 6; ++i) {
                int d = 0;
                // Shifts 0, 8 and 16 sum the absolute differences of the three low 8-bit channels;
                // any higher bits of Pixel are not compared.
                for (int s = 0; s < 24; s += 8)
                    d += std::abs(int((p >> s) & 0xFF) - int((colours[i] >> s) & 0xFF));
                // Strict comparison keeps the first colour on a tie.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            out += QLatin1Char(char('A' + best));
        }
    }
    return out;
}

// The result is 26 bytes: 8 of header, a 2-byte entry count, one 12-byte entry and a 4-byte
// next-IFD offset.
QByteArray tiffWithOrientation(int orientation, bool bigEndian)
{
    // Header, IFD0 at 8 with one SHORT entry 0x0112, no next IFD.
    QByteArray t;
    const auto u16 = [&](int v) {
        if (bigEndian) {
            t += char(v >> 8);
            t += char(v & 0xFF);
        } else {
            t += char(v & 0xFF);
            t += char(v >> 8);
        }
    };
    // Each half goes through u16, so the byte order inside the halves also follows bigEndian.
    const auto u32 = [&](int v) {
        if (bigEndian) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    };
    // "MM" marks big-endian and "II" little-endian; 42 and the IFD0 offset 8 follow in that byte
    // order.
    t += bigEndian ? "MM" : "II";
    u16(42);
    u32(8);
    u16(1);
    u16(0x0112);
    // Type 3 is SHORT; with a count of 1 the value sits in the first two bytes of the four-byte
    // value field, padded by the u16(0) after it.
    u16(3);
    u32(1);
    u16(orientation);
    u16(0);
    u32(0);
    return t;
}

} // namespace

// JPEG EXIF orientation: the decoded picture is upright and readInfo gives its size.
class TestExif : public QObject
{
    Q_OBJECT

private slots:
    void exifOrientation_data();
    void exifOrientation();
};

void TestExif::exifOrientation_data()
{
    QTest::addColumn<QByteArray>("tiff");
    QTest::addColumn<QString>("layout");
    // Orientations 5 to 8 swap the axes, so their layouts have three rows of two blocks; for 6 the
    // top row "DA" is the left column read bottom to top, a quarter turn clockwise.
    QTest::newRow("1 normal") << tiffWithOrientation(1, false) << "ABC/DEF";
    QTest::newRow("2 mirrored") << tiffWithOrientation(2, false) << "CBA/FED";
    QTest::newRow("3 upside down") << tiffWithOrientation(3, false) << "FED/CBA";
    QTest::newRow("4 flipped") << tiffWithOrientation(4, false) << "DEF/ABC";
    QTest::newRow("5 transposed") << tiffWithOrientation(5, false) << "AD/BE/CF";
    QTest::newRow("6 phone portrait") << tiffWithOrientation(6, false) << "DA/EB/FC";
    QTest::newRow("7 transversed") << tiffWithOrientation(7, false) << "FC/EB/DA";
    QTest::newRow("8 turned left") << tiffWithOrientation(8, false) << "CF/BE/AD";
    QTest::newRow("6 big-endian") << tiffWithOrientation(6, true) << "DA/EB/FC";
    // A value outside 1 to 8 is expected to leave the picture as stored.
    QTest::newRow("9 out of range") << tiffWithOrientation(9, false) << "ABC/DEF";
    QByteArray badOffset = tiffWithOrientation(6, false);
    // Byte 4 is the low byte of the little-endian IFD0 offset, making it 0xF0 = 240, far past the
    // 26 bytes.
    badOffset[4] = char(0xF0); // IFD0 beyond the segment
    QTest::newRow("IFD offset past the end") << badOffset << "ABC/DEF";
    // Fourteen bytes keep the header, the entry count, the tag and the type, and cut off the count
    // and value.
    QTest::newRow("cut inside the entry") << tiffWithOrientation(6, false).left(14) << "ABC/DEF";
}

void TestExif::exifOrientation()
{
    QFETCH(QByteArray, tiff);
    QFETCH(QString, layout);
    const auto jpeg = jpegWithExif(tiff);
    const Bitmap b = decodeMemory(jpeg.data(), jpeg.size(), Format::Jpeg);
    QCOMPARE(blockLayout(b), layout);
    const ImageInfo info = readInfoMemory(jpeg.data(), jpeg.size(), Format::Jpeg);
    // Comparing with the decoded size checks that readInfo reports the turned size, e.g. 32 x 48
    // for orientation 6.
    QCOMPARE(info.width, b.width());
    QCOMPARE(info.height, b.height());
}

QTEST_APPLESS_MAIN(TestExif)
#include "tst_exif.moc"
