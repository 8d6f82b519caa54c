// SPDX-License-Identifier: MIT
#include "cli/rowsink.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <QIODevice>

#include "imaging/errors.h"
#include "imaging/pngwriter.h"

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
    ~JpegSink() override
    {
        if (m_out->created)
            jpeg_destroy_compress(&m_out->cinfo);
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

// The imaging library's writer itself, fed strip by strip: the same bytes as the desktop
// program's save, its deflating spread over every core.
class PngSink final : public RowSink
{
public:
    PngSink(QIODevice &device, std::int32_t width, std::int32_t height, int level)
        : m_writer(width, height, level, std::nullopt,
                   [&device](const std::uint8_t *data, std::size_t size) {
                       if (device.write(reinterpret_cast<const char *>(data), qint64(size)) !=
                           qint64(size))
                           throw imaging::WriteError("cannot write PNG: " +
                                                     device.errorString().toStdString());
                   })
    {
    }
    void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) override
    {
        m_writer.writeRows(pixels, stride, rows);
    }
    void finish() override { m_writer.finish(); }

private:
    imaging::PngWriter m_writer;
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
