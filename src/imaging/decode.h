// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "imaging/bitmap.h"

namespace imaging {

enum class Format
{
    Bmp,
    Jpeg,
    Gif,
    Png
};

// The format named by the file's extension ("bmp", "jpg", "jpeg", "gif", "png", any case).
std::optional<Format> formatFromPath(const std::filesystem::path &path);

// The format whose signature starts the data, if any of the four.
std::optional<Format> sniffFormat(const void *data, std::size_t size);

struct DecodeOptions
{
    // Pictures with more pixels are refused before anything big is allocated.
    std::uint64_t maxPixels = kMaxPixels;
};

// Upright size of a picture (after the JPEG EXIF orientation; a GIF's logical screen).
struct ImageInfo
{
    Format format = Format::Bmp;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Decodes a picture file. The extension must be one of the four; content of another of the
// four formats is decoded by its content. Throws DecodeError or AllocationError.
//
// What comes out: partial alpha (PNG, BMP alpha masks) is blended onto white; one fully
// transparent colour (PNG tRNS, GIF transparent index) becomes the bitmap's transparent colour,
// moved to a colour no opaque pixel has when the file's own choice clashes. 16-bit samples are
// rounded to 8 bits. No gamma or colour-profile correction (gAMA, iCCP and sRGB are ignored),
// as in viewers without colour management. JPEG EXIF orientation is applied; a JPEG cut short
// is accepted with libjpeg's grey fill, as browsers do. A GIF gives its first frame on the
// logical screen.
Bitmap decodeFile(const std::filesystem::path &path, const DecodeOptions &options = {});

// Decodes a buffer. `expected` is what the caller believes the data is; a recognised
// signature of another format wins.
Bitmap decodeMemory(const void *data, std::size_t size, Format expected,
                    const DecodeOptions &options = {});

// Reads only the headers. Throws DecodeError.
ImageInfo readInfo(const std::filesystem::path &path);
ImageInfo readInfoMemory(const void *data, std::size_t size, Format expected);

} // namespace imaging
