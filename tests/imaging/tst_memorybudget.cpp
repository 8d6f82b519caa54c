// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QFile>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zlib.h>

#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "testsupport.h"

using namespace imaging;

namespace {

// Every picture here declares 16000 x 16000 pixels (1 GB as a bitmap) in a few hundred bytes.
constexpr std::uint32_t kSide = 16000;

// Writes the low byte first; at + 1 must lie inside data.
void putLittle16(QByteArray &data, qsizetype at, std::uint32_t value)
{
    data[at] = char(value & 0xFF);
    data[at + 1] = char((value >> 8) & 0xFF);
}

void putLittle32(QByteArray &data, qsizetype at, std::uint32_t value)
{
    putLittle16(data, at, value & 0xFFFF);
    putLittle16(data, at + 2, value >> 16);
}

// Writes the high byte first, as PNG, JPEG and HEIF store sizes.
void putBig16(QByteArray &data, qsizetype at, std::uint32_t value)
{
    data[at] = char((value >> 8) & 0xFF);
    data[at + 1] = char(value & 0xFF);
}

void putBig32(QByteArray &data, qsizetype at, std::uint32_t value)
{
    putBig16(data, at, value >> 16);
    putBig16(data, at + 2, value & 0xFFFF);
}

QByteArray bytesOf(const std::vector<std::uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

// A 16 x 16 gradient, small enough that every fixture built from it stays a few hundred bytes.
Bitmap smallPicture()
{
    Bitmap b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.setPixel(x, y, rgb(std::uint32_t(x * 16), std::uint32_t(y * 16), 128));
    return b;
}

QByteArray hugeBmp()
{
    QByteArray data = bytesOf(encodeBmp(smallPicture()));
    // In a BMP the 14-byte file header and the 4-byte info-header size precede the width at 18 and
    // the height at 22.
    putLittle32(data, 18, kSide);
    putLittle32(data, 22, kSide);
    return data;
}

QByteArray hugePng()
{
    QByteArray data = bytesOf(encodePng(smallPicture(), 6));
    // After the 8-byte signature, the IHDR length sits at 8 and its type at 12, so the width is at
    // 16 and the height at 20.
    putBig32(data, 16, kSide);
    putBig32(data, 20, kSide);
    // The CRC covers the 4-byte type and the 13 IHDR data bytes, 17 bytes from offset 12, and is
    // stored at 29, so a reader that checks it still reaches the size.
    const auto crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData() + 12), 17);
    putBig32(data, 29, std::uint32_t(crc));
    return data;
}

QByteArray hugeGif()
{
    QByteArray data = bytesOf(encodeGif(smallPicture(), false));
    putLittle16(data, 6, kSide);
    putLittle16(data, 8, kSide);
    qsizetype at = 13;
    // A global colour table holds 3 * 2^(n + 1) bytes for n in the low three flag bits: n = 7
    // skips 768 bytes.
    if (data[10] & 0x80)
        at += 3 * (qsizetype(2) << (data[10] & 7));
    // Each extension is '!' and a label, then sub-blocks led by their length byte, ended by a zero
    // byte that the ++at steps over.
    while (at < data.size() && data[at] == '!') { // extensions: label, then sub-blocks
        at += 2;
        while (at < data.size() && data[at] != 0)
            at += 1 + qsizetype(std::uint8_t(data[at]));
        ++at;
    }
    // An empty result makes hugeDeclaredSize skip the row.
    if (at + 9 > data.size() || data[at] != ',')
        return {};
    // The image descriptor has the ',' separator, then 2-byte left and top, so its width is at +5
    // and height at +7.
    putLittle16(data, at + 5, kSide);
    putLittle16(data, at + 7, kSide);
    return data;
}

QByteArray hugeJpeg()
{
    QByteArray data = bytesOf(encodeJpeg(smallPicture(), 90));
    const qsizetype sof = data.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    // SOF0 holds marker (2), length (2) and precision (1) before height at +5 and width at +7;
    // both get kSide, so their order does not matter.
    putBig16(data, sof + 5, kSide);
    putBig16(data, sof + 7, kSide);
    return data;
}

QByteArray hugeWebp()
{
    QByteArray data = bytesOf(encodeWebp(smallPicture(), {90, false, false}));
    // Only the lossy "VP8 " chunk at 12 has the frame layout patched below; any other chunk yields
    // an empty result and a skipped row.
    if (data.mid(12, 4) != "VP8 ")
        return {};
    // 16000 is below 2^14 = 16384, so it fits the 14 size bits and leaves the two scale bits zero.
    putLittle16(data, 26, kSide); // 14 bits of size, 2 of scale
    putLittle16(data, 28, kSide);
    return data;
}

// An 8-bit grey TIFF by hand: header, one IFD, and one strip far shorter than declared.
QByteArray hugeTiff()
{
    QByteArray data("II*\0\x08\0\0\0", 8);
    struct Entry
    {
        std::uint16_t tag, type;
        std::uint32_t value;
    };
    // Tag 273 holds 0 here and gets the real strip offset in the loop; tag 279 declares 16000 *
    // 16000 = 256,000,000 bytes, which fits 32 bits.
    const Entry entries[] = {{256, 4, kSide}, {257, 4, kSide}, {258, 3, 8},
                             {259, 3, 1},     {262, 3, 1},     {273, 4, 0},
                             {277, 3, 1},     {278, 4, kSide}, {279, 4, kSide * kSide}};
    const qsizetype count = qsizetype(std::size(entries));
    // 8 + 2 + 9 * 12 + 4 = 122, the byte right after the directory and its next-IFD offset of
    // zero.
    const auto stripAt = std::uint32_t(8 + 2 + count * 12 + 4);
    QByteArray ifd(2 + count * 12 + 4, '\0');
    putLittle16(ifd, 0, std::uint16_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = 2 + i * 12;
        putLittle16(ifd, at, entries[i].tag);
        putLittle16(ifd, at + 2, entries[i].type);
        putLittle32(ifd, at + 4, 1);
        const std::uint32_t value = entries[i].tag == 273 ? stripAt : entries[i].value;
        // SHORT values go in the first two bytes of the value field; the field was zero-filled, so
        // the rest stays zero.
        if (entries[i].type == 3)
            putLittle16(ifd, at + 8, value);
        else
            putLittle32(ifd, at + 8, value);
    }
    // Only 64 strip bytes follow, against the 256,000,000 declared.
    return data + ifd + QByteArray(64, '\x80');
}

// A real HEIF or AVIF file with the size in every image-extent box ('ispe') made huge.
QByteArray hugeHeif(const QString &name)
{
    QFile file(testsupport::testImagesDir() + u'/' + name);
    // An empty result makes hugeDeclaredSize skip the row.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.readAll();
    qsizetype at = 0;
    int found = 0;
    // After the 'ispe' type come 4 bytes of version and flags, then width at +8 and height at +12;
    // a match too near the end to hold both stops the search.
    while ((at = data.indexOf("ispe", at)) >= 0 && at + 16 <= data.size()) {
        putBig32(data, at + 8, kSide);
        putBig32(data, at + 12, kSide);
        at += 16;
        ++found;
    }
    return found > 0 ? data : QByteArray();
}

// The outcome of decoding in a child process whose address space is limited to what it has
// mapped plus `headroom` bytes: "picture", or the kind of error and its text.
QByteArray decodeUnderLimit(const QByteArray &data, Format format, std::uint64_t headroom)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    // Flushes stdio buffers so the child does not write out a second copy of pending output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::uint64_t mapped = 0;
        // The first field of statm is the total mapped size in pages, so the limit is relative to
        // what the process already uses.
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
            unsigned long long pages = 0;
            if (std::fscanf(statm, "%llu", &pages) == 1)
                mapped = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
            std::fclose(statm);
        }
        const rlimit limit{mapped + headroom, mapped + headroom};
        // With RLIMIT_AS set, any mapping that would pass the limit fails, so allocating a full
        // 16000 x 16000 bitmap cannot succeed in the child.
        setrlimit(RLIMIT_AS, &limit);
        std::string outcome;
        // The specific handlers come first so each kind gets its own prefix; an exception outside
        // std::exception would terminate the child, reported as "the child died".
        try {
            const Bitmap b = decodeMemory(data.constData(), std::size_t(data.size()), format);
            outcome = "picture";
        } catch (const MemoryShortError &e) {
            outcome = std::string("memory: ") + e.what();
        } catch (const AllocationError &e) {
            outcome = std::string("allocation: ") + e.what();
        } catch (const std::exception &e) {
            outcome = std::string("other: ") + e.what();
        }
        [[maybe_unused]] const auto written = write(channel[1], outcome.data(), outcome.size());
        // _exit leaves without running exit handlers and destructors in the forked copy.
        _exit(0);
    }
    // The parent must close its write end, or read would never see end of file.
    close(channel[1]);
    QByteArray outcome;
    char buffer[512];
    ssize_t got = 0;
    // Reads until end of file (0) or an error (-1); the child's text may exceed one buffer.
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        outcome.append(buffer, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "the child died";
    return outcome;
}

} // namespace

class TestMemoryBudget : public QObject
{
    Q_OBJECT

private slots:
    void hugeDeclaredSize_data();
    void hugeDeclaredSize();
    void smallPictureUnderLimit();
};

void TestMemoryBudget::hugeDeclaredSize_data()
{
    QTest::addColumn<QByteArray>("data");
    // The format travels as an int and is cast back to Format in hugeDeclaredSize.
    QTest::addColumn<int>("format");

    QTest::newRow("BMP header") << hugeBmp() << int(Format::Bmp);
    QTest::newRow("PNG IHDR") << hugePng() << int(Format::Png);
    QTest::newRow("GIF screen and frame") << hugeGif() << int(Format::Gif);
    QTest::newRow("JPEG SOF0") << hugeJpeg() << int(Format::Jpeg);
    QTest::newRow("WebP VP8 frame") << hugeWebp() << int(Format::Webp);
    QTest::newRow("TIFF tags, short strip") << hugeTiff() << int(Format::Tiff);
    QTest::newRow("HEIF ispe") << hugeHeif(QStringLiteral("heif/hopper.heif")) << int(Format::Heif);
    QTest::newRow("AVIF ispe") << hugeHeif(QStringLiteral("avif/hopper.avif")) << int(Format::Avif);
    QTest::newRow("AVIF grid") << hugeHeif(QStringLiteral("avif/sofa_grid1x5_420.avif"))
                               << int(Format::Avif);
}

// Under a limit of 600 MB more address space, a few bytes declaring a 1 GB picture are
// refused before the codec runs, with the size and the need named, not as a damaged file.
void TestMemoryBudget::hugeDeclaredSize()
{
    QFETCH(QByteArray, data);
    QFETCH(int, format);
    if (data.isEmpty())
        QSKIP("the fixture's source picture is missing (shared test images)");
    // The fixture must stay small, so only its declared size can ask for the memory.
    QVERIFY(data.size() < 64 * 1024);

    // 600 << 20 is 629,145,600 bytes, below the roughly 1 GB the declared picture would need as a
    // bitmap.
    const QByteArray outcome = decodeUnderLimit(data, Format(format), 600ull << 20);
    // Only the "memory: " prefix passes; an allocation failure or a decoding error fails the row.
    QVERIFY2(outcome.startsWith("memory: "), outcome.constData());
    QVERIFY2(outcome.contains("16000 x 16000 pixels"), outcome.constData());
}

// The same limit leaves a picture of its true size alone: the check refuses by size only.
void TestMemoryBudget::smallPictureUnderLimit()
{
    const QByteArray small = bytesOf(encodePng(smallPicture(), 6));
    // A picture of its true size decodes normally under the same headroom.
    QCOMPARE(decodeUnderLimit(small, Format::Png, 600ull << 20), QByteArray("picture"));
}

QTEST_APPLESS_MAIN(TestMemoryBudget)
#include "tst_memorybudget.moc"
