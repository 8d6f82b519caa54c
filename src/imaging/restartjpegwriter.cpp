// SPDX-License-Identifier: MIT
#include "imaging/restartjpegwriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "imaging/colour_p.h"
#include "imaging/errors.h"
#include "imaging/jpegwriter_p.h"
#include "imaging/orderedwork.h"

namespace imaging {

using detail::HeaderExtras;
using State = detail::JpegOut;

namespace {

// One row of blocks on its way out: its pixels, then its JPEG (a whole file of that height).
struct BlockRow
{
    // The position of this row of blocks in the picture, taken from the count already submitted.
    // Only index 0 keeps its header in the output.
    std::int64_t index = 0;
    // The number of pixel rows filled so far, up to blockRowHeight. Only the picture's last row of
    // blocks can end short.
    std::int32_t rows = 0;
    std::vector<Pixel> pixels;
    std::vector<std::uint8_t> encoded;
};

// Encodes the row of blocks as a file of its own; throws as the writers do.
void compressBlockRow(State &s, BlockRow &row, std::int32_t width, const HeaderExtras *profile)
{
    // The libjpeg state is reused for row after row, so the buffer is emptied first. The image
    // height is set to this row's count, so a short last row encodes as a shorter file.
    row.encoded.clear();
    s.output = [&row](const std::uint8_t *data, std::size_t size) {
        row.encoded.insert(row.encoded.end(), data, data + size);
    };
    s.rows.resize(std::size_t(row.rows));
    for (std::int32_t i = 0; i < row.rows; ++i)
        s.rows[std::size_t(i)] =
            reinterpret_cast<JSAMPROW>(row.pixels.data() + std::size_t(i) * std::size_t(width));
    s.cinfo.image_height = JDIMENSION(row.rows);
    if (!detail::startCompress(&s, profile) ||
        !detail::compressRows(&s, s.rows.data(), JDIMENSION(row.rows)) ||
        !detail::finishCompress(&s))
        detail::fail(s);
}

std::uint16_t bigEndian16(const std::uint8_t *at)
{
    return std::uint16_t(at[0] << 8 | at[1]);
}

// Where the coded data of a baseline JPEG of one scan starts, just after its SOS segment;
// sofAt: where its SOF0 segment starts. 0 if it is not such a file.
std::size_t scanDataStart(const std::vector<std::uint8_t> &file, std::size_t *sofAt = nullptr)
{
    // The bytes must start with SOI (FF D8) and end with EOI (FF D9). Segments are then walked by
    // their length fields; a segment at 2 with length 0x0010 ends at 2 + 2 + 16 = 20.
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8 || file[file.size() - 2] != 0xFF ||
        file[file.size() - 1] != 0xD9)
        return 0;
    std::size_t at = 2;
    // The walk stops at the first byte that is not a marker. A segment running past the end gives
    // 0.
    while (at + 4 <= file.size() && file[at] == 0xFF) {
        const std::uint8_t marker = file[at + 1];
        const std::size_t end = at + 2 + bigEndian16(&file[at + 2]);
        if (end > file.size())
            return 0;
        if (marker == 0xC0 && sofAt)
            *sofAt = at;
        if (marker == 0xDA)
            return end;
        at = end;
    }
    return 0;
}

} // namespace

// Pool holds the state shared by writeRows, finish and the encoder threads. rowsIn counts pixel
// rows copied in; submitted counts rows of blocks handed to work.
struct RestartJpegWriter::Pool
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    int quality = 0;
    ByteOutput output;
    ColourProfile profile;
    HeaderExtras extras;
    std::int32_t blockRowHeight = 16;
    // The number of MCUs across the picture. It also serves as the restart interval, so that one
    // restart falls after each row of blocks.
    std::uint16_t blocksPerRow = 0;
    std::int32_t rowsIn = 0;
    std::int64_t submitted = 0;
    std::unique_ptr<BlockRow> filling;
    std::unique_ptr<OrderedWork<BlockRow>> work;

    // A pool thread's encoder: its own libjpeg object, used for one row of blocks after
    // another; the first row also carries the profile.
    OrderedWork<BlockRow>::Work makeEncoder()
    {
        auto state = std::make_shared<State>();
        // Every encoder is set up without profile bytes. The profile is passed only for the row
        // with index 0, the only header that is kept.
        const HeaderExtras plain{extras.densityX, extras.densityY, nullptr, 0};
        if (!detail::setUpCompress(state.get(), width, blockRowHeight, quality, &plain))
            detail::fail(*state);
        return [this, state](BlockRow &row) {
            compressBlockRow(*state, row, width, row.index == 0 ? &extras : nullptr);
        };
    }

    void submit()
    {
        work->submit(std::move(filling), [this](BlockRow &row) { send(row); });
        ++submitted;
    }

    void send(const BlockRow &row)
    {
        std::size_t sofAt = 0;
        const std::size_t dataAt = scanDataStart(row.encoded, &sofAt);
        // Every row needs scan data. Only the first also needs an SOF0, because its height is
        // rewritten.
        if (dataAt == 0 || (row.index == 0 && sofAt == 0))
            throw WriteError("cannot encode JPEG: libjpeg wrote an unexpected file");
        const std::uint8_t *data = row.encoded.data();
        // The EOI of each row is left out; finish writes a single EOI for the whole file.
        const std::size_t dataEnd = row.encoded.size() - 2; // before EOI
        if (row.index == 0) {
            // The first row's header, with the whole height and the restart interval.
            std::vector<std::uint8_t> header(data, data + dataAt);
            // In SOF0, the height follows the marker, the length and the precision byte, at
            // offsets 5 and 6. A height of 3000 (0x0BB8) is written as 0x0B then 0xB8.
            header[sofAt + 5] = std::uint8_t(height >> 8);
            header[sofAt + 6] = std::uint8_t(height);
            std::size_t sosAt = sofAt;
            // The DRI segment must come before SOS, so the walk over segments resumes at SOF0
            // until it finds the FF DA marker.
            while (sosAt + 4 <= header.size() && header[sosAt + 1] != 0xDA)
                sosAt += 2 + bigEndian16(&header[sosAt + 2]);
            // The DRI segment has length 4 and the interval blocksPerRow. For a width of 1000 with
            // 16-pixel MCUs, the interval is (1000 + 15) / 16 = 63.
            const std::uint8_t dri[] = {0xFF,
                                        0xDD,
                                        0x00,
                                        0x04,
                                        std::uint8_t(blocksPerRow >> 8),
                                        std::uint8_t(blocksPerRow)};
            header.insert(header.begin() + std::ptrdiff_t(sosAt), std::begin(dri), std::end(dri));
            output(header.data(), header.size());
        } else {
            // Restart markers cycle through RST0 to RST7, so row 1 gets D0, row 8 gets D7 and row
            // 9 gets D0 again. Each row was coded as its own file, so its coding starts fresh, as
            // it does after a restart.
            const std::uint8_t marker[] = {0xFF, std::uint8_t(0xD0 + (row.index - 1) % 8)};
            output(marker, sizeof marker);
        }
        output(data + dataAt, dataEnd - dataAt);
    }
};

RestartJpegWriter::RestartJpegWriter(std::int32_t width, std::int32_t height, int quality,
                                     ByteOutput output, const PictureInfo &info, int threads)
    : m_pool(std::make_unique<Pool>())
{
    if (width < 1 || height < 1)
        throw WriteError("cannot save an empty picture");
    Pool &pool = *m_pool;
    pool.width = width;
    pool.height = height;
    // Any quality outside 0 to 100 is clamped to that range, not rejected.
    pool.quality = std::clamp(quality, 0, 100);
    pool.output = std::move(output);
    pool.profile = detail::profileToWrite(info);
    pool.extras = detail::headerExtras(info, pool.profile);

    // The block sizes libjpeg's defaults give (2 x 2 luma blocks for colour).
    State probe;
    // The probe is set up for the full size only to read the sampling factors libjpeg chooses.
    if (!detail::setUpCompress(&probe, width, height, pool.quality, &pool.extras))
        detail::fail(probe);
    int most[2] = {1, 1};
    for (int c = 0; c < probe.cinfo.num_components; ++c) {
        most[0] = std::max(most[0], probe.cinfo.comp_info[c].h_samp_factor);
        most[1] = std::max(most[1], probe.cinfo.comp_info[c].v_samp_factor);
    }
    // With a vertical factor of 2 (colour), this gives 16 rows; with 1 (grey), it gives 8.
    pool.blockRowHeight = most[1] * DCTSIZE;
    // This is a rounded-up division: a partial MCU at the right edge still counts as one.
    pool.blocksPerRow = std::uint16_t((width + most[0] * DCTSIZE - 1) / (most[0] * DCTSIZE));

    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Enough rows of blocks to keep every thread busy, within about 16 MiB of pixels.
    const std::size_t blockRowBytes =
        std::size_t(pool.blockRowHeight) * std::size_t(width) * sizeof(Pixel);
    // If a row of blocks takes 1 MiB, 16 would fit, and with 4 threads the cap of 9 applies. At
    // least 2 are allowed even when one row of blocks exceeds 16 MiB. blockRowBytes is never 0,
    // since width is at least 1.
    const std::size_t mostInFlight =
        std::clamp<std::size_t>((16u << 20) / blockRowBytes, 2, std::size_t(2 * threads + 1));
    pool.work = std::make_unique<OrderedWork<BlockRow>>(threads, mostInFlight,
                                                        [&pool] { return pool.makeEncoder(); });
}

RestartJpegWriter::~RestartJpegWriter() = default;

void RestartJpegWriter::writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count)
{
    Pool &pool = *m_pool;
    // rowsIn tracks how many rows came before, so a call can never push past the picture's height.
    if (count < 0 || count > pool.height - pool.rowsIn)
        throw WriteError("cannot write JPEG: more rows than the picture has");
    const auto rowBytes = std::size_t(pool.width) * sizeof(Pixel);
    while (count > 0) {
        if (!pool.filling) {
            // A reused BlockRow may hold an earlier row's contents, so its index and count are
            // reset and its pixels sized for a full row of blocks.
            pool.filling = pool.work->reuse();
            pool.filling->index = pool.submitted;
            pool.filling->rows = 0;
            pool.filling->pixels.resize(std::size_t(pool.blockRowHeight) * std::size_t(pool.width));
        }
        BlockRow &row = *pool.filling;
        // Only as many rows are copied as this row of blocks has room for; the rest go into the
        // next one on the following pass of the loop.
        const std::int32_t take = std::min(count, pool.blockRowHeight - row.rows);
        for (std::int32_t i = 0; i < take; ++i)
            std::memcpy(row.pixels.data() + std::size_t(row.rows + i) * std::size_t(pool.width),
                        pixels + i * stride, rowBytes);
        row.rows += take;
        pool.rowsIn += take;
        pixels += take * stride;
        count -= take;
        // A row of blocks is submitted when it is full, or when it holds the picture's last rows
        // even though it is short.
        if (row.rows == pool.blockRowHeight || pool.rowsIn == pool.height)
            pool.submit();
    }
}

void RestartJpegWriter::finish()
{
    Pool &pool = *m_pool;
    if (pool.rowsIn != pool.height)
        throw WriteError("cannot write JPEG: rows are missing");
    // The rows of blocks still pending are sent before the closing EOI is written.
    pool.work->drain([&pool](BlockRow &row) { pool.send(row); });
    const std::uint8_t end[] = {0xFF, 0xD9};
    pool.output(end, sizeof end);
}

} // namespace imaging
