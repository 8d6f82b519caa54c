// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/encode.h"

namespace imaging {

// The same JPEG with a restart marker after every row of blocks (DRI set to one row), which
// lets each row of blocks be encoded on its own: threads encode them at once and the rows go
// out in order. The bytes are those libjpeg writes for restart_in_rows = 1 on one thread.
// For sheets too large for one thread to encode in good time; a few bytes larger than
// JpegWriter's. Failures throw WriteError; whatever the output throws passes through.
class RestartJpegWriter
{
public:
    RestartJpegWriter(std::int32_t width, std::int32_t height, int quality, ByteOutput output,
                      const PictureInfo &info = {}, int threads = 0); // 0: one per core
    ~RestartJpegWriter();
    RestartJpegWriter(const RestartJpegWriter &) = delete;
    RestartJpegWriter &operator=(const RestartJpegWriter &) = delete;

    void writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count);
    void finish();

private:
    struct Pool;
    std::unique_ptr<Pool> m_pool;
};

} // namespace imaging
