// SPDX-License-Identifier: MIT
#include "imaging/memorybudget.h"

#include <algorithm>
#include <limits>

#include "imaging/errors.h"

namespace imaging {

namespace detail {
// The two system figures, from memorybudget_posix.cpp.
std::optional<std::uint64_t> addressSpaceLeft();
std::optional<std::uint64_t> memAvailable();
} // namespace detail

namespace {

// Peak bytes per pixel of each decoder, the 4-byte bitmap included. JPEG, WebP and TIFF may
// turn the picture upright into a second bitmap; a progressive JPEG keeps its coefficients
// (2 bytes per sample) while the bitmap fills. libheif holds the YCbCr planes (up to 16 bits
// in 4:4:4) and an interleaved RGB(A) picture before we copy it into the bitmap.
std::uint32_t bytesPerPixel(Format format)
{
    switch (format) {
    case Format::Bmp:
    case Format::Png:
    case Format::Gif:
        return 4;
    case Format::Jpeg:
    case Format::Webp:
    case Format::Tiff:
        return 8;
    case Format::Heif:
    case Format::Avif:
        return 10;
    }
    return 8;
}

} // namespace

std::optional<std::uint64_t> availableMemory()
{
    const auto room = detail::addressSpaceLeft();
    const auto physical = detail::memAvailable();
    if (room && physical)
        return std::min(*room, *physical);
    return room ? room : physical;
}

std::uint64_t memoryNeed(std::int64_t width, std::int64_t height, std::uint32_t bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return 0;
    const auto pixels = std::uint64_t(width) * std::uint64_t(height); // both below 2^31
    if (pixels > std::numeric_limits<std::uint64_t>::max() / bytesPerPixel)
        return std::numeric_limits<std::uint64_t>::max();
    return pixels * bytesPerPixel;
}

std::uint64_t decodeMemoryNeed(Format format, std::int64_t width, std::int64_t height)
{
    return memoryNeed(width, height, bytesPerPixel(format));
}

void requireMemory(std::int64_t width, std::int64_t height, std::uint64_t need)
{
    const auto available = availableMemory();
    if (available && need > *available)
        throw MemoryShortError(width, height, need, *available);
}

} // namespace imaging
