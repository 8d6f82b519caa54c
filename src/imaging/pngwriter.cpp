// SPDX-License-Identifier: MIT
#include "imaging/pngwriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include "imaging/colour_p.h"
#include "imaging/errors.h"
#include "imaging/pngfilter.h"

namespace imaging {

namespace {

constexpr std::size_t kWindow = 32768; // deflate's window: the most a chunk can refer back
constexpr std::size_t kPixelBytes = 3;
// Quick effort: Sub on every row, the cheapest filter that still predicts a photo about as
// well as libpng's choice (on the merge benchmark's photos at level 1: 4 % smaller, with a
// third less CPU). A deflate without match search (Z_HUFFMAN_ONLY) saved little time there
// and left 40 % more bytes. At level 0 nothing is compressed, so no filter helps: None.
std::uint8_t quickFilter(int level)
{
    return level == 0 ? 0 : 1;
}

void putBigEndian(std::uint8_t *p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

std::size_t lineBytes(std::int32_t width)
{
    return std::size_t(width) * kPixelBytes + 1;
}

// zlib's own stream header for these settings (32 KiB window, no dictionary).
std::uint16_t zlibHeader(int level)
{
    const unsigned levelFlags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (levelFlags << 6);
    header += 31 - header % 31;
    return std::uint16_t(header);
}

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
    bool done = false;
    std::exception_ptr failure;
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

} // namespace

class PngWriter::Engine
{
public:
    Engine(std::int32_t width, std::int32_t height, int level, int threads, Output output,
           Effort effort)
        : m_width(width), m_height(height), m_level(level), m_effort(effort),
          m_filters(detail::filtersFor(width, height)), m_output(std::move(output))
    {
        m_rowsPerChunk = rowsPerChunk(width);
        m_contextRows = std::int32_t((kWindow + lineBytes(width) - 1) / lineBytes(width)) + 1;
        const std::int64_t chunks = (std::int64_t(height) + m_rowsPerChunk - 1) / m_rowsPerChunk;
        m_threads = int(std::min<std::int64_t>(threads, chunks));
        m_maxInFlight = std::size_t(std::max(1, m_threads) * 2);
    }

    ~Engine()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_workReady.notify_all();
        for (auto &t : m_workers)
            t.join();
    }

    void writeHead(const std::vector<std::uint8_t> &head) { m_output(head.data(), head.size()); }

    void writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count)
    {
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
            if (c.rows == m_rowsPerChunk || m_rowsIn == m_height)
                closeChunk();
        }
    }

    void finish()
    {
        if (m_rowsIn != m_height)
            throw WriteError("cannot write PNG: rows are missing");
        while (!m_inFlight.empty())
            writeNext();
        std::vector<std::uint8_t> end;
        appendChunk(end, "IEND", nullptr, 0);
        m_output(end.data(), end.size());
    }

private:
    void startChunk()
    {
        std::unique_ptr<Chunk> c;
        if (!m_spare.empty()) {
            c = std::move(m_spare.back());
            m_spare.pop_back();
        } else {
            c = std::make_unique<Chunk>();
        }
        c->first = m_rowsIn == 0;
        c->last = false;
        c->done = false;
        c->failure = nullptr;
        c->rows = 0;
        // The tail holds min(m_contextRows, rows so far) rows.
        c->contextRows = m_tailRows;
        c->contextFromTop = m_rowsIn < m_contextRows;
        const std::int32_t rows = std::min(m_rowsPerChunk, m_height - m_rowsIn);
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

        std::unique_ptr<Chunk> chunk = std::move(m_filling);
        if (m_threads <= 1 || (chunk->first && chunk->last)) {
            compressChunk(*chunk, m_inlineDeflater, m_width, m_filters, m_level, m_effort);
            chunk->done = true;
            m_inFlight.push_back(std::move(chunk));
            writeNext();
            return;
        }
        if (m_workers.empty()) {
            for (int t = 0; t < m_threads; ++t)
                m_workers.emplace_back([this] { work(); });
        }
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(chunk.get());
        }
        m_inFlight.push_back(std::move(chunk));
        m_workReady.notify_one();
        while (m_inFlight.size() >= m_maxInFlight || headDone())
            writeNext();
    }

    bool headDone()
    {
        std::lock_guard lock(m_mutex);
        return !m_inFlight.empty() && m_inFlight.front()->done;
    }

    // Waits for the oldest chunk and writes it.
    void writeNext()
    {
        {
            std::unique_lock lock(m_mutex);
            m_chunkDone.wait(lock, [this] { return m_inFlight.front()->done; });
        }
        std::unique_ptr<Chunk> c = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        if (c->failure)
            std::rethrow_exception(c->failure);
        m_adler = adler32_combine(m_adler, c->adler, z_off_t(c->dataBytes));
        if (c->last) {
            std::uint8_t trailer[4];
            putBigEndian(trailer, std::uint32_t(m_adler));
            c->idat.insert(c->idat.end(), trailer, trailer + 4);
            c->crc = crc32_combine(c->crc, crc32_z(0, trailer, 4), 4);
        }
        putBigEndian(c->idat.data(), std::uint32_t(c->idat.size() - 8));
        std::uint8_t crc[4];
        putBigEndian(crc, std::uint32_t(c->crc));
        c->idat.insert(c->idat.end(), crc, crc + 4);
        m_output(c->idat.data(), c->idat.size());
        if (m_spare.size() < m_maxInFlight)
            m_spare.push_back(std::move(c));
    }

    void work()
    {
        Deflater deflater;
        for (;;) {
            Chunk *c = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_workReady.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    return;
                c = m_queue.front();
                m_queue.pop_front();
            }
            std::exception_ptr failure;
            try {
                compressChunk(*c, deflater, m_width, m_filters, m_level, m_effort);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(m_mutex);
                c->failure = failure;
                c->done = true;
            }
            m_chunkDone.notify_all();
        }
    }

    const std::int32_t m_width;
    const std::int32_t m_height;
    const int m_level;
    const Effort m_effort;
    const detail::FilterChoice m_filters;
    Output m_output;
    std::int32_t m_rowsPerChunk = 1;
    std::int32_t m_contextRows = 1; // rows whose filtered bytes fill the window, plus one
    int m_threads = 1;
    std::size_t m_maxInFlight = 2;

    std::int32_t m_rowsIn = 0;
    std::vector<Pixel> m_tail;
    std::int32_t m_tailRows = 0;
    std::unique_ptr<Chunk> m_filling;
    std::deque<std::unique_ptr<Chunk>> m_inFlight; // in file order; only this thread touches it
    std::vector<std::unique_ptr<Chunk>> m_spare;
    Deflater m_inlineDeflater;
    uLong m_adler = 1;

    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_chunkDone;
    std::deque<Chunk *> m_queue;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};

PngWriter::PngWriter(std::int32_t width, std::int32_t height, int level,
                     std::optional<Pixel> transparentColour, Output output, int threads,
                     const PictureInfo &info, Effort effort)
{
    if (width < 1 || height < 1)
        throw WriteError("cannot save an empty picture");
    level = std::clamp(level, 0, 9);
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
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
        const std::uint8_t colour[6] = {0, std::uint8_t(key >> 16), 0, std::uint8_t(key >> 8),
                                        0, std::uint8_t(key)};
        appendChunk(head, "tRNS", colour, sizeof colour);
    }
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
    return std::int32_t(std::max<std::size_t>(1, kChunkBytes / lineBytes(width)));
}

} // namespace imaging
