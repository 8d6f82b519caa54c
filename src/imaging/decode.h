// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "imaging/bitmap.h"
#include "imaging/formats.h"

namespace imaging {

// The format named by the file's extension, any case, by the table in formats.h.
std::optional<Format> formatFromPath(const std::filesystem::path &path);

// The format whose signature starts the data, if any of the table's.
std::optional<Format> sniffFormat(const void *data, std::size_t size);

// Decodes a picture file. The extension must be one the format table knows; content of another
// known format is decoded by its content. Throws DecodeError or AllocationError.
//
// What comes out: partial alpha (PNG, BMP alpha masks, and any alpha channel of WebP, TIFF,
// HEIF and AVIF, as for a PNG with one) is blended onto white; one fully
// transparent colour (PNG tRNS, GIF transparent index) becomes the bitmap's transparent colour,
// moved to a colour no opaque pixel has when the file's own choice clashes. 16-bit samples are
// rounded to 8 bits. No gamma or colour-profile correction is applied to RGB and grey samples
// (options.info receives the profile for that, see formats.h). JPEG EXIF orientation is applied; a
// JPEG cut short is accepted with libjpeg's grey fill, as browsers do. A GIF gives its first frame
// on the logical screen. An animated WebP gives its first frame on its canvas; a TIFF its first
// page with its orientation tag applied; WebP applies an EXIF orientation. HEIF and AVIF give the
// primary image with its rotation, mirror and crop applied and ignore EXIF orientation, which
// those formats leave to the transforms. Samples deeper than 8 bits are reduced to 8.
Bitmap decodeFile(const std::filesystem::path &path, const DecodeOptions &options = {});

// Decodes a buffer. `expected` is what the caller believes the data is; a recognised
// signature of another format wins.
Bitmap decodeMemory(const void *data, std::size_t size, Format expected,
                    const DecodeOptions &options = {});

// Reads only the headers; picture, when not nullptr, receives the colour profile and
// resolution, the same as DecodeOptions::info would. Throws DecodeError.
ImageInfo readInfo(const std::filesystem::path &path, PictureInfo *picture = nullptr);
ImageInfo readInfoMemory(const void *data, std::size_t size, Format expected,
                         PictureInfo *picture = nullptr);

} // namespace imaging
