// SPDX-License-Identifier: MIT
// The PNG writer's chunks: a run of rows filtered and deflated into an IDAT chunk, and the
// length, type and CRC framing of every chunk.
#include "imaging/pngwriter_p.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/errors.h"

namespace imaging::detail {

namespace {

// Quick effort: Sub on every row, the cheapest filter that still predicts a photo about as
// well as libpng's choice (on the merge benchmark's photos at level 1: 4 % smaller, with a
// third less CPU). A deflate without match search (Z_HUFFMAN_ONLY) saved little time there
// and left 40 % more bytes. At level 0 nothing is compressed, so no filter helps: None.
std::uint8_t quickFilter(int level)
{
    return level == 0 ? 0 : 1;
}

// zlib's own stream header for these settings (32 KiB window, no dictionary).
std::uint16_t zlibHeader(int level)
{
    const unsigned levelFlags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (levelFlags << 6);
    header += 31 - header % 31;
    return std::uint16_t(header);
}

} // namespace

void putBigEndian(std::uint8_t *p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

void compressChunk(Chunk &c, Deflater &deflater, std::int32_t width, detail::FilterChoice filters,
                   int level, PngWriter::Effort effort)
{
    const bool quick = effort == PngWriter::Effort::Quick;
    const std::size_t rowBytes = std::size_t(width) * kPixelBytes;
    const std::size_t line = rowBytes + 1;
    const std::int32_t dictionaryRows = c.contextFromTop ? c.contextRows : c.contextRows - 1;
    c.filtered.resize(std::size_t(dictionaryRows + c.rows) * line);
    c.packed.resize(3 * rowBytes);
    std::uint8_t *above = c.packed.data();
    std::uint8_t *current = above + rowBytes;
    std::uint8_t *scratch = current + rowBytes;
    std::int32_t r = 0;
    if (c.contextFromTop) {
        std::memset(above, 0, rowBytes);
    } else {
        detail::packRgb(c.pixels.data(), std::size_t(width), above);
        r = 1;
    }
    std::uint8_t *out = c.filtered.data();
    for (; r < c.contextRows + c.rows; ++r) {
        detail::packRgb(c.pixels.data() + std::size_t(r) * std::size_t(width), std::size_t(width),
                        current);
        if (quick)
            detail::filterRowAs(quickFilter(level), current, above, rowBytes, out);
        else
            detail::filterRow(current, above, rowBytes, filters, out, scratch);
        out += line;
        std::swap(above, current);
    }

    const std::size_t dictionaryBytes = std::min(kWindow, std::size_t(dictionaryRows) * line);
    const std::uint8_t *data = c.filtered.data() + std::size_t(dictionaryRows) * line;
    c.dataBytes = std::size_t(c.rows) * line;
    c.adler = adler32_z(1, data, c.dataBytes);

    z_stream &z = deflater.fresh(level);
    if (dictionaryBytes > 0 &&
        deflateSetDictionary(&z, data - dictionaryBytes, uInt(dictionaryBytes)) != Z_OK)
        throw WriteError("cannot encode PNG: the compressor refused its dictionary");
    std::size_t used = 8;
    c.idat.resize(used + 2 + deflateBound(&z, uLong(c.dataBytes)) + 64);
    std::memcpy(c.idat.data() + 4, "IDAT", 4);
    if (c.first) {
        const std::uint16_t header = zlibHeader(level);
        c.idat[used++] = std::uint8_t(header >> 8);
        c.idat[used++] = std::uint8_t(header);
    }
    // Whole chunks fit in uInt: one is at most a row over kChunkBytes, and a row of the
    // widest picture is under 2 GiB.
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(c.dataBytes);
    const int flush = c.last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        if (used == c.idat.size())
            c.idat.resize(c.idat.size() * 2);
        z.next_out = c.idat.data() + used;
        z.avail_out = uInt(std::min<std::size_t>(c.idat.size() - used, 1u << 30));
        const int status = deflate(&z, flush);
        used = std::size_t(z.next_out - c.idat.data());
        if (status == Z_STREAM_ERROR)
            throw WriteError("cannot encode PNG: the compressor failed");
        if (c.last ? status == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0)
            break;
    }
    c.idat.resize(used);
    c.crc = crc32_z(0, c.idat.data() + 4, used - 4);
}

void appendChunk(std::vector<std::uint8_t> &out, const char *type, const std::uint8_t *data,
                 std::size_t size)
{
    const std::size_t at = out.size();
    out.resize(at + 12 + size);
    putBigEndian(out.data() + at, std::uint32_t(size));
    std::memcpy(out.data() + at + 4, type, 4);
    if (size > 0)
        std::memcpy(out.data() + at + 8, data, size);
    putBigEndian(out.data() + at + 8 + size,
                 std::uint32_t(crc32_z(0, out.data() + at + 4, size + 4)));
}

// iCCP: a name, a zero byte, compression method 0 and the zlib-compressed profile.
void appendProfile(std::vector<std::uint8_t> &out, const ColourProfile &profile)
{
    static constexpr char kName[] = "ICC profile";
    const auto bytes = profile.bytes();
    uLongf packedSize = compressBound(uLong(bytes.size()));
    std::vector<std::uint8_t> chunk(sizeof kName + 1 + packedSize);
    std::memcpy(chunk.data(), kName, sizeof kName); // with its terminating zero
    chunk[sizeof kName] = 0;
    if (compress2(chunk.data() + sizeof kName + 1, &packedSize, bytes.data(), uLong(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw WriteError("cannot encode PNG: the colour profile cannot be compressed");
    chunk.resize(sizeof kName + 1 + packedSize);
    appendChunk(out, "iCCP", chunk.data(), chunk.size());
}

} // namespace imaging::detail
