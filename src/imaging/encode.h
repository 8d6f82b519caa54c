// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

namespace imaging {

// Writers. Each throws WriteError, with the system's reason for I/O failures (a short write,
// a full disk and a failing close included); a partly written file is removed.
// Those taking a PictureInfo store its resolution and, where the format can carry one, its
// profile unless that is plain sRGB; with an empty PictureInfo the bytes are the same as
// without it. Its notes are not used.

// Receives a file's bytes in order, a piece at a time, on the writer's calling thread. It may
// throw (a full disk, a user who stops the save): the writer stops and the exception passes.
using ByteOutput = std::function<void(const std::uint8_t *data, std::size_t size)>;

// 24-bit uncompressed bottom-up BMP, 96 dpi unless info gives a resolution; never a profile
// (the pixels are taken as sRGB).
std::vector<std::uint8_t> encodeBmp(const Bitmap &bitmap, const PictureInfo &info = {});
void writeBmp(const Bitmap &bitmap, const std::filesystem::path &path,
              const PictureInfo &info = {});
// The same bytes in pieces of about 1 MiB, from the bottom row up, without a copy of the file.
void writeBmp(const Bitmap &bitmap, const ByteOutput &output, const PictureInfo &info = {});

// Baseline JFIF in colour, quality 0..100 handed to jpeg_set_quality with baseline forced.
// JpegWriter streams the same bytes from rows. The profile goes into APP2 markers, the
// resolution into the JFIF density in whole dots per inch.
std::vector<std::uint8_t> encodeJpeg(const Bitmap &bitmap, int quality,
                                     const PictureInfo &info = {});
void writeJpeg(const Bitmap &bitmap, const std::filesystem::path &path, int quality,
               const PictureInfo &info = {});

// 8-bit RGB, not interlaced, zlib level 0..9, a tRNS chunk for a transparent colour.
// transparencyFlag is accepted for the caller's settings and does not change the file.
// PngWriter streams the same bytes from rows, on every core. The profile goes into an iCCP
// chunk, the resolution into pHYs.
std::vector<std::uint8_t> encodePng(const Bitmap &bitmap, int level, bool transparencyFlag = true,
                                    const PictureInfo &info = {});
void writePng(const Bitmap &bitmap, const std::filesystem::path &path, int level,
              bool transparencyFlag = true, const PictureInfo &info = {});

// One 8-bit frame with a palette of at most 256 colours (exact when the picture has that
// few, otherwise quantised); GIF87a, or GIF89a with a transparent entry for a transparent
// colour. transparencyFlag is accepted and does not change the file.
std::vector<std::uint8_t> encodeGif(const Bitmap &bitmap, bool transparencyFlag = true);
void writeGif(const Bitmap &bitmap, const std::filesystem::path &path,
              bool transparencyFlag = true);

struct WebpOptions
{
    int quality = 75;           // 0..100: lossy quality, or the lossless effort
    bool lossless = false;      // libwebp's lossless coder instead of VP8
    bool keepTransparency = true; // the transparent colour is stored as alpha 0
};

// Lossy (VP8) or lossless WebP with libwebp's defaults otherwise, as cwebp -mt -q Q -m 2 for
// lossy and cwebp -mt -lossless -q Q;
// with keepTransparency, pixels of the transparent colour get alpha 0 (extended format).
// Both sides are at most 16383 pixels. The profile goes into an ICCP chunk (extended format);
// the resolution is not stored, WebP has no place for it outside EXIF.
std::vector<std::uint8_t> encodeWebp(const Bitmap &bitmap, const WebpOptions &options,
                                     const PictureInfo &info = {});
void writeWebp(const Bitmap &bitmap, const std::filesystem::path &path, const WebpOptions &options,
               const PictureInfo &info = {});

} // namespace imaging
