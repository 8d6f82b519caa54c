// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

namespace imaging {

namespace {

void put16(std::uint8_t *p, std::uint32_t v)
{
    // Little-endian: low byte first.
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t *p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// 14-byte file header plus a 40-byte information header, with no palette, so the pixels start at
// offset 54.
constexpr std::uint32_t kHeaderBytes = 14 + 40;

std::uint64_t rowBytesOf(const Bitmap &bitmap)
{
    // Three bytes per pixel rounded up to a multiple of 4, e.g. width 5 gives 15, padded to 16.
    return (std::uint64_t(bitmap.width()) * 3 + 3) & ~std::uint64_t(3);
}

// The file header and the information header; throws when the picture cannot be stored.
void makeHeader(const Bitmap &bitmap, const PictureInfo &info, std::uint8_t *h)
{
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    const std::uint64_t imageBytes = rowBytesOf(bitmap) * std::uint64_t(bitmap.height());
    // The file and image sizes are stored in 32-bit fields, so the total must fit in 32 bits.
    if (imageBytes + kHeaderBytes > UINT32_MAX)
        throw WriteError("the picture is too large for a BMP file");
    std::memset(h, 0, kHeaderBytes);
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, std::uint32_t(kHeaderBytes + imageBytes));
    put32(h + 10, kHeaderBytes);
    put32(h + 14, 40);
    put32(h + 18, std::uint32_t(bitmap.width()));
    put32(h + 22, std::uint32_t(bitmap.height())); // positive: bottom-up rows
    // One plane, 24 bits per pixel.
    put16(h + 26, 1);
    put16(h + 28, 24);
    put32(h + 30, 0); // BI_RGB
    put32(h + 34, std::uint32_t(imageBytes));
    // 96 dpi in pixels per metre when no resolution is given.
    put32(h + 38, info.resolution ? detail::pixelsPerMetre(info.resolution->horizontal) : 3780);
    put32(h + 42, info.resolution ? detail::pixelsPerMetre(info.resolution->vertical) : 3780);
}

// One row as B, G, R bytes, padded with zeros to a multiple of 4.
void packRow(const Pixel *in, std::int32_t width, std::uint8_t *o, std::uint64_t rowBytes)
{
    std::uint8_t *start = o;
    for (std::int32_t x = 0; x < width; ++x) {
        // With pixels laid out as 0xAARRGGBB, the low byte is blue, giving B, G, R order; alpha is
        // dropped.
        o[0] = std::uint8_t(in[x]);
        o[1] = std::uint8_t(in[x] >> 8);
        o[2] = std::uint8_t(in[x] >> 16);
        o += 3;
    }
    while (std::uint64_t(o - start) < rowBytes)
        *o++ = 0;
}

} // namespace

// The header is validated before anything is allocated, so oversize pictures fail with WriteError;
// bitmap row y goes to file row height - 1 - y.
std::vector<std::uint8_t> encodeBmp(const Bitmap &bitmap, const PictureInfo &info)
{
    std::uint8_t header[kHeaderBytes];
    makeHeader(bitmap, info, header);
    const std::uint64_t rowBytes = rowBytesOf(bitmap);
    std::vector<std::uint8_t> out;
    try {
        out.resize(kHeaderBytes + rowBytes * std::uint64_t(bitmap.height()));
    } catch (const std::bad_alloc &) {
        // A failed allocation is reported as an AllocationError carrying the byte count.
        throw AllocationError(kHeaderBytes + rowBytes * std::uint64_t(bitmap.height()));
    }
    std::memcpy(out.data(), header, kHeaderBytes);
    for (std::int32_t y = 0; y < bitmap.height(); ++y)
        packRow(bitmap.row(y), bitmap.width(),
                out.data() + kHeaderBytes + rowBytes * std::uint64_t(bitmap.height() - 1 - y),
                rowBytes);
    return out;
}

// Streams the header, then the rows bottom first, in blocks of about 1 MiB; the last block may be
// short.
void writeBmp(const Bitmap &bitmap, const ByteOutput &output, const PictureInfo &info)
{
    std::uint8_t header[kHeaderBytes];
    makeHeader(bitmap, info, header);
    output(header, kHeaderBytes);
    const std::uint64_t rowBytes = rowBytesOf(bitmap);
    // At least one row per block, e.g. width 1000 gives 3000-byte rows and 349 rows per block.
    const std::uint64_t rowsPerBlock = std::max<std::uint64_t>(1, (1u << 20) / rowBytes);
    std::vector<std::uint8_t> block(std::size_t(rowBytes * rowsPerBlock));
    std::int32_t y = bitmap.height() - 1;
    while (y >= 0) {
        std::uint64_t n = 0;
        for (; n < rowsPerBlock && y >= 0; ++n, --y)
            packRow(bitmap.row(y), bitmap.width(), block.data() + n * rowBytes, rowBytes);
        output(block.data(), std::size_t(n * rowBytes));
    }
}

void writeBmp(const Bitmap &bitmap, const std::filesystem::path &path, const PictureInfo &info)
{
    // The whole file is built in memory first, then written in one go.
    detail::writeFileBytes(path, encodeBmp(bitmap, info));
}

namespace detail {

void writeFileBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    // What a failed write leaves is removed, but only a regular file: a device such as
    // /dev/full under the name must stay.
    const auto removePartial = [&] {
        std::error_code kind;
        // The error_code keeps symlink_status from throwing; because a symlink's own status is not
        // a regular file, a link under the name is left in place.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, kind)))
            std::remove(path.c_str());
    };
    const auto fail = [&](int error) {
        throw WriteError("cannot write " + path.string() + ": " + std::strerror(error));
    };
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Clearing errno lets a zero return that sets no errno be reported as EIO; short nonzero
        // writes simply loop.
        errno = 0;
        const std::size_t n = std::fwrite(bytes.data() + done, 1, bytes.size() - done, f);
        if (n == 0) {
            const int error = errno ? errno : EIO;
            std::fclose(f);
            removePartial();
            fail(error);
        }
        done += n;
    }
    // Buffered data reaches the disk only here; a full disk shows up in fflush or fclose.
    if (std::fflush(f) != 0) {
        // errno is saved before fclose can change it.
        const int error = errno;
        std::fclose(f);
        removePartial();
        fail(error);
    }
    if (std::fclose(f) != 0) {
        const int error = errno;
        removePartial();
        fail(error);
    }
}

} // namespace detail

} // namespace imaging
