// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <png.h>

#include "imaging/codecs_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

constexpr std::size_t kMessageSize = 256;

// libpng refuses more than a million pixels a side by default; the pixel cap is the limit.
constexpr png_uint_32 kSideLimit =
    png_uint_32(std::min<std::uint64_t>(kMaxPixels, PNG_UINT_31_MAX));

extern "C" void pngError(png_structp png, png_const_charp message)
{
    auto *buffer = static_cast<char *>(png_get_error_ptr(png));
    std::snprintf(buffer, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

// libpng warns about ancillary trouble (bad CRC in a text chunk and the like); not for stderr.
extern "C" void pngWarning(png_structp, png_const_charp) {}

enum class PngAlpha
{
    None,
    Key,  // one fully transparent colour: becomes the bitmap's transparent colour
    Blend // other alpha: blended onto white
};

struct PngReadJob
{
    Bytes in;
    std::size_t position = 0;
    bool headerOnly = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PngAlpha alpha = PngAlpha::None;
    Pixel preferredKey = 0;
    Pixel *pixels = nullptr;
    std::int64_t stride = 0;
    char message[kMessageSize] = {};
};

extern "C" void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto *job = static_cast<PngReadJob *>(png_get_io_ptr(png));
    if (job->in.size - job->position < length)
        png_error(png, "the file is truncated");
    std::memcpy(out, job->in.data + job->position, length);
    job->position += length;
}

std::uint32_t scaleSample(std::uint32_t v, int depth)
{
    if (depth == 16)
        return (v * 255 + 32767) / 65535;
    const std::uint32_t max = (1u << depth) - 1;
    return (std::min(v, max) * 255 + max / 2) / max;
}

void classifyAlpha(png_structp png, png_infop info, PngReadJob *job)
{
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type & PNG_COLOR_MASK_ALPHA) {
        job->alpha = PngAlpha::Blend;
        return;
    }
    if (!png_get_valid(png, info, PNG_INFO_tRNS))
        return;
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    png_get_tRNS(png, info, &alphas, &count, &colour);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int paletteSize = 0;
        png_get_PLTE(png, info, &palette, &paletteSize);
        int zero = -1;
        int zeros = 0;
        bool partial = false;
        for (int i = 0; i < count && i < paletteSize; ++i) {
            if (alphas[i] == 0) {
                zero = i;
                ++zeros;
            } else if (alphas[i] != 255) {
                partial = true;
            }
        }
        if (zeros == 0 && !partial)
            return;
        if (zeros == 1 && !partial) {
            job->alpha = PngAlpha::Key;
            job->preferredKey = rgb(palette[zero].red, palette[zero].green, palette[zero].blue);
        } else {
            job->alpha = PngAlpha::Blend;
        }
        return;
    }
    job->alpha = PngAlpha::Key;
    if (type == PNG_COLOR_TYPE_GRAY) {
        const std::uint32_t g = scaleSample(colour->gray, depth);
        job->preferredKey = rgb(g, g, g);
    } else {
        job->preferredKey = rgb(scaleSample(colour->red, depth), scaleSample(colour->green, depth),
                                scaleSample(colour->blue, depth));
    }
}

// Kept C-like: nothing with a destructor lives between setjmp and the last longjmp.
bool runPngDecode(PngReadJob *job)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, job->message, pngError, pngWarning);
    if (!png) {
        std::snprintf(job->message, kMessageSize, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job->message, kMessageSize, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job, pngRead);
    png_set_user_limits(png, kSideLimit, kSideLimit);
    // Text, profiles and suggested palettes are never used; skipping them also skips the
    // inflating and the allocations a forged chunk length would ask for.
    static constexpr png_byte ignored[] = {'i', 'T', 'X', 't', '\0', 't', 'E', 'X', 't', '\0',
                                           'z', 'T', 'X', 't', '\0', 'i', 'C', 'C', 'P', '\0',
                                           's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, 6);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_read_info(png, info);
    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    if (job->headerOnly || !job->pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    classifyAlpha(png, info, job);
    const int type = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16)
        png_set_scale_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !hasTrns)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(job->width) * 4)
        png_error(png, "unexpected row layout");
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t y = 0; y < job->height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(job->pixels + job->stride * y), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void runHeader(PngReadJob &job)
{
    job.headerOnly = true;
    if (!runPngDecode(&job))
        throw DecodeError(std::string("damaged PNG file: ") + job.message);
    job.headerOnly = false;
    job.position = 0;
}

} // namespace

ImageInfo pngInfo(Bytes in)
{
    PngReadJob job;
    job.in = in;
    runHeader(job);
    checkSize(job.width, job.height, kMaxPixels);
    return {Format::Png, std::int32_t(job.width), std::int32_t(job.height)};
}

Bitmap decodePng(Bytes in, const DecodeOptions &options)
{
    PngReadJob job;
    job.in = in;
    runHeader(job);
    checkSize(job.width, job.height, options.maxPixels);
    Bitmap bitmap = Bitmap::uninitialised(std::int32_t(job.width), std::int32_t(job.height));
    job.pixels = bitmap.bits();
    job.stride = bitmap.stride();
    if (!runPngDecode(&job))
        throw DecodeError(std::string("damaged PNG file: ") + job.message);
    if (job.alpha == PngAlpha::Blend) {
        for (std::int32_t y = 0; y < bitmap.height(); ++y)
            blendOntoWhite(bitmap.row(y), std::size_t(bitmap.width()));
    } else if (job.alpha == PngAlpha::Key) {
        keyTransparentPixels(bitmap, job.preferredKey);
    }
    return bitmap;
}

namespace {

struct PngWriteJob
{
    const Bitmap *bitmap = nullptr;
    int level = 6;
    unsigned char *out = nullptr; // malloc'ed, freed by the caller
    std::size_t size = 0;
    std::size_t capacity = 0;
    char message[kMessageSize] = {};
};

extern "C" void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *job = static_cast<PngWriteJob *>(png_get_io_ptr(png));
    if (job->capacity - job->size < length) {
        std::size_t capacity = std::max<std::size_t>(job->capacity * 2, 1 << 16);
        while (capacity - job->size < length)
            capacity *= 2;
        auto *grown = static_cast<unsigned char *>(std::realloc(job->out, capacity));
        if (!grown)
            png_error(png, "out of memory");
        job->out = grown;
        job->capacity = capacity;
    }
    std::memcpy(job->out + job->size, data, length);
    job->size += length;
}

extern "C" void pngFlush(png_structp) {}

bool runPngEncode(PngWriteJob *job)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, job->message, pngError, pngWarning);
    if (!png) {
        std::snprintf(job->message, kMessageSize, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job->message, kMessageSize, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const Bitmap &bitmap = *job->bitmap;
    png_set_write_fn(png, job, pngWrite, pngFlush);
    png_set_user_limits(png, kSideLimit, kSideLimit);
    png_set_IHDR(png, info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, job->level);
    if (const auto key = bitmap.transparentColour()) {
        png_color_16 colour{};
        colour.red = png_uint_16((*key >> 16) & 0xFF);
        colour.green = png_uint_16((*key >> 8) & 0xFF);
        colour.blue = png_uint_16(*key & 0xFF);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // Rows go in as B, G, R, X bytes straight from the bitmap.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (std::int32_t y = 0; y < bitmap.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(bitmap.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

} // namespace imaging::detail

namespace imaging {

std::vector<std::uint8_t> encodePng(const Bitmap &bitmap, int level, bool transparencyFlag)
{
    (void)transparencyFlag; // kept for the caller's settings; the file is the same either way
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    detail::PngWriteJob job;
    job.bitmap = &bitmap;
    job.level = std::clamp(level, 0, 9);
    const bool ok = detail::runPngEncode(&job);
    std::unique_ptr<unsigned char, decltype(&std::free)> out(job.out, &std::free);
    if (!ok)
        throw WriteError(std::string("cannot encode PNG: ") + job.message);
    return std::vector<std::uint8_t>(out.get(), out.get() + job.size);
}

void writePng(const Bitmap &bitmap, const std::filesystem::path &path, int level,
              bool transparencyFlag)
{
    detail::writeFileBytes(path, encodePng(bitmap, level, transparencyFlag));
}

} // namespace imaging
