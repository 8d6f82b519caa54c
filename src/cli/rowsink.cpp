// SPDX-License-Identifier: MIT
#include "cli/rowsink.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QIODevice>

#include "imaging/errors.h"
#include "imaging/jpegwriter.h"
#include "imaging/restartjpegwriter.h"
#include "imaging/pngwriter.h"

namespace {

// Writes to the device; a short write fails with the device's reason.
imaging::ByteOutput deviceOutput(QIODevice &device, const char *what)
{
    return [&device, what](const std::uint8_t *data, std::size_t size) {
        if (device.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            throw imaging::WriteError(std::string("cannot write ") + what + ": " +
                                      device.errorString().toStdString());
    };
}

// The imaging library's writers themselves, fed strip by strip: the same bytes as the
// desktop program's save.
template <typename Writer> class JpegSink final : public RowSink
{
public:
    explicit JpegSink(std::unique_ptr<Writer> writer) : m_writer(std::move(writer)) {}
    void write(const imaging::Pixel *pixels, std::int64_t stride, std::int32_t rows) override
    {
        m_writer->writeRows(pixels, stride, rows);
    }
    void finish() override { m_writer->finish(); }

private:
    std::unique_ptr<Writer> m_writer;
};

// Deflated on every core.
class PngSink final : public RowSink
{
public:
    PngSink(QIODevice &device, std::int32_t width, std::int32_t height, int level,
            const imaging::PictureInfo &info, int threads)
        : m_writer(width, height, level, std::nullopt, deviceOutput(device, "PNG"), threads, info)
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

std::unique_ptr<RowSink> makeJpegSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                      int quality, const imaging::PictureInfo &info, int threads)
{
    // A sheet the desktop program could not hold is ours alone: there rows of blocks are
    // encoded on every core, with restart markers between them, rather than on one thread.
    if (std::uint64_t(width) * std::uint64_t(height) > imaging::kMaxPixels)
        return std::make_unique<JpegSink<imaging::RestartJpegWriter>>(
            std::make_unique<imaging::RestartJpegWriter>(width, height, quality,
                                                         deviceOutput(out, "JPEG"), info, threads));
    return std::make_unique<JpegSink<imaging::JpegWriter>>(std::make_unique<imaging::JpegWriter>(
        width, height, quality, deviceOutput(out, "JPEG"), info));
}

std::unique_ptr<RowSink> makePngSink(QIODevice &out, std::int32_t width, std::int32_t height,
                                     int level, const imaging::PictureInfo &info, int threads)
{
    return std::make_unique<PngSink>(out, width, height, level, info, threads);
}

std::unique_ptr<RowSink> makeBitmapSink(imaging::Bitmap &target)
{
    return std::make_unique<BitmapSink>(target);
}
