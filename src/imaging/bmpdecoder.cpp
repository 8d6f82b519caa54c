// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

// BMP compression codes.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;
// Code 6 is accepted like code 3, but it also takes a fourth (alpha) mask when the masks follow a
// 40-byte header.
constexpr std::uint32_t kAlphaBitfields = 6;

// Failures found while parsing in this file are thrown as DecodeError with this prefix;
// [[noreturn]] lets checks call it without a fall-through path.
[[noreturn]] void bad(const std::string &why)
{
    throw DecodeError("damaged BMP file: " + why);
}

struct Reader
{
    Bytes in;
    // The test is written as a subtraction after at <= size so that at + n can never wrap around.
    bool has(std::uint64_t at, std::uint64_t n) const { return at <= in.size && in.size - at >= n; }
    // Little-endian, and throws on truncation instead of returning a default, so no field read
    // past the end of the input goes unnoticed.
    std::uint32_t u16(std::uint64_t at) const
    {
        if (!has(at, 2))
            bad("the file is truncated");
        return std::uint32_t(in.data[at]) | std::uint32_t(in.data[at + 1]) << 8;
    }
    std::uint32_t u32(std::uint64_t at) const { return u16(at) | u16(at + 2) << 16; }
    // Reinterprets the bits as two's complement, so a negative stored height reaches readHeader as
    // a negative number.
    std::int32_t i32(std::uint64_t at) const { return std::int32_t(u32(at)); }
};

// One channel of a bit-field pixel.
struct Channel
{
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // shift is the lowest set bit and bits the length of the unbroken run of ones from there, e.g.
    // 0x03E0 gives shift 5 and bits 5; set bits above a gap are ignored, and a zero mask leaves
    // bits 0.
    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        // The shift + bits < 32 guard keeps a mask that reaches bit 31 from being shifted by 32.
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1))
            ++bits;
    }
    // Fewer than 8 bits are widened by repeating them (5 bits abcde give abcdeabc).
    std::uint32_t value(std::uint32_t pixel) const
    {
        if (!bits)
            return 0;
        std::uint32_t v = (pixel & mask) >> shift;
        // More than 8 bits keeps only the top 8, e.g. 10 bits drop their lowest 2.
        if (bits > 8)
            return v >> (bits - 8);
        std::uint32_t out = 0;
        int filled = 0;
        // Trace for 5 bits: pass 1 puts v << 3 (abcde000), pass 2 adds v >> 2 (abc), giving
        // abcdeabc; a 1-bit field of 1 fills all 8 bits, giving 0xFF.
        while (filled < 8) {
            out |= (bits + filled <= 8) ? v << (8 - bits - filled) : v >> (bits + filled - 8);
            filled += bits;
        }
        return out & 0xFF;
    }
};

// Width and height are 64-bit so that negating a stored height of INT32_MIN cannot overflow;
// palette stays empty unless readHeader was asked for it.
struct Header
{
    std::uint64_t dataOffset = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    std::vector<Pixel> palette;
    std::int32_t pixelsPerMetreX = 0; // 0 when the header has none
    std::int32_t pixelsPerMetreY = 0;
};

// With withPalette false, the colour table is neither read nor checked, so an info-only read can
// succeed where a full decode fails.
Header readHeader(Bytes in, bool withPalette)
{
    const Reader r{in};
    // 18 bytes cover the 14-byte file header plus the header-size word at offset 14.
    if (in.size < 18 || in.data[0] != 'B' || in.data[1] != 'M')
        bad("no BMP signature");
    Header h;
    h.dataOffset = r.u32(10);
    h.headerSize = r.u32(14);
    const std::uint32_t hs = h.headerSize;
    if (hs != 12 && (hs < 16 || hs > 124))
        bad("unknown header size " + std::to_string(hs));
    // Once the whole information header is known to be present, the fixed-offset reads inside it
    // cannot fail; reads past it (masks, palette) are still checked by Reader.
    if (!r.has(14, hs))
        bad("the file is truncated");
    std::uint32_t colours = 0;
    if (hs == 12) {
        // OS/2 1.x BITMAPCOREHEADER: 16-bit unsigned sizes.
        h.width = r.u16(18);
        h.height = r.u16(20);
        h.bpp = int(r.u16(24));
    } else {
        h.width = r.i32(18);
        h.height = r.i32(22);
        h.bpp = int(r.u16(28));
        // Each field is read only when the header is long enough to hold it, e.g. the colour count
        // at 46..49 needs 14 + 36 bytes.
        h.compression = hs >= 20 ? r.u32(30) : kRgb;
        colours = hs >= 36 ? r.u32(46) : 0;
        if (hs >= 32) {
            h.pixelsPerMetreX = r.i32(38);
            h.pixelsPerMetreY = r.i32(42);
        }
        // OS/2 2.x headers (sizes other than Windows' own) reuse 3 and 4 for Huffman and RLE24.
        const bool os2 = hs != 40 && hs != 52 && hs != 56 && hs != 108 && hs != 124;
        // This runs before the compression switch, which would otherwise accept 3 as bit fields
        // and give 4 the JPEG message.
        if (os2 && (h.compression == 3 || h.compression == 4))
            bad("OS/2 Huffman and RLE24 compression are not supported");
    }
    if (h.width <= 0)
        bad("the width is " + std::to_string(h.width));
    // A negative height means rows are stored top row first.
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (h.height == 0)
        bad("the height is 0");
    // Tested before the depth, so such files are refused for their compression whatever bpp they
    // state.
    if (h.compression == kJpeg || h.compression == kPng)
        bad("embedded JPEG or PNG data is not supported");
    switch (h.bpp) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        bad(std::to_string(h.bpp) + " bits per pixel");
    }
    switch (h.compression) {
    case kRgb:
        break;
    case kRle8:
        if (h.bpp != 8)
            bad("RLE8 needs 8 bits per pixel");
        break;
    case kRle4:
        if (h.bpp != 4)
            bad("RLE4 needs 4 bits per pixel");
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (h.bpp != 16 && h.bpp != 32)
            bad("bit fields need 16 or 32 bits per pixel");
        break;
    case kJpeg:
    case kPng:
        bad("embedded JPEG or PNG data is not supported");
    default:
        bad("unknown compression " + std::to_string(h.compression));
    }
    // decodeRle only places rows from the bottom up.
    if ((h.compression == kRle8 || h.compression == kRle4) && h.topDown)
        bad("compressed pictures cannot be stored top-down");

    // The file header is 14 bytes, so whatever follows the information header starts at 14 + hs.
    std::uint64_t paletteStart = 14 + std::uint64_t(hs);
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        const bool alpha = h.compression == kAlphaBitfields;
        // Headers of 52 bytes or more hold the masks themselves at 54..65, plus alpha at 66 from
        // 56 bytes on.
        if (hs >= 52) {
            h.masks = {r.u32(54), r.u32(58), r.u32(62), hs >= 56 ? r.u32(66) : 0};
        } else {
            // A 40-byte header is followed by the masks.
            h.masks = {r.u32(paletteStart), r.u32(paletteStart + 4), r.u32(paletteStart + 8),
                       alpha ? r.u32(paletteStart + 12) : 0};
            // The colour table, if any, follows the masks.
            paletteStart += alpha ? 16 : 12;
        }
    } else if (h.bpp == 16) {
        // Without bit fields, 16 bits mean 5-5-5 and 32 bits mean 8-8-8; alpha stays 0, so those
        // pixels decode opaque.
        h.masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (h.bpp == 32) {
        h.masks = {0xFF0000, 0xFF00, 0xFF, 0};
    }
    for (int c = 0; c < 3; ++c) {
        // Only overlap with the alpha mask is tested here.
        if (h.masks[std::size_t(c)] & h.masks[3])
            bad("overlapping bit fields");
    }

    if (h.bpp <= 8 && withPalette) {
        // Depth bounds the palette: 1 << bpp entries, e.g. 256 at 8 bits.
        const std::uint32_t most = 1u << h.bpp;
        if (colours > most)
            bad("the palette claims " + std::to_string(colours) + " colours");
        std::uint64_t n = colours ? colours : most;
        const std::uint64_t entry = hs == 12 ? 3 : 4;
        // Palettes shorter than the depth allows end where the pixels begin; pixels right
        // after the header leave no room for one, and reading it from them would be wrong.
        if (h.dataOffset >= paletteStart)
            n = std::min(n, (h.dataOffset - paletteStart) / entry);
        // n is at most 256, so n * entry cannot overflow.
        if (!r.has(paletteStart, n * entry))
            bad("the file is truncated inside the palette");
        if (n == 0)
            bad("no palette");
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint8_t *p = in.data + paletteStart + i * entry;
            // Entries are stored blue, green, red, followed by a pad byte unless the header is the
            // 12-byte kind.
            h.palette.push_back(rgb(p[2], p[1], p[0]));
        }
    }
    // This also guarantees that in.size - dataOffset in decodeBmp does not wrap.
    if (h.dataOffset >= in.size)
        bad("no pixel data");
    return h;
}

// Reads two-byte records: a nonzero count repeats the next byte; a zero count is an escape (0 end
// of line, 1 end of picture, 2 jump, larger values start a literal run). out must already be
// filled, since skipped pixels are not written.
void decodeRle(Bytes in, const Header &h, const std::array<Pixel, 256> &lut, Bitmap &out)
{
    const std::uint64_t w = std::uint64_t(h.width);
    const std::uint64_t rows = std::uint64_t(h.height);
    const bool four = h.compression == kRle4;
    std::uint64_t pos = h.dataOffset;
    std::uint64_t x = 0;
    std::uint64_t y = 0; // counts from the bottom row
    const auto put = [&](std::uint32_t index) {
        // put does no bounds checks; every run checks y < rows and x + count <= w before calling
        // it.
        out.setPixel(std::int32_t(x), std::int32_t(rows - 1 - y), lut[index & 0xFF]);
        ++x;
    };
    while (true) {
        if (pos + 2 > in.size)
            bad("the compressed data ends without an end marker");
        const std::uint32_t n = in.data[pos];
        const std::uint32_t c = in.data[pos + 1];
        pos += 2;
        if (n > 0) {
            if (y >= rows || x + n > w)
                bad("a compressed run runs past the picture");
            for (std::uint32_t i = 0; i < n; ++i)
                put(four ? ((i & 1) ? (c & 0x0F) : (c >> 4)) : c);
            continue;
        }
        if (c == 0) {
            x = 0;
            ++y;
        } else if (c == 1) {
            return;
        } else if (c == 2) {
            if (pos + 2 > in.size)
                bad("the compressed data ends without an end marker");
            x += in.data[pos];
            y += in.data[pos + 1];
            pos += 2;
            // A jump may land exactly at x == w or y == rows; any run drawn from there is then
            // refused by the run checks.
            if (x > w || y > rows)
                bad("a compressed jump leaves the picture");
        } else {
            // Literal runs hold c pixels, two per byte in RLE4, padded to an even byte count, e.g.
            // RLE4 with c 5 reads 3 bytes and skips 4.
            const std::uint64_t bytes = four ? (c + 1) / 2 : c;
            const std::uint64_t padded = (bytes + 1) & ~std::uint64_t(1);
            // Only the unpadded bytes must be present; a missing pad byte is then caught by the
            // next record read.
            if (pos + bytes > in.size)
                bad("the compressed data ends without an end marker");
            if (y >= rows || x + c > w)
                bad("a compressed run runs past the picture");
            for (std::uint32_t i = 0; i < c; ++i) {
                const std::uint8_t b = in.data[pos + (four ? i / 2 : i)];
                put(four ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            pos += padded;
        }
    }
}

// Pixels per metre; both 0 is the usual "not given".
void readResolution(const Header &h, PictureInfo *info)
{
    // 0.0254 is the number of metres in an inch; nothing is recorded when info is null or neither
    // value is given.
    if (info && (h.pixelsPerMetreX != 0 || h.pixelsPerMetreY != 0))
        setResolution(*info, h.pixelsPerMetreX, h.pixelsPerMetreY, 0.0254, "BMP header");
}

} // namespace

// Parses only the header and checks the size against kMaxPixels; neither the palette nor the pixel
// data is checked.
ImageInfo bmpInfo(Bytes in, PictureInfo *picture)
{
    const Header h = readHeader(in, false);
    checkSize(h.width, h.height, kMaxPixels);
    readResolution(h, picture);
    return {Format::Bmp, std::int32_t(h.width), std::int32_t(h.height)};
}

Bitmap decodeBmp(Bytes in, const DecodeOptions &options)
{
    const Header h = readHeader(in, true);
    // The size limit is checked before any pixels are allocated.
    checkSize(h.width, h.height, options.maxPixels);
    readResolution(h, options.info);
    const std::uint64_t w = std::uint64_t(h.width);
    const std::uint64_t rows = std::uint64_t(h.height);

    // A 256-entry table serves every depth of 8 bits or less; RLE indices are masked to 8 bits
    // before lookup.
    std::array<Pixel, 256> lut;
    lut.fill(rgb(0, 0, 0)); // indices past a short palette show black
    std::copy_n(h.palette.begin(), std::min<std::size_t>(h.palette.size(), 256), lut.begin());

    if (h.compression == kRle8 || h.compression == kRle4) {
        Bitmap out{std::int32_t(w), std::int32_t(rows)};
        // Pixels that end-of-line or jump escapes skip take palette entry 0.
        out.fill(lut[0]); // pixels the runs skip
        decodeRle(in, h, lut, out);
        return out;
    }

    // Uncompressed rows are padded to 4 bytes; the last row's padding may be missing.
    const std::uint64_t rowBits = w * std::uint64_t(h.bpp);
    // Example: 3 pixels at 24 bits give rowBits 72, stride 12 and needed 12 * (rows - 1) + 9.
    const std::uint64_t stride = ((rowBits + 31) / 32) * 4;
    const std::uint64_t needed = stride * (rows - 1) + (rowBits + 7) / 8;
    if (needed > in.size - h.dataOffset)
        bad("the file is truncated (" + std::to_string(in.size - h.dataOffset) + " of " +
            std::to_string(needed) + " bytes of pixels)");

    // Left uninitialised because the loop below writes every x of every row exactly once.
    Bitmap out = Bitmap::uninitialised(std::int32_t(w), std::int32_t(rows));
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    bool anyAlpha = false;
    for (std::uint64_t r = 0; r < rows; ++r) {
        const std::uint8_t *src = in.data + h.dataOffset + r * stride;
        // Bottom-up files store the last picture row first.
        Pixel *dst = out.row(std::int32_t(h.topDown ? r : rows - 1 - r));
        switch (h.bpp) {
        case 1:
        case 2:
        case 4:
        case 8: {
            const int per = 8 / h.bpp;
            const std::uint32_t mask = (1u << h.bpp) - 1;
            for (std::uint64_t x = 0; x < w; ++x) {
                const std::uint8_t b = src[x / per];
                // The leftmost pixel sits in the high bits, e.g. at 4 bits x 0 uses shift 4 and x
                // 1 uses shift 0.
                const int shift = 8 - h.bpp * (int(x % per) + 1);
                dst[x] = lut[(b >> shift) & mask];
            }
            break;
        }
        case 24:
            for (std::uint64_t x = 0; x < w; ++x)
                dst[x] = rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        // Reached only for 16 and 32 bits, given the depth check in readHeader.
        default: {
            const bool wide = h.bpp == 32;
            for (std::uint64_t x = 0; x < w; ++x) {
                const std::uint32_t p =
                    wide ? std::uint32_t(src[4 * x]) | std::uint32_t(src[4 * x + 1]) << 8 |
                               std::uint32_t(src[4 * x + 2]) << 16 |
                               std::uint32_t(src[4 * x + 3]) << 24
                         : std::uint32_t(src[2 * x]) | std::uint32_t(src[2 * x + 1]) << 8;
                // Without an alpha mask every pixel is opaque.
                const std::uint32_t a = alpha.bits ? alpha.value(p) : 255;
                anyAlpha = anyAlpha || a != 0;
                dst[x] = (a << 24) | (red.value(p) << 16) | (green.value(p) << 8) | blue.value(p);
            }
            break;
        }
        }
    }
    // Only bit-field pixels can have an alpha mask, so palette and 24-bit pictures skip this pass.
    if (alpha.bits) {
        // An alpha mask whose values are all 0 is an unused field, not a clear picture.
        for (std::uint64_t r = 0; r < rows; ++r) {
            Pixel *row = out.row(std::int32_t(r));
            if (anyAlpha)
                blendOntoWhite(row, std::size_t(w));
            else
                for (std::uint64_t x = 0; x < w; ++x)
                    row[x] |= 0xFF000000u;
        }
    }
    return out;
}

} // namespace imaging::detail
