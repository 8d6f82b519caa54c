// SPDX-License-Identifier: MIT
#include "imaging/pngwriter.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include "imaging/colour_p.h"
#include "imaging/errors.h"
#include "imaging/pngfilter.h"
#include "imaging/orderedwork.h"
#include "imaging/pngwriter_p.h"

namespace imaging {

namespace {

using detail::appendChunk;
using detail::appendProfile;
using detail::Chunk;
using detail::compressChunk;
using detail::Deflater;
using detail::kPixelBytes;
using detail::kWindow;
using detail::putBigEndian;

// Bytes of one filtered PNG row: three per pixel plus the filter type byte, so width 1000 gives
// 3001.
std::size_t lineBytes(std::int32_t width)
{
    return std::size_t(width) * kPixelBytes + 1;
}

} // namespace

// Engine copies incoming rows into chunks, each headed by a copy of the rows just before it as
// context. It hands each chunk to m_work to be filtered and deflated, and gets it back in send,
// which frames it and keeps the running Adler-32 of the whole zlib stream. send must see the
// chunks in picture order, because the sums are combined in sequence and only the chunk marked
// last receives the checksum.
class PngWriter::Engine
{
public:
    // m_contextRows is ceil(kWindow / line) + 1: width 1000 gives ceil(32768 / 3001) = 11
    // dictionary rows plus one to filter against, so 12, next to 174 rows per chunk. m_work is
    // built last, in declaration order, after the fields it reads here; its second argument is
    // twice the pool's thread count, at least 2.
    Engine(std::int32_t width, std::int32_t height, int level, int threads, Output output,
           Effort effort)
        : m_width(width), m_height(height), m_level(level), m_effort(effort),
          m_filters(detail::filtersFor(width, height)), m_output(std::move(output)),
          m_rowsPerChunk(rowsPerChunk(width)),
          m_contextRows(std::int32_t((kWindow + lineBytes(width) - 1) / lineBytes(width)) + 1),
          m_work(poolThreads(threads, height, m_rowsPerChunk),
                 std::size_t(std::max(1, poolThreads(threads, height, m_rowsPerChunk)) * 2),
                 [this] { return makeCompressor(); })
    {
    }

    void writeHead(const std::vector<std::uint8_t> &head) { m_output(head.data(), head.size()); }

    void writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count)
    {
        // Checked before any row is copied, so a rejected call changes nothing.
        if (count < 0 || count > m_height - m_rowsIn)
            throw WriteError("cannot write PNG: more rows than the picture has");
        for (std::int32_t i = 0; i < count; ++i) {
            if (!m_filling)
                startChunk();
            Chunk &c = *m_filling;
            std::memcpy(c.pixels.data() +
                            std::size_t(c.contextRows + c.rows) * std::size_t(m_width),
                        pixels + stride * i, std::size_t(m_width) * sizeof(Pixel));
            ++c.rows;
            ++m_rowsIn;
            // Every chunk but the last has exactly m_rowsPerChunk rows, so chunk borders and bytes
            // do not depend on how the caller splits its rows.
            if (c.rows == m_rowsPerChunk || m_rowsIn == m_height)
                closeChunk();
        }
    }

    void finish()
    {
        // Thrown before draining, so no further bytes and no IEND reach the output.
        if (m_rowsIn != m_height)
            throw WriteError("cannot write PNG: rows are missing");
        m_work.drain([this](Chunk &c) { send(c); });
        std::vector<std::uint8_t> end;
        appendChunk(end, "IEND", nullptr, 0);
        m_output(end.data(), end.size());
    }

private:
    // The pool's threads: none (the calling thread deflates) for one thread or one chunk.
    static int poolThreads(int threads, std::int32_t height, std::int32_t rowsPerChunk)
    {
        // Chunks are ceil(height / rowsPerChunk): height 400 at 174 rows per chunk gives 3, so 8
        // threads shrink to 3, while 1 thread or 1 chunk gives 0.
        const std::int64_t chunks = (std::int64_t(height) + rowsPerChunk - 1) / rowsPerChunk;
        const auto useful = int(std::min<std::int64_t>(threads, chunks));
        return useful <= 1 ? 0 : useful;
    }

    // Each thread deflates with its own stream.
    OrderedWork<Chunk>::Work makeCompressor()
    {
        // Each returned work function owns its own Deflater; the shared_ptr keeps it alive as long
        // as any copy of the lambda exists.
        auto deflater = std::make_shared<Deflater>();
        return [this, deflater](Chunk &c) {
            compressChunk(c, *deflater, m_width, m_filters, m_level, m_effort);
        };
    }

    void startChunk()
    {
        std::unique_ptr<Chunk> c = m_work.reuse();
        c->first = m_rowsIn == 0;
        c->last = false;
        c->rows = 0;
        // The tail holds min(m_contextRows, rows so far) rows.
        c->contextRows = m_tailRows;
        // True while the tail still starts at the picture's top row. compressChunk then filters
        // the first context row against zeros and uses every context row as dictionary. Otherwise
        // the first tail row only serves as the row above: a chunk at row 174 gets rows 162 to
        // 173, and row 162 stays out of the dictionary.
        c->contextFromTop = m_rowsIn < m_contextRows;
        const std::int32_t rows = std::min(m_rowsPerChunk, m_height - m_rowsIn);
        // Room for the tail plus every row this chunk will take: a full chunk, or what is left of
        // the picture.
        c->pixels.resize(std::size_t(m_tailRows + rows) * std::size_t(m_width));
        std::copy(m_tail.begin(), m_tail.end(), c->pixels.begin());
        m_filling = std::move(c);
    }

    void closeChunk()
    {
        Chunk &c = *m_filling;
        c.last = m_rowsIn == m_height;
        // Context rows and own rows are consecutive picture rows: the next tail is their end.
        const std::int32_t all = c.contextRows + c.rows;
        m_tailRows = std::min(m_contextRows, all);
        const auto begin = c.pixels.begin() + std::ptrdiff_t(all - m_tailRows) * m_width;
        m_tail.assign(begin, begin + std::ptrdiff_t(m_tailRows) * m_width);
        // A picture of one chunk is deflated here: no thread is worth starting for it.
        const bool whole = c.first && c.last;
        m_work.submit(
            std::move(m_filling), [this](Chunk &done) { send(done); }, whole);
    }

    // Writes a deflated chunk, the stream's checksum after the last.
    void send(Chunk &c)
    {
        // The Adler-32 of empty data is 1, so combining each chunk's sum in order yields the sum
        // over all filtered bytes.
        m_adler = adler32_combine(m_adler, c.adler, z_off_t(c.dataBytes));
        if (c.last) {
            std::uint8_t trailer[4];
            putBigEndian(trailer, std::uint32_t(m_adler));
            c.idat.insert(c.idat.end(), trailer, trailer + 4);
            // The trailer sits inside the last IDAT's data, so the chunk's CRC is extended with
            // crc32_combine rather than recomputed.
            c.crc = crc32_combine(c.crc, crc32_z(0, trailer, 4), 4);
        }
        // The length counts data only: the buffer minus four length and four type bytes, before
        // the CRC is appended.
        putBigEndian(c.idat.data(), std::uint32_t(c.idat.size() - 8));
        std::uint8_t crc[4];
        putBigEndian(crc, std::uint32_t(c.crc));
        c.idat.insert(c.idat.end(), crc, crc + 4);
        m_output(c.idat.data(), c.idat.size());
    }

    const std::int32_t m_width;
    const std::int32_t m_height;
    const int m_level;
    const Effort m_effort;
    const detail::FilterChoice m_filters;
    Output m_output;
    const std::int32_t m_rowsPerChunk;
    const std::int32_t m_contextRows; // rows whose filtered bytes fill the window, plus one

    std::int32_t m_rowsIn = 0;
    std::vector<Pixel> m_tail;
    std::int32_t m_tailRows = 0;
    std::unique_ptr<Chunk> m_filling;
    uLong m_adler = 1;
    // Last, so that its threads stop before anything they use goes.
    OrderedWork<Chunk> m_work;
};

PngWriter::PngWriter(std::int32_t width, std::int32_t height, int level,
                     std::optional<Pixel> transparentColour, Output output, int threads,
                     const PictureInfo &info, Effort effort)
{
    if (width < 1 || height < 1)
        throw WriteError("cannot save an empty picture");
    // zlib accepts 0 to 9; for example 12 becomes 9.
    level = std::clamp(level, 0, 9);
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 10 to 12 stay 0: compression method 0, filter method 0, no interlacing.
    std::uint8_t header[13] = {};
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    appendChunk(head, "IHDR", header, sizeof header);
    // iCCP comes before PLTE and IDAT, pHYs before IDAT.
    if (const ColourProfile profile = detail::profileToWrite(info); !profile.isEmpty())
        appendProfile(head, profile);
    if (info.resolution) {
        std::uint8_t density[9] = {};
        putBigEndian(density, detail::pixelsPerMetre(info.resolution->horizontal));
        putBigEndian(density + 4, detail::pixelsPerMetre(info.resolution->vertical));
        density[8] = 1; // the unit is the metre
        appendChunk(head, "pHYs", density, sizeof density);
    }
    if (transparentColour) {
        const Pixel key = *transparentColour;
        // tRNS for RGB holds three 16-bit samples with zero high bytes: red from bits 16 to 23 of
        // the key, green from 8 to 15, blue from 0 to 7. Key 0xFF8000 gives 00 FF 00 80 00 00.
        const std::uint8_t colour[6] = {0, std::uint8_t(key >> 16), 0, std::uint8_t(key >> 8),
                                        0, std::uint8_t(key)};
        appendChunk(head, "tRNS", colour, sizeof colour);
    }
    // Created only once the head is complete, so a throw while building the head writes nothing.
    m_engine = std::make_unique<Engine>(width, height, level, threads, std::move(output), effort);
    // The engine keeps the output; the header goes through it like every other byte.
    m_engine->writeHead(head);
}

PngWriter::~PngWriter() = default;

void PngWriter::writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count)
{
    m_engine->writeRows(pixels, stride, count);
}

void PngWriter::finish()
{
    m_engine->finish();
}

std::int32_t PngWriter::rowsPerChunk(std::int32_t width)
{
    // Width 1000 gives 524288 / 3001 = 174 rows; a row longer than kChunkBytes still makes chunks
    // of one row.
    return std::int32_t(std::max<std::size_t>(1, kChunkBytes / lineBytes(width)));
}

} // namespace imaging
