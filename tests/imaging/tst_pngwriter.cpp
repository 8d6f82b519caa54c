// SPDX-License-Identifier: MIT
#include <QTest>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/pngwriter.h"

using namespace imaging;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Smooth areas, edges and noise, so that every one of the five filters wins on some rows.
Bitmap varied(int width, int height, std::uint32_t seed)
{
    Bitmap b(width, height);
    // The state of a xorshift generator. A zero state would stay zero forever, and the +1 makes
    // seed 0 start from 1.
    std::uint32_t s = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One 32-bit xorshift step per pixel, with shifts of 13, 17 and 5.
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // Rows come in bands of 7: every third band gets 6 bits of noise and the others get 2,
            // so smooth rows and noisy rows alternate.
            const std::uint32_t noise = (y / 7) % 3 == 0 ? s & 0x3F : s & 0x3;
            b.setPixel(x, y,
                       rgb((x * 3 + y + noise) & 0xFF, (y * 2 + (x / 16) * 40) & 0xFF,
                           ((x ^ y) + noise * 2) & 0xFF));
        }
    }
    return b;
}

// What the writer puts into the file, through the interface the programs use.
Bytes writeStreamed(const Bitmap &b, int level, int threads, int rowsPerCall,
                    PngWriter::Effort effort = PngWriter::Effort::Balanced)
{
    Bytes out;
    // The callback appends output in the order it arrives, so the result is the file exactly as a
    // streaming sink would receive it.
    PngWriter writer(
        b.width(), b.height(), level, b.transparentColour(),
        [&out](const std::uint8_t *data, std::size_t size) {
            out.insert(out.end(), data, data + size);
        },
        threads, {}, effort);
    // The last call takes whatever is left: 10 rows at 7 per call go in as 7, then 3.
    for (int y = 0; y < b.height(); y += rowsPerCall)
        writer.writeRows(b.row(y), b.stride(), std::min(rowsPerCall, b.height() - y));
    writer.finish();
    return out;
}

// A read position over a byte vector, handed to libpng as its I/O pointer.
struct Cursor
{
    const Bytes *bytes;
    std::size_t at = 0;
};

extern "C" void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto *c = static_cast<Cursor *>(png_get_io_ptr(png));
    // Comparing the remaining bytes avoids adding length to the position. png_error jumps back to
    // the setjmp in readWithLibpng.
    if (c->bytes->size() - c->at < length)
        png_error(png, "truncated");
    std::memcpy(out, c->bytes->data() + c->at, length);
    c->at += length;
}

extern "C" void collectBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<Bytes *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Bytes go straight into the vector, so there is nothing to flush.
extern "C" void noFlush(png_structp) {}

// libpng's own reading of the file: its samples, untransformed, and its tRNS colour.
struct LibpngPicture
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = -1;
    int depth = 0;
    bool keyed = false;
    png_color_16 key{};
    // Rows exactly as libpng returns them with no transforms, each of rowbytes length: palette
    // indices, packed 4-bit samples and 16-bit samples stay as stored.
    Bytes samples;
};

bool readWithLibpng(const Bytes &file, LibpngPicture *picture)
{
    Cursor cursor{&file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any libpng error, including a truncated file reported by readBytes, lands here and makes the
    // read return false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, readBytes);
    png_read_info(png, info);
    picture->width = png_get_image_width(png, info);
    picture->height = png_get_image_height(png, info);
    picture->colourType = png_get_color_type(png, info);
    picture->depth = png_get_bit_depth(png, info);
    png_color_16p key = nullptr;
    // Records the tRNS colour key when the file has one.
    if (png_get_tRNS(png, info, nullptr, nullptr, &key) && key) {
        picture->keyed = true;
        picture->key = *key;
    }
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    picture->samples.resize(rowBytes * picture->height);
    // Rows are read one at a time straight into place; the files read here are not interlaced.
    for (png_uint_32 y = 0; y < picture->height; ++y)
        png_read_row(png, picture->samples.data() + rowBytes * y, nullptr);
    // Passing a null info pointer stores nothing from the chunks after the image data.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The program's former writer: libpng with its defaults, every filter tried on every row.
bool writeWithLibpng(const Bitmap &b, int level, Bytes *out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, collectBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(b.width()), png_uint_32(b.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    // png_set_bgr and png_set_filler make libpng take each four-byte Bitmap pixel as blue, green,
    // red and a filler byte, and write plain RGB.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < b.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(b.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes a test input of any colour type with libpng: rows of samples as given.
bool writeInput(int width, int height, int colourType, int depth, const Bytes &samples,
                const std::vector<png_color> &palette, const Bytes &paletteAlpha,
                const png_color_16 *key, Bytes *out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, collectBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // A palette image passes its alpha table and other kinds pass a key colour; png_set_tRNS takes
    // either one with the other left null.
    if (!paletteAlpha.empty() || key)
        png_set_tRNS(png, info, paletteAlpha.empty() ? nullptr : paletteAlpha.data(),
                     int(paletteAlpha.size()), key);
    png_write_info(png, info);
    // The row length is derived from the sample count, so samples must hold exactly height equal
    // rows.
    const std::size_t rowBytes = samples.size() / std::size_t(height);
    for (int y = 0; y < height; ++y)
        png_write_row(png, samples.data() + rowBytes * std::size_t(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The zlib stream of the IDAT chunks, inflated: filter type bytes and filtered rows.
// Empty when the stream is damaged or its checksum is wrong.
Bytes inflatedImageData(const Bytes &file)
{
    Bytes stream;
    // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the step of length + 12.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = (std::size_t(file[at]) << 24) | (file[at + 1] << 16) |
                                   (file[at + 2] << 8) | file[at + 3];
        if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0)
            stream.insert(stream.end(), file.begin() + std::ptrdiff_t(at + 8),
                          file.begin() + std::ptrdiff_t(at + 8 + length));
        at += length + 12;
    }
    // The buffer starts at 64 KiB and doubles whenever inflate fills it.
    Bytes out(1 << 16);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = stream.data();
    z.avail_in = uInt(stream.size());
    std::size_t used = 0;
    int status = Z_OK;
    // Z_OK means there is more to do. Z_STREAM_END ends the loop, and so does any error, such as
    // Z_BUF_ERROR on a stream cut short.
    while (status == Z_OK) {
        if (used == out.size())
            out.resize(out.size() * 2);
        z.next_out = out.data() + used;
        z.avail_out = uInt(out.size() - used);
        status = inflate(&z, Z_NO_FLUSH);
        used = out.size() - z.avail_out;
    }
    inflateEnd(&z);
    // A stream that never reached its end, or any bytes left after its end, gives an empty result.
    if (status != Z_STREAM_END || z.avail_in != 0)
        return {};
    out.resize(used);
    return out;
}

void compareWithPixels(const LibpngPicture &decoded, const Bitmap &b)
{
    QCOMPARE(decoded.width, png_uint_32(b.width()));
    QCOMPARE(decoded.height, png_uint_32(b.height()));
    QCOMPARE(decoded.colourType, PNG_COLOR_TYPE_RGB);
    QCOMPARE(decoded.depth, 8);
    for (int y = 0; y < b.height(); ++y) {
        // The checks above ensure 8-bit RGB, so each libpng row is exactly width * 3 bytes, with
        // no padding.
        const std::uint8_t *row =
            decoded.samples.data() + std::size_t(y) * std::size_t(b.width()) * 3;
        for (int x = 0; x < b.width(); ++x) {
            const Pixel p = b.pixel(x, y);
            const Pixel got = rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            // Stops at the first pixel that differs and names it.
            if (got != p)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
    // A tRNS chunk must be present exactly when the bitmap has a transparent colour, and it must
    // hold that colour.
    QCOMPARE(decoded.keyed, b.transparentColour().has_value());
    if (decoded.keyed) {
        const Pixel key = *b.transparentColour();
        QCOMPARE(rgb(decoded.key.red, decoded.key.green, decoded.key.blue), key);
    }
}

} // namespace

class tst_PngWriter : public QObject
{
    Q_OBJECT

private slots:
    void chunkBoundaries_data();
    void chunkBoundaries();
    void inputKinds_data();
    void inputKinds();
    void sizeAsLibpng_data();
    void sizeAsLibpng();
    void quickEffort_data();
    void quickEffort();
    void failingOutput();
    void wrongRowCount();
};

void tst_PngWriter::chunkBoundaries_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("level");

    const int narrow = 37;
    // Rows are counted from the writer's own rowsPerChunk, so the cases below land just before, on
    // or just after a chunk end, whatever that count is.
    const int perChunk = PngWriter::rowsPerChunk(narrow);
    QTest::newRow("one pixel") << 1 << 1 << 6;
    QTest::newRow("one row") << 5000 << 1 << 6;
    // A picture one pixel wide still spills one row into a second chunk.
    QTest::newRow("one column, two chunks") << 1 << PngWriter::rowsPerChunk(1) + 1 << 6;
    QTest::newRow("a row short of a chunk") << narrow << perChunk - 1 << 6;
    QTest::newRow("exactly one chunk") << narrow << perChunk << 6;
    QTest::newRow("one row into the second chunk") << narrow << perChunk + 1 << 6;
    // Levels 1, 9 and 0 check that chunk ends stay correct at each compression level.
    QTest::newRow("exactly three chunks") << narrow << 3 * perChunk << 1;
    QTest::newRow("three chunks and a row, level 9") << narrow << 3 * perChunk + 1 << 9;
    QTest::newRow("three chunks and a row, level 0") << narrow << 3 * perChunk + 1 << 0;
    // Filtered rows of 32767 and 32770 bytes: the window is just under or just over a row.
    QTest::newRow("row a byte short of the window") << 10922 << 40 << 6;
    QTest::newRow("row just over the window") << 10923 << 40 << 6;
    // Rows longer than a chunk: every chunk is one row, its dictionary from the row before.
    QTest::newRow("one row a chunk") << 174763 << 5 << 6;
}

void tst_PngWriter::chunkBoundaries()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, level);

    // The seed depends on the size, so each row gets its own picture.
    const Bitmap b = varied(width, height, std::uint32_t(width + height));
    // Three threads and calls of 1000 rows give the file that the other ways of writing are
    // compared against below.
    const Bytes ours = writeStreamed(b, level, 3, 1000);

    LibpngPicture decoded;
    QVERIFY(readWithLibpng(ours, &decoded));
    compareWithPixels(decoded, b);

    // The same filters on every row as libpng chooses.
    Bytes reference;
    QVERIFY(writeWithLibpng(b, level, &reference));
    // The inflated data holds each row's filter byte and filtered bytes. Equality with libpng's
    // therefore means the same filter on every row, even where the compressed bytes differ.
    const Bytes filtered = inflatedImageData(ours);
    QVERIFY(!filtered.empty());
    QVERIFY(filtered == inflatedImageData(reference));

    // Neither the threads nor the way the rows come in change a byte.
    QVERIFY(writeStreamed(b, level, 1, height) == ours);
    QVERIFY(writeStreamed(b, level, 2, 7) == ours);
    QVERIFY(encodePng(b, level) == ours);
}

void tst_PngWriter::inputKinds_data()
{
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("keyed"); // tRNS: one palette entry or one colour fully transparent
    QTest::addColumn<bool>("partialAlpha");

    QTest::newRow("palette") << int(PNG_COLOR_TYPE_PALETTE) << 8 << false << false;
    QTest::newRow("palette, one entry transparent")
        << int(PNG_COLOR_TYPE_PALETTE) << 8 << true << false;
    QTest::newRow("palette, 4 bits") << int(PNG_COLOR_TYPE_PALETTE) << 4 << false << false;
    QTest::newRow("grey") << int(PNG_COLOR_TYPE_GRAY) << 8 << false << false;
    QTest::newRow("grey, 16 bits, keyed") << int(PNG_COLOR_TYPE_GRAY) << 16 << true << false;
    QTest::newRow("grey and alpha") << int(PNG_COLOR_TYPE_GRAY_ALPHA) << 8 << false << true;
    QTest::newRow("RGB") << int(PNG_COLOR_TYPE_RGB) << 8 << false << false;
    QTest::newRow("RGB, keyed") << int(PNG_COLOR_TYPE_RGB) << 8 << true << false;
    QTest::newRow("RGB and alpha") << int(PNG_COLOR_TYPE_RGB_ALPHA) << 8 << false << true;
}

void tst_PngWriter::inputKinds()
{
    QFETCH(int, colourType);
    QFETCH(int, depth);
    QFETCH(bool, keyed);
    QFETCH(bool, partialAlpha);

    constexpr int width = 61;
    constexpr int height = 47;
    // Samples per pixel; a palette index and a grey value each count as one.
    const int channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    const int bytesPerSample = depth == 16 ? 2 : 1;
    // Rows round up to whole bytes: 61 pixels at 4 bits need (244 + 7) / 8 = 31 bytes, and 61 RGB
    // pixels at 8 bits need 183.
    const std::size_t rowBytes = (std::size_t(width) * channels * depth + 7) / 8;
    Bytes samples(rowBytes * height);
    std::vector<png_color> palette;
    Bytes paletteAlpha;
    const png_color_16 *key = nullptr;
    png_color_16 keyColour{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                int v = (x * 11 + y * 5 + c * 70) & 0xFF;
                // With alpha, the last channel is a ramp across the row, so most pixels are partly
                // transparent.
                if (partialAlpha && c == channels - 1)
                    v = (x * 4) & 0xFF;
                // Every fifth diagonal band of 6 x 6 blocks gets the key: palette index 0, or the
                // samples 0x20, 0x21 and 0x22, one per channel.
                if (keyed && (x / 6 + y / 6) % 5 == 0)
                    v = colourType == PNG_COLOR_TYPE_PALETTE ? 0 : 0x20 + c;
                if (colourType == PNG_COLOR_TYPE_PALETTE)
                    v = depth == 8 ? v : v & 0xF;
                std::uint8_t *row = samples.data() + rowBytes * std::size_t(y);
                if (depth == 4) {
                    // Two pixels share a byte, with the even column in the high nibble. The buffer
                    // starts zeroed, so OR places each nibble.
                    row[x / 2] |= std::uint8_t(x % 2 == 0 ? v << 4 : v);
                } else {
                    const std::size_t at = (std::size_t(x) * channels + c) * bytesPerSample;
                    row[at] = std::uint8_t(v);
                    if (bytesPerSample == 2)
                        row[at + 1] = std::uint8_t(v * 3);
                }
            }
        }
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (depth == 8 ? 256 : 16); ++i)
            palette.push_back(png_color{png_byte(i), png_byte(255 - i), png_byte(i * 7)});
        if (keyed)
            paletteAlpha = {0};
    } else if (keyed) {
        // The samples the keyed pixels got above, 16 bits wide when the file is.
        keyColour.gray = png_uint_16(bytesPerSample == 2 ? 0x2060 : 0x20);
        keyColour.red = 0x20;
        keyColour.green = 0x21;
        keyColour.blue = 0x22;
        key = &keyColour;
    }
    Bytes input;
    QVERIFY(
        writeInput(width, height, colourType, depth, samples, palette, paletteAlpha, key, &input));

    const Bitmap picture = decodeMemory(input.data(), input.size(), Format::Png);
    // The reader must turn either kind of tRNS into a transparent colour, and report none for the
    // rows with alpha.
    QCOMPARE(picture.transparentColour().has_value(), keyed);
    // Whatever the input kind, the written file must be 8-bit RGB, as compareWithPixels requires.
    const Bytes written = encodePng(picture, 6);
    LibpngPicture decoded;
    QVERIFY(readWithLibpng(written, &decoded));
    compareWithPixels(decoded, picture);
    const Bitmap again = decodeMemory(written.data(), written.size(), Format::Png);
    // The key survives a second decode of the written file.
    QCOMPARE(again.transparentColour(), picture.transparentColour());
}

void tst_PngWriter::sizeAsLibpng_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("level 1") << 1;
    QTest::newRow("level 6") << 6;
    QTest::newRow("level 9") << 9;
}

void tst_PngWriter::sizeAsLibpng()
{
    QFETCH(int, level);
    // Five chunks: what the chunk ends and dictionaries cost shows against one stream.
    const Bitmap b = varied(800, 1000, 7);
    const Bytes ours = encodePng(b, level);
    Bytes reference;
    QVERIFY(writeWithLibpng(b, level, &reference));
    // The writer's file may be at most 1% larger than libpng's single-stream file at the same
    // level.
    QVERIFY2(
        double(ours.size()) <= double(reference.size()) * 1.01,
        qPrintable(
            QStringLiteral("%1 bytes against libpng's %2").arg(ours.size()).arg(reference.size())));
}

void tst_PngWriter::quickEffort_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("filter"); // on every row
    const int narrow = 37;
    // At level 1 every row is expected to use filter 1, Sub; at level 0 every row is left
    // unfiltered.
    QTest::newRow("one pixel") << 1 << 1 << 1 << 1;
    QTest::newRow("one column") << 1 << 300 << 1 << 1;
    QTest::newRow("three chunks and a row")
        << narrow << 3 * PngWriter::rowsPerChunk(narrow) + 1 << 1 << 1;
    QTest::newRow("row just over the window") << 10923 << 40 << 1 << 1;
    QTest::newRow("stored: no filter")
        << narrow << 3 * PngWriter::rowsPerChunk(narrow) + 1 << 0 << 0;
}

void tst_PngWriter::quickEffort()
{
    // The clipboard's PNG: one filter on every row, any decoder reads the same pixels, and
    // the threads and the way rows come in still change no byte.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, level);
    QFETCH(int, filter);
    const Bitmap b = varied(width, height, std::uint32_t(width * 3 + height));
    const Bytes quick = writeStreamed(b, level, 3, 1000, PngWriter::Effort::Quick);
    LibpngPicture decoded;
    QVERIFY(readWithLibpng(quick, &decoded));
    compareWithPixels(decoded, b);
    const Bytes filtered = inflatedImageData(quick);
    // Each row is one filter byte plus three bytes a pixel, so 37 pixels give 112.
    const std::size_t line = std::size_t(width) * 3 + 1;
    // A length of exactly height lines rules out interlacing and any format other than 8-bit RGB.
    QCOMPARE(filtered.size(), line * std::size_t(height));
    for (std::size_t at = 0; at < filtered.size(); at += line)
        QCOMPARE(int(filtered[at]), filter);
    // One thread with 7 rows a call must produce the identical file.
    QVERIFY(writeStreamed(b, level, 1, 7, PngWriter::Effort::Quick) == quick);
}

void tst_PngWriter::failingOutput()
{
    // A full disk in the middle: the failure reaches the caller and the threads stop.
    const Bitmap b = varied(300, 4000, 3);
    int calls = 0;
    try {
        PngWriter writer(
            b.width(), b.height(), 6, std::nullopt,
            [&calls](const std::uint8_t *, std::size_t) {
                // The third output call fails, as a full disk would partway through the file.
                if (++calls == 3)
                    throw WriteError("No space left on device");
            },
            2);
        writer.writeRows(b.bits(), b.stride(), b.height());
        writer.finish();
        // Reached only if neither writeRows nor finish passed the error on.
        QFAIL("the failure did not arrive");
    } catch (const WriteError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No space left on device"));
    }
    // Exactly three calls: after the failure, no thread hands the sink more data.
    QCOMPARE(calls, 3);
}

void tst_PngWriter::wrongRowCount()
{
    const Bitmap b = varied(20, 10, 1);
    PngWriter writer(20, 5, 6, std::nullopt, [](const std::uint8_t *, std::size_t) {});
    // Six rows into a five-row picture are refused at once.
    QVERIFY_THROWS_EXCEPTION(WriteError, writer.writeRows(b.bits(), b.stride(), 6));
    // The refused call counted no rows, so four rows are accepted here.
    writer.writeRows(b.bits(), b.stride(), 4);
    // One row is still missing, so finish refuses.
    QVERIFY_THROWS_EXCEPTION(WriteError, writer.finish());
    // A picture of zero width is refused by the constructor.
    QVERIFY_THROWS_EXCEPTION(WriteError, PngWriter(0, 5, 6, std::nullopt, {}));
}

QTEST_APPLESS_MAIN(tst_PngWriter)
#include "tst_pngwriter.moc"
