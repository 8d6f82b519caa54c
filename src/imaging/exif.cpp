// SPDX-License-Identifier: MIT
#include <cstring>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"

namespace imaging::detail {

namespace {

// Reads 16- and 32-bit words at offsets from the start of `data` in the TIFF's byte order. A read
// that would run past `size` returns false instead of touching memory, so callers can follow
// offsets taken from the file.
struct TiffReader
{
    const std::uint8_t *data;
    std::size_t size;
    bool bigEndian;

    bool u16(std::size_t at, std::uint32_t &out) const
    {
        // Testing `at > size` first keeps `size - at` from wrapping when an offset from the file
        // lies beyond the data.
        if (at > size || size - at < 2)
            return false;
        out = bigEndian ? (std::uint32_t(data[at]) << 8) | data[at + 1]
                        : (std::uint32_t(data[at + 1]) << 8) | data[at];
        return true;
    }
    bool u32(std::size_t at, std::uint32_t &out) const
    {
        std::uint32_t hi = 0;
        std::uint32_t lo = 0;
        // The 32-bit word is two 16-bit reads. Big-endian bytes 00 00 00 08 give hi 0 and lo 8, so
        // 8; little-endian 08 00 00 00 give lo 8 and hi 0, also 8.
        if (!u16(at, bigEndian ? hi : lo) || !u16(at + 2, bigEndian ? lo : hi))
            return false;
        out = (hi << 16) | lo;
        return true;
    }
};

} // namespace

// Returns 1, meaning no change, for anything it cannot use: a null pointer, a missing "Exif\0\0"
// prefix, or fewer than 8 TIFF bytes after it.
int exifOrientation(const std::uint8_t *data, std::size_t size) noexcept
{
    // APP1 payload: "Exif\0\0", then a TIFF header whose offsets count from its first byte.
    if (!data || size < 6 + 8 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 1;
    return tiffOrientation(data + 6, size - 6);
}

int tiffOrientation(const std::uint8_t *data, std::size_t size) noexcept
{
    // Takes either a bare TIFF block or one still carrying the APP1 "Exif\0\0" prefix.
    if (data && size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
        data += 6;
        size -= 6;
    }
    if (!data || size < 8)
        return 1;
    const std::uint8_t *tiff = data;
    const std::size_t tiffSize = size;
    TiffReader r{tiff, tiffSize, false};
    if (tiff[0] == 'M' && tiff[1] == 'M')
        r.bigEndian = true;
    else if (!(tiff[0] == 'I' && tiff[1] == 'I'))
        return 1;
    std::uint32_t magic = 0;
    std::uint32_t ifd = 0;
    std::uint32_t count = 0;
    // Only classic TIFF (42) is walked; BigTIFF gives 1. The IFD0 offset counts from the TIFF
    // header, and the entry count must lie inside the data.
    if (!r.u16(2, magic) || magic != 42 || !r.u32(4, ifd) || !r.u16(ifd, count))
        return 1;
    // Each IFD0 entry is 12 bytes: tag, type, count, value or offset.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Computed in size_t so that a large offset plus the entry index cannot wrap 32 bits.
        const std::size_t entry = std::size_t(ifd) + 2 + std::size_t(i) * 12;
        std::uint32_t tag = 0;
        std::uint32_t type = 0;
        std::uint32_t n = 0;
        std::uint32_t value = 0;
        if (!r.u16(entry, tag) || !r.u16(entry + 2, type) || !r.u32(entry + 4, n))
            return 1;
        if (tag != 0x0112)
            continue;
        // Orientation must be SHORT (type 3). Its value sits in the first two bytes of the value
        // field, read in the file's byte order; values outside 1..8 fall back to 1.
        if (type != 3 || n < 1 || !r.u16(entry + 8, value))
            return 1;
        return (value >= 1 && value <= 8) ? int(value) : 1;
    }
    return 1;
}

// Needs both XResolution and YResolution in IFD0; any malformed entry along the way makes the
// whole read fail.
bool exifResolution(const std::uint8_t *data, std::size_t size, PictureInfo &info)
{
    if (data && size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
        data += 6;
        size -= 6;
    }
    if (!data || size < 8)
        return false;
    TiffReader r{data, size, false};
    if (data[0] == 'M' && data[1] == 'M')
        r.bigEndian = true;
    else if (!(data[0] == 'I' && data[1] == 'I'))
        return false;
    std::uint32_t magic = 0;
    std::uint32_t ifd = 0;
    std::uint32_t count = 0;
    if (!r.u16(2, magic) || magic != 42 || !r.u32(4, ifd) || !r.u16(ifd, count))
        return false;
    double resolution[2] = {0, 0};
    bool found[2] = {false, false};
    std::uint32_t unit = 2; // inches, TIFF's default
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = std::size_t(ifd) + 2 + std::size_t(i) * 12;
        std::uint32_t tag = 0;
        std::uint32_t type = 0;
        std::uint32_t n = 0;
        if (!r.u16(entry, tag) || !r.u16(entry + 2, type) || !r.u32(entry + 4, n))
            return false;
        if (tag == 0x011A || tag == 0x011B) {
            // RATIONAL: two 32-bit words at an offset.
            std::uint32_t at = 0;
            std::uint32_t numerator = 0;
            std::uint32_t denominator = 0;
            if (type != 5 || n < 1 || !r.u32(entry + 8, at) || !r.u32(at, numerator) ||
                !r.u32(std::size_t(at) + 4, denominator) || denominator == 0)
                return false;
            // Subtracting 0x011A puts X at index 0 and Y at index 1; a repeated tag overwrites the
            // earlier value.
            resolution[tag - 0x011A] = double(numerator) / double(denominator);
            found[tag - 0x011A] = true;
        } else if (tag == 0x0128) {
            // When the unit tag is absent, the default of 2 stays. Only 2 (inch) and 3
            // (centimetre) are accepted below.
            if (type != 3 || n < 1 || !r.u16(entry + 8, unit))
                return false;
        }
    }
    if (!found[0] || !found[1] || (unit != 2 && unit != 3))
        return false;
    setResolution(info, resolution[0], resolution[1], unit == 3 ? 2.54 : 1.0, "EXIF data");
    // Returns whether setResolution actually stored a value, so true rational values can still end
    // in false.
    return info.resolution.has_value();
}

// Inverse mapping: each output pixel fetches its source pixel. Orientations 5..8 swap the sides.
// With orientation 6 on a 4x3 stored picture, the output is 3x4, and output (0,0) reads stored (0,
// 2), the bottom-left.
Bitmap applyOrientation(const Bitmap &stored, int orientation)
{
    const std::int32_t w = stored.width();
    const std::int32_t h = stored.height();
    const bool swap = orientation >= 5 && orientation <= 8;
    Bitmap out(swap ? h : w, swap ? w : h);
    // Carries the transparent colour across, so keyed pixels stay transparent after rotation.
    out.setTransparentColour(stored.transparentColour());
    for (std::int32_t y = 0; y < out.height(); ++y) {
        Pixel *row = out.row(y);
        for (std::int32_t x = 0; x < out.width(); ++x) {
            std::int32_t sx = x;
            std::int32_t sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            // Orientation 1 and any out-of-range value copy the picture unchanged.
            default: break;
            }
            row[x] = stored.pixel(sx, sy);
        }
    }
    return out;
}

} // namespace imaging::detail
