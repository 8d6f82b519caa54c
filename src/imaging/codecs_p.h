// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: one entry point per codec.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/decode.h"

namespace imaging::detail {

struct Bytes
{
    const std::uint8_t *data = nullptr;
    std::size_t size = 0;
};

// Throws DecodeError when width x height is empty or above the cap, AllocationError never.
void checkSize(std::int64_t width, std::int64_t height, std::uint64_t maxPixels);

ImageInfo bmpInfo(Bytes in, PictureInfo *picture);
Bitmap decodeBmp(Bytes in, const DecodeOptions &options);
ImageInfo jpegInfo(Bytes in, PictureInfo *picture);
Bitmap decodeJpeg(Bytes in, const DecodeOptions &options);
ImageInfo pngInfo(Bytes in, PictureInfo *picture);
Bitmap decodePng(Bytes in, const DecodeOptions &options);
ImageInfo gifInfo(Bytes in, PictureInfo *picture);
Bitmap decodeGif(Bytes in, const DecodeOptions &options);
ImageInfo webpInfo(Bytes in, PictureInfo *picture);
Bitmap decodeWebp(Bytes in, const DecodeOptions &options);
ImageInfo tiffInfo(Bytes in, PictureInfo *picture);
Bitmap decodeTiff(Bytes in, const DecodeOptions &options);
ImageInfo heifInfo(Bytes in, PictureInfo *picture);
Bitmap decodeHeif(Bytes in, const DecodeOptions &options);
ImageInfo avifInfo(Bytes in, PictureInfo *picture);
Bitmap decodeAvif(Bytes in, const DecodeOptions &options);

// EXIF orientation 1..8 from the payload of an APP1 segment; 1 when absent or damaged.
int exifOrientation(const std::uint8_t *data, std::size_t size) noexcept;
// The same from a bare TIFF structure (a WebP EXIF chunk, which may also carry the prefix).
int tiffOrientation(const std::uint8_t *data, std::size_t size) noexcept;

// Turns a picture stored with EXIF orientation 2..8 upright.
Bitmap applyOrientation(const Bitmap &stored, int orientation);

// Decoders mark transparent pixels with alpha 0. This picks a key colour that no opaque
// pixel has (preferred when free), paints the transparent pixels with it and records it.
void keyTransparentPixels(Bitmap &bitmap, Pixel preferred);

// Alpha-blends every pixel of a decoded RGBA (alpha in the top byte) row onto white.
void blendOntoWhite(Pixel *row, std::size_t count);
// The same for premultiplied (associated) alpha: each colour gains 255 - alpha.
void blendPremultipliedOntoWhite(Pixel *row, std::size_t count);

// Memory for a buffer, uninitialised, freed with std::free; from hugeFrom bytes on it is
// rounded up to and aligned on 2 MiB pages where the system gives them on request.
// nullptr when there is not enough memory.
void *allocateLarge(std::uint64_t bytes, std::uint64_t hugeFrom) noexcept;

// Writes the whole buffer; reports any failure with the system's reason.
void writeFileBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);

} // namespace imaging::detail
