// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

namespace imaging {

namespace detail {
struct Bytes;
}

enum class Format
{
    Bmp,
    Jpeg,
    Gif,
    Png,
    Webp,
    Tiff,
    Heif,
    Avif
};

struct DecodeOptions
{
    // Pictures with more pixels are refused before anything big is allocated.
    std::uint64_t maxPixels = kMaxPixels;
    // When set, the decoder also reads the embedded colour profile and the resolution into
    // it, and a CMYK JPEG with a profile is converted to sRGB through that profile. RGB and
    // grey pixels stay as stored (convertToSrgb() in colourtransform.h does that part).
    // nullptr keeps the decoder as it always was: neither is even read. Not owned.
    PictureInfo *info = nullptr;
};

// Upright size of a picture (after an EXIF or TIFF orientation and HEIF transforms; a GIF's
// logical screen, an animated WebP's canvas).
struct ImageInfo
{
    Format format = Format::Bmp;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// One row per picture format the program reads. Every place that lists, accepts or decodes
// pictures (open dialogs, drag and drop, the resize tool, quiltora-merge, the desktop entry's
// MIME list) reads this table, so a new format is added here once.
struct FormatEntry
{
    Format format;
    std::string_view name;        // short name: "WebP"
    std::string_view description; // for file type lists: "Portable Network Graphics"
    // Lower case, without the dot; the first is the one a new file gets.
    std::span<const std::string_view> extensions;
    std::span<const std::string_view> mimeTypes;
    bool writable;
    // True when the data starts with the format's signature.
    bool (*matches)(const std::uint8_t *data, std::size_t size);
    // picture, when not nullptr, receives what DecodeOptions::info would.
    ImageInfo (*info)(detail::Bytes in, PictureInfo *picture);
    Bitmap (*decode)(detail::Bytes in, const DecodeOptions &options);
};

// In the order the file type lists show them: the four classic formats first.
std::span<const FormatEntry> formatTable();

const FormatEntry &formatEntry(Format format);

} // namespace imaging
