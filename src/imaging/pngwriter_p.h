// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: what the PNG writer's threads share to turn runs of rows
// into the file's chunks.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include <zlib.h>

#include "imaging/bitmap.h"
#include "imaging/colourtransform.h"
#include "imaging/pngfilter.h"
#include "imaging/pngwriter.h"

namespace imaging::detail {

constexpr std::size_t kWindow = 32768; // deflate's window: the most a chunk can refer back
constexpr std::size_t kPixelBytes = 3;

// v as four bytes, most significant first, as PNG stores every number.
void putBigEndian(std::uint8_t *p, std::uint32_t v);

// A run of rows and what becomes of it. The pixels start with context rows: the rows before
// the chunk whose filtered bytes are the dictionary, and when the picture does not start
// there, one more row above them to filter the first against.
struct Chunk
{
    bool first = false;
    bool last = false;
    bool contextFromTop = true;
    std::int32_t contextRows = 0;
    std::int32_t rows = 0;
    std::vector<Pixel> pixels;
    std::vector<std::uint8_t> filtered; // the dictionary rows, then the chunk's own
    std::vector<std::uint8_t> packed;   // two rows of R, G, B and a filter's scratch row
    // Length (patched when written), "IDAT", data; the writer adds the CRC and, to the last,
    // the stream's checksum.
    std::vector<std::uint8_t> idat;
    uLong adler = 1; // of the chunk's own filtered bytes
    uLong crc = 0;   // of "IDAT" and the data so far
    std::size_t dataBytes = 0;
};

class Deflater
{
public:
    Deflater() = default;
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    ~Deflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }

    // A raw deflate stream: the zlib header and checksum are the writer's.
    z_stream &fresh(int level)
    {
        if (m_ready) {
            deflateReset(&m_stream);
            return m_stream;
        }
        m_stream = {};
        // Z_FILTERED, as libpng for filtered rows.
        if (deflateInit2(&m_stream, level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
            throw std::bad_alloc();
        m_ready = true;
        return m_stream;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// Filters and deflates the chunk's own rows into its IDAT chunk (see Chunk).
void compressChunk(Chunk &c, Deflater &deflater, std::int32_t width, detail::FilterChoice filters,
                   int level, PngWriter::Effort effort);

// Appends a whole chunk: length, type, data and CRC.
void appendChunk(std::vector<std::uint8_t> &out, const char *type, const std::uint8_t *data,
                 std::size_t size);

// Appends the iCCP chunk carrying profile.
void appendProfile(std::vector<std::uint8_t> &out, const ColourProfile &profile);

} // namespace imaging::detail
