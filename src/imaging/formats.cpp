// SPDX-License-Identifier: MIT
#include "imaging/formats.h"

#include <array>
#include <cstring>

#include "imaging/codecs_p.h"

namespace imaging {

namespace {

using namespace std::string_view_literals;

// The whole 8-byte PNG signature must match.
bool isPng(const std::uint8_t *p, std::size_t size)
{
    static constexpr std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return size >= 8 && std::memcmp(p, png, 8) == 0;
}

bool isJpeg(const std::uint8_t *p, std::size_t size)
{
    // The start-of-image marker FF D8, followed by the FF that opens the next marker.
    return size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

bool isGif(const std::uint8_t *p, std::size_t size)
{
    // Only the GIF87a and GIF89a headers count.
    return size >= 6 && std::memcmp(p, "GIF8", 4) == 0 && (p[4] == '7' || p[4] == '9') &&
           p[5] == 'a';
}

bool isBmp(const std::uint8_t *p, std::size_t size)
{
    // Only the two letters "BM" are tested, so any data starting with them is taken as BMP.
    return size >= 2 && p[0] == 'B' && p[1] == 'M';
}

bool isWebp(const std::uint8_t *p, std::size_t size)
{
    // A RIFF container whose form type at offset 8 is WEBP; the RIFF length at 4..7 is not
    // checked.
    return size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0;
}

bool isTiff(const std::uint8_t *p, std::size_t size)
{
    // Classic TIFF (42) and BigTIFF (43), either byte order.
    return size >= 4 && ((p[0] == 'I' && p[1] == 'I' && (p[2] == 42 || p[2] == 43) && p[3] == 0) ||
                         (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && (p[3] == 42 || p[3] == 43)));
}

enum class Brand
{
    Other,
    Heif,
    Avif
};

// Reads exactly four bytes at `b`, which the caller must have. The AVIF list is tried before the
// HEIF list.
Brand classifyBrand(const std::uint8_t *b)
{
    static constexpr std::array<const char *, 2> avif = {"avif", "avis"};
    static constexpr std::array<const char *, 10> heif = {"heic", "heix", "hevc", "hevx", "heim",
                                                          "heis", "hevm", "hevs", "mif1", "msf1"};
    for (const char *brand : avif) {
        if (std::memcmp(b, brand, 4) == 0)
            return Brand::Avif;
    }
    for (const char *brand : heif) {
        if (std::memcmp(b, brand, 4) == 0)
            return Brand::Heif;
    }
    return Brand::Other;
}

// HEIF and AVIF share the ISO file container: an "ftyp" box whose brands tell them apart.
// An AV1 brand anywhere makes it AVIF; the generic "mif1" alone counts as HEIF.
Brand isoBrand(const std::uint8_t *p, std::size_t size)
{
    // Box layout: a big-endian 32-bit size, "ftyp", the major brand at 8, a minor version at 12,
    // then compatible brands from 16.
    if (size < 16 || std::memcmp(p + 4, "ftyp", 4) != 0)
        return Brand::Other;
    // The declared box size is clamped to the data, so the brand scan never reads past `size`. A
    // box size below 20 scans no compatible brands.
    const std::size_t boxSize =
        std::min<std::size_t>(size, (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) |
                                        (std::size_t(p[2]) << 8) | p[3]);
    Brand found = classifyBrand(p + 8);
    // Stops at the first AVIF brand. Major "mif1" (HEIF) followed by compatible "avif" gives AVIF;
    // major "heic" followed by "mif1" stays HEIF.
    for (std::size_t at = 16; at + 4 <= boxSize && found != Brand::Avif; at += 4) {
        const Brand b = classifyBrand(p + at);
        if (b != Brand::Other)
            found = b == Brand::Avif || found == Brand::Other ? b : found;
    }
    return found;
}

bool isHeif(const std::uint8_t *p, std::size_t size)
{
    return isoBrand(p, size) == Brand::Heif;
}

bool isAvif(const std::uint8_t *p, std::size_t size)
{
    return isoBrand(p, size) == Brand::Avif;
}

// formatFromPath compares these against the extension lower-cased and without its dot, so entries
// must be lower case.
constexpr std::array gifExtensions = {"gif"sv};
constexpr std::array jpegExtensions = {"jpg"sv, "jpeg"sv};
constexpr std::array bmpExtensions = {"bmp"sv};
constexpr std::array pngExtensions = {"png"sv};
constexpr std::array webpExtensions = {"webp"sv};
constexpr std::array tiffExtensions = {"tif"sv, "tiff"sv};
constexpr std::array heifExtensions = {"heic"sv, "heif"sv, "hif"sv};
constexpr std::array avifExtensions = {"avif"sv};

constexpr std::array gifMime = {"image/gif"sv};
constexpr std::array jpegMime = {"image/jpeg"sv};
constexpr std::array bmpMime = {"image/bmp"sv};
constexpr std::array pngMime = {"image/png"sv};
constexpr std::array webpMime = {"image/webp"sv};
constexpr std::array tiffMime = {"image/tiff"sv};
constexpr std::array heifMime = {"image/heic"sv, "image/heif"sv};
constexpr std::array avifMime = {"image/avif"sv};

// The order of the file type lists. The signature tests never overlap, so the order does not
// decide a sniff.
const std::array<FormatEntry, 8> table = {{
    {Format::Gif, "GIF"sv, "Graphics Interchange Format"sv, gifExtensions, gifMime, true, isGif,
     detail::gifInfo, detail::decodeGif},
    {Format::Jpeg, "JPEG"sv, "Joint Photographic Experts Group"sv, jpegExtensions, jpegMime, true,
     isJpeg, detail::jpegInfo, detail::decodeJpeg},
    {Format::Bmp, "BMP"sv, "Bitmap Picture"sv, bmpExtensions, bmpMime, true, isBmp, detail::bmpInfo,
     detail::decodeBmp},
    {Format::Png, "PNG"sv, "Portable Network Graphics"sv, pngExtensions, pngMime, true, isPng,
     detail::pngInfo, detail::decodePng},
    {Format::Webp, "WebP"sv, "WebP Picture"sv, webpExtensions, webpMime, true, isWebp,
     detail::webpInfo, detail::decodeWebp},
    {Format::Tiff, "TIFF"sv, "Tagged Image File Format"sv, tiffExtensions, tiffMime, false, isTiff,
     detail::tiffInfo, detail::decodeTiff},
    {Format::Heif, "HEIF"sv, "High Efficiency Image File"sv, heifExtensions, heifMime, false,
     isHeif, detail::heifInfo, detail::decodeHeif},
    {Format::Avif, "AVIF"sv, "AV1 Image File Format"sv, avifExtensions, avifMime, false, isAvif,
     detail::avifInfo, detail::decodeAvif},
}};

} // namespace

// A view of the static table, valid for the whole program.
std::span<const FormatEntry> formatTable()
{
    return table;
}

const FormatEntry &formatEntry(Format format)
{
    // Linear search over the table's eight rows.
    for (const auto &entry : table) {
        if (entry.format == format)
            return entry;
    }
    return table.front(); // unreachable: every enumerator has a row
}

} // namespace imaging
