// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "imaging/codecs_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

namespace imaging {

namespace {

void put16(std::uint8_t *p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t *p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap &bitmap)
{
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    const std::uint64_t rowBytes = (std::uint64_t(bitmap.width()) * 3 + 3) & ~std::uint64_t(3);
    const std::uint64_t imageBytes = rowBytes * std::uint64_t(bitmap.height());
    constexpr std::uint32_t headerBytes = 14 + 40;
    if (imageBytes + headerBytes > UINT32_MAX)
        throw WriteError("the picture is too large for a BMP file");
    std::vector<std::uint8_t> out;
    try {
        out.resize(headerBytes + imageBytes);
    } catch (const std::bad_alloc &) {
        throw AllocationError(headerBytes + imageBytes);
    }
    std::uint8_t *h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, std::uint32_t(out.size()));
    put32(h + 10, headerBytes);
    put32(h + 14, 40);
    put32(h + 18, std::uint32_t(bitmap.width()));
    put32(h + 22, std::uint32_t(bitmap.height())); // positive: bottom-up rows
    put16(h + 26, 1);
    put16(h + 28, 24);
    put32(h + 30, 0); // BI_RGB
    put32(h + 34, std::uint32_t(imageBytes));
    put32(h + 38, 3780); // 96 dpi in pixels per metre
    put32(h + 42, 3780);
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        std::uint8_t *o = h + headerBytes + rowBytes * std::uint64_t(bitmap.height() - 1 - y);
        const Pixel *in = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            o[0] = std::uint8_t(in[x]);
            o[1] = std::uint8_t(in[x] >> 8);
            o[2] = std::uint8_t(in[x] >> 16);
            o += 3;
        }
    }
    return out;
}

void writeBmp(const Bitmap &bitmap, const std::filesystem::path &path)
{
    detail::writeFileBytes(path, encodeBmp(bitmap));
}

namespace detail {

void writeFileBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    // What a failed write leaves is removed, but only a regular file: a device such as
    // /dev/full under the name must stay.
    const auto removePartial = [&] {
        std::error_code kind;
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
