// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

class QIODevice;

// Takes the merged picture from the top down, a strip of rows at a time. Throws
// imaging::WriteError when encoding or writing fails.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // rows rows of width pixels, stride pixels apart.
    virtual void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) = 0;
    // Every row has been written.
    virtual void finish() = 0;
};

// Baseline JPEG through the imaging library's writer; info as the writer takes it. Sheets
// larger than a bitmap may be (kMaxPixels) get a restart marker after every row of blocks and
// are encoded on every core.
// threads: for the encoding on every core (0: one per core).
std::unique_ptr<RowSink> makeJpegSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                      int quality, const imaging::PictureInfo &info = {},
                                      int threads = 0);
// 8-bit RGB PNG through the imaging library's writer; info as the writer takes it.
// threads: that deflate (0: one per core).
std::unique_ptr<RowSink> makePngSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                     int level, const imaging::PictureInfo &info = {},
                                     int threads = 0);
// Collects the rows into target (already width x height), for writers that need the whole
// picture (GIF chooses its palette from all pixels; BMP is stored bottom-up).
std::unique_ptr<RowSink> makeBitmapSink(imaging::Bitmap &target);
