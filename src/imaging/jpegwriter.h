// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/encode.h"

namespace imaging {

namespace detail {
struct JpegOut;
}

// The longest side libjpeg writes, a little under the format's 16 bits.
constexpr std::int32_t kJpegMaxSide = 65500;

// Baseline JFIF in colour from rows handed in top down, with the settings of encodeJpeg (the
// same bytes): the quality 0..100 (clamped) handed to jpeg_set_quality with baseline forced,
// libjpeg's defaults otherwise. The file goes out in pieces of 64 KiB as it is made. Failures
// throw WriteError; whatever the output throws passes through. info as for encodeJpeg.
class JpegWriter
{
public:
    JpegWriter(std::int32_t width, std::int32_t height, int quality, ByteOutput output,
               const PictureInfo &info = {});
    ~JpegWriter();
    JpegWriter(const JpegWriter &) = delete;
    JpegWriter &operator=(const JpegWriter &) = delete;

    // count rows of width pixels, stride pixels apart; never more rows than the height.
    void writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count);
    // After the last row: writes the end of the file.
    void finish();

private:
    std::unique_ptr<detail::JpegOut> m_state;
};

} // namespace imaging
