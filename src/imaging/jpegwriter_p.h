// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: the libjpeg compressor both JPEG writers drive.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include <jpeglib.h>

#include "imaging/encode.h"
#include "imaging/pictureinfo.h"

namespace imaging::detail {

constexpr std::size_t kJpegOutChunk = 1 << 16;

// libjpeg reports errors by longjmp and its destination by C callbacks: an exception from
// the output is caught in the callback, kept, and thrown again once back in C++ frames.
struct JpegOut
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr mgr;
    jpeg_destination_mgr dest;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    ByteOutput output;
    std::exception_ptr outputFailure;
    unsigned char buffer[kJpegOutChunk];
    bool created = false;
    std::int32_t height = 0;
    std::int32_t rowsIn = 0;
    std::vector<JSAMPROW> rows;

    JpegOut() = default;
    JpegOut(const JpegOut &) = delete;
    JpegOut &operator=(const JpegOut &) = delete;
    // Here rather than in the writer, so a writer whose set-up throws still frees libjpeg's
    // memory.
    ~JpegOut()
    {
        if (created)
            jpeg_destroy_compress(&cinfo);
    }
};

// What goes into the header besides the pixels; zero density and no profile leave libjpeg's
// defaults (JFIF aspect ratio 1:1, no APP2).
struct HeaderExtras
{
    UINT16 densityX = 0;
    UINT16 densityY = 0;
    const JOCTET *profile = nullptr;
    unsigned int profileSize = 0;
};

// Each false when libjpeg failed (the message kept in the state) or the output threw (the
// exception kept): fail() then throws. Kept C-like inside: nothing with a destructor lives
// between setjmp and longjmp.
bool setUpCompress(JpegOut *s, std::int32_t width, std::int32_t height, int quality,
                   const HeaderExtras *extras);
bool startCompress(JpegOut *s, const HeaderExtras *extras);
bool compressRows(JpegOut *s, JSAMPARRAY rows, JDIMENSION count);
bool finishCompress(JpegOut *s);
[[noreturn]] void fail(JpegOut &s);

// profile: what profileToWrite gives for info, kept alive by the caller.
HeaderExtras headerExtras(const PictureInfo &info, const ColourProfile &profile);

} // namespace imaging::detail
