// SPDX-License-Identifier: MIT
#include "cli/rowsink.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include <QIODevice>

#include "imaging/bitmap.h"
#include "imaging/errors.h"

namespace {

constexpr size_t kOutChunk = 1 << 16;

// ---- JPEG ----

struct JpegOut
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr mgr;
    jpeg_destination_mgr dest;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    QIODevice *device = nullptr;
    unsigned char buffer[kOutChunk];
    bool created = false;

    JpegOut() = default;
    JpegOut(const JpegOut &) = delete;
    JpegOut &operator=(const JpegOut &) = delete;
    // Here rather than in the sink, so a sink whose set-up throws still frees libjpeg's memory.
    ~JpegOut()
    {
        if (created)
            jpeg_destroy_compress(&cinfo);
    }
};

extern "C" void jpegOutError(j_common_ptr cinfo)
{
    auto *out = reinterpret_cast<JpegOut *>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, out->message);
    std::longjmp(out->jump, 1);
}

extern "C" void jpegOutMessage(j_common_ptr) {}

// The device's write returns before libjpeg's longjmp runs, so no C++ frame is skipped.
bool flushTo(JpegOut *out, size_t bytes)
{
    return out->device->write(reinterpret_cast<const char *>(out->buffer), qint64(bytes)) ==
           qint64(bytes);
}

extern "C" void jpegInitDest(j_compress_ptr cinfo)
{
    auto *out = reinterpret_cast<JpegOut *>(cinfo->client_data);
    out->dest.next_output_byte = out->buffer;
    out->dest.free_in_buffer = kOutChunk;
}

extern "C" boolean jpegEmptyDest(j_compress_ptr cinfo)
{
    auto *out = reinterpret_cast<JpegOut *>(cinfo->client_data);
    if (!flushTo(out, kOutChunk)) {
        std::snprintf(out->message, sizeof out->message, "%s",
                      out->device->errorString().toLocal8Bit().constData());
        std::longjmp(out->jump, 1);
    }
    out->dest.next_output_byte = out->buffer;
    out->dest.free_in_buffer = kOutChunk;
    return TRUE;
}

extern "C" void jpegTermDest(j_compress_ptr cinfo)
{
    auto *out = reinterpret_cast<JpegOut *>(cinfo->client_data);
    if (!flushTo(out, kOutChunk - out->dest.free_in_buffer)) {
        std::snprintf(out->message, sizeof out->message, "%s",
                      out->device->errorString().toLocal8Bit().constData());
        std::longjmp(out->jump, 1);
    }
}

// Kept C-like: nothing with a destructor lives between setjmp and longjmp.
bool jpegStart(JpegOut *out, std::int32_t width, std::int32_t height, int quality)
{
    out->message[0] = '\0';
    out->cinfo.err = jpeg_std_error(&out->mgr);
    out->mgr.error_exit = jpegOutError;
    out->mgr.output_message = jpegOutMessage;
    out->cinfo.client_data = out;
    if (setjmp(out->jump))
        return false;
    jpeg_create_compress(&out->cinfo);
    out->created = true;
    out->dest.init_destination = jpegInitDest;
    out->dest.empty_output_buffer = jpegEmptyDest;
    out->dest.term_destination = jpegTermDest;
    out->cinfo.dest = &out->dest;
    out->cinfo.image_width = JDIMENSION(width);
    out->cinfo.image_height = JDIMENSION(height);
    // The imaging library's writer: B, G, R, X words, defaults, baseline at this quality.
    out->cinfo.input_components = 4;
    out->cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&out->cinfo);
    jpeg_set_quality(&out->cinfo, quality, TRUE);
    out->cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&out->cinfo, TRUE);
    return true;
}

bool jpegRows(JpegOut *out, JSAMPARRAY rows, JDIMENSION count)
{
    if (setjmp(out->jump))
        return false;
    JDIMENSION done = 0;
    while (done < count)
        done += jpeg_write_scanlines(&out->cinfo, rows + done, count - done);
    return true;
}

bool jpegEnd(JpegOut *out)
{
    if (setjmp(out->jump))
        return false;
    jpeg_finish_compress(&out->cinfo);
    return true;
}

class JpegSink final : public RowSink
{
public:
    JpegSink(QIODevice &device, std::int32_t width, std::int32_t height, int quality)
        : m_out(std::make_unique<JpegOut>())
    {
        m_out->device = &device;
        if (!jpegStart(m_out.get(), width, height, std::clamp(quality, 0, 100)))
            fail();
    }
    void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) override
    {
        m_rows.resize(static_cast<size_t>(rows));
        for (std::int32_t i = 0; i < rows; ++i)
            m_rows[size_t(i)] =
                reinterpret_cast<JSAMPROW>(const_cast<imaging::Pixel *>(pixels + i * stride));
        if (!jpegRows(m_out.get(), m_rows.data(), JDIMENSION(rows)))
            fail();
    }
    void finish() override
    {
        if (!jpegEnd(m_out.get()))
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw imaging::WriteError(std::string("cannot write JPEG: ") + m_out->message);
    }

    std::unique_ptr<JpegOut> m_out;
    std::vector<JSAMPROW> m_rows;
};

// ---- PNG ----

struct PngOut
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice *device = nullptr;
    char message[256] = {};
    char reason[256] = {};

    PngOut() = default;
    PngOut(const PngOut &) = delete;
    PngOut &operator=(const PngOut &) = delete;
    // Here rather than in the sink, so a sink whose set-up throws still frees libpng's memory.
    ~PngOut()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// A separate function, so the Qt temporaries are gone before png_error's longjmp.
void keepReason(PngOut *out)
{
    std::snprintf(out->reason, sizeof out->reason, "%s",
                  out->device->errorString().toLocal8Bit().constData());
}

extern "C" void pngOutError(png_structp png, png_const_charp message)
{
    auto *out = static_cast<PngOut *>(png_get_error_ptr(png));
    std::snprintf(out->message, sizeof out->message, "%s", message);
    png_longjmp(png, 1);
}

extern "C" void pngOutWarning(png_structp, png_const_charp) {}

extern "C" void pngOutWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<PngOut *>(png_get_io_ptr(png));
    if (out->device->write(reinterpret_cast<const char *>(data), qint64(length)) !=
        qint64(length)) {
        keepReason(out);
        png_error(png, out->reason);
    }
}

extern "C" void pngOutFlush(png_structp) {}

bool pngStart(PngOut *out, std::int32_t width, std::int32_t height, int level)
{
    out->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, pngOutError, pngOutWarning);
    if (!out->png)
        return false;
    out->info = png_create_info_struct(out->png);
    if (!out->info)
        return false;
    if (setjmp(png_jmpbuf(out->png)))
        return false;
    png_set_write_fn(out->png, out, pngOutWrite, pngOutFlush);
    // libpng refuses more than a million pixels a side by default; the pixel cap is the limit.
    const auto side = png_uint_32(std::min<std::uint64_t>(imaging::kMaxPixels, PNG_UINT_31_MAX));
    png_set_user_limits(out->png, side, side);
    png_set_IHDR(out->png, out->info, png_uint_32(width), png_uint_32(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(out->png, level);
    png_write_info(out->png, out->info);
    png_set_bgr(out->png);
    png_set_filler(out->png, 0, PNG_FILLER_AFTER);
    return true;
}

bool pngRows(PngOut *out, const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows)
{
    if (setjmp(png_jmpbuf(out->png)))
        return false;
    for (std::int32_t i = 0; i < rows; ++i)
        png_write_row(out->png, reinterpret_cast<png_const_bytep>(pixels + i * stride));
    return true;
}

bool pngEnd(PngOut *out)
{
    if (setjmp(png_jmpbuf(out->png)))
        return false;
    png_write_end(out->png, out->info);
    return true;
}

class PngSink final : public RowSink
{
public:
    PngSink(QIODevice &device, std::int32_t width, std::int32_t height, int level)
    {
        m_out.device = &device;
        if (!pngStart(&m_out, width, height, std::clamp(level, 0, 9)))
            fail();
    }
    void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) override
    {
        if (!pngRows(&m_out, pixels, stride, rows))
            fail();
    }
    void finish() override
    {
        if (!pngEnd(&m_out))
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw imaging::WriteError(std::string("cannot write PNG: ") +
                                  (m_out.message[0] ? m_out.message : "out of memory"));
    }
    PngOut m_out;
};

// ---- whole picture ----

class BitmapSink final : public RowSink
{
public:
    explicit BitmapSink(imaging::Bitmap &target) : m_target(target) {}
    void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) override
    {
        for (std::int32_t i = 0; i < rows; ++i)
            std::memcpy(m_target.row(m_next + i), pixels + i * stride,
                        size_t(m_target.width()) * sizeof(imaging::Pixel));
        m_next += rows;
    }
    void finish() override {}

private:
    imaging::Bitmap &m_target;
    std::int32_t m_next = 0;
};

} // namespace

std::unique_ptr<RowSink> MakeJpegSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                      int quality)
{
    return std::make_unique<JpegSink>(out, width, height, quality);
}

std::unique_ptr<RowSink> MakePngSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                     int level)
{
    return std::make_unique<PngSink>(out, width, height, level);
}

std::unique_ptr<RowSink> MakeBitmapSink(imaging::Bitmap &target)
{
    return std::make_unique<BitmapSink>(target);
}
