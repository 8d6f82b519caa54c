// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/pngwriter.h"

namespace imaging::detail {

namespace {

// Size of each message buffer; snprintf truncates longer libpng messages to fit.
constexpr std::size_t kMessageSize = 256;

// libpng refuses more than a million pixels a side by default; the pixel cap is the limit.
constexpr png_uint_32 kSideLimit =
    png_uint_32(std::min<std::uint64_t>(kMaxPixels, PNG_UINT_31_MAX));

// libpng's error callback must not return. It copies the message into the buffer given as the
// error pointer (job->message) and jumps back to the setjmp in runPngDecode.
extern "C" void pngError(png_structp png, png_const_charp message)
{
    auto *buffer = static_cast<char *>(png_get_error_ptr(png));
    std::snprintf(buffer, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

// Declared ahead so that the warning callback can reach the job before the struct is defined.
struct PngReadJob;
void keepProfileWarning(PngReadJob *job, png_const_charp message);

// libpng warns about ancillary trouble (bad CRC in a text chunk and the like); not for stderr.
// A warning about the colour profile is kept for the caller's notes.
extern "C" void pngWarning(png_structp png, png_const_charp message)
{
    // The io pointer is still null for warnings raised before png_set_read_fn, which
    // keepProfileWarning allows for.
    keepProfileWarning(static_cast<PngReadJob *>(png_get_io_ptr(png)), message);
}

enum class PngAlpha
{
    None,
    // Chosen only when exactly one palette entry is fully transparent and the rest are opaque, or
    // when a grey or RGB file has a tRNS colour.
    Key,  // one fully transparent colour: becomes the bitmap's transparent colour
    Blend // other alpha: blended onto white
};

// Shared by the header pass and the pixel pass of one decode. pixels stays null during the header
// pass.
struct PngReadJob
{
    Bytes in;
    // Read offset into in; runHeader resets it to 0 so the pixel pass reads the file again from
    // the start.
    std::size_t position = 0;
    bool headerOnly = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PngAlpha alpha = PngAlpha::None;
    Pixel preferredKey = 0;
    Pixel *pixels = nullptr;
    std::int64_t stride = 0;
    char message[kMessageSize] = {};
    // Colour and resolution chunks, read in the header pass when the caller asks.
    bool wantInfo = false;
    bool grey = false;
    std::vector<std::uint8_t> iccChunk; // as stored: name, 0, method, deflated profile
    char profileWarning[kMessageSize] = {};
    bool srgb = false;
    bool gamma = false;
    double fileGamma = 0;
    bool chromaticities = false;
    Chromaticities chrm{};
    bool density = false;
    png_uint_32 densityX = 0;
    png_uint_32 densityY = 0;
    // Set when copying the iCCP chunk ran out of memory, so that a note can say why the profile is
    // missing.
    bool chunksLost = false;
};

void keepProfileWarning(PngReadJob *job, png_const_charp message)
{
    // Only the first warning that mentions iCCP is kept, and only when the caller asked for the
    // picture info.
    if (job && job->wantInfo && message && std::strstr(message, "iCCP") && !job->profileWarning[0])
        std::snprintf(job->profileWarning, kMessageSize, "%s", message);
}

// Copies the colour and resolution chunks out of libpng. Allocation is the only thing that can
// fail here, and it is caught before it reaches libpng's frames.
void collectChunks(png_structp png, png_infop info, PngReadJob *job) noexcept
{
    // Grey and grey-with-alpha files have no colour bit; this selects the grey layout for the
    // profile.
    job->grey = !(png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR);
    png_unknown_chunkp chunks = nullptr;
    // The iCCP chunk appears among the unknown chunks only when wantInfo made libpng keep it.
    const int count = png_get_unknown_chunks(png, info, &chunks);
    try {
        for (int i = 0; i < count; ++i) {
            if (std::memcmp(chunks[i].name, "iCCP", 4) == 0 && chunks[i].data) {
                job->iccChunk.assign(chunks[i].data, chunks[i].data + chunks[i].size);
                break;
            }
        }
    } catch (...) {
        // A failed copy is recorded instead of thrown, because an exception must not unwind
        // through libpng's frames.
        job->chunksLost = true;
    }
    int intent = 0;
    job->srgb = png_get_sRGB(png, info, &intent) != 0;
    job->gamma = png_get_gAMA(png, info, &job->fileGamma) != 0;
    Chromaticities &c = job->chrm;
    job->chromaticities = png_get_cHRM(png, info, &c.whiteX, &c.whiteY, &c.redX, &c.redY, &c.greenX,
                                       &c.greenY, &c.blueX, &c.blueY) != 0;
    int unit = 0;
    // Only a density in metres is kept. A pHYs chunk with an unknown unit gives just an aspect
    // ratio.
    job->density = png_get_pHYs(png, info, &job->densityX, &job->densityY, &unit) != 0 &&
                   unit == PNG_RESOLUTION_METER;
}

extern "C" void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto *job = static_cast<PngReadJob *>(png_get_io_ptr(png));
    // This is written as a subtraction so that position plus length cannot overflow; position
    // never passes in.size. png_error does not return.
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
    // min clamps a tRNS value stored above the range of its bit depth.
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
        // tRNS entries past the end of the palette are ignored.
        for (int i = 0; i < count && i < paletteSize; ++i) {
            if (alphas[i] == 0) {
                zero = i;
                ++zeros;
            } else if (alphas[i] != 255) {
                partial = true;
            }
        }
        // A tRNS chunk with every entry opaque changes nothing.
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
    // A grey or RGB tRNS chunk names one colour that is fully transparent.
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
    // The error pointer is job->message, so pngError writes the failure text there.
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
    // setjmp returns nonzero after a png_error; both structs are freed before the failure is
    // reported.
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
    // The profile is read when the caller asks for it (ignored + 15 is "iCCP"), as it is
    // stored: libpng's own iCCP checks refuse profiles lcms2 reads well (a PCS illuminant
    // other than D50), so lcms2 alone judges it.
    if (job->wantInfo)
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, ignored + 15, 1);
    // Every other unknown chunk is discarded. The chunks libpng knows, such as sRGB, gAMA, cHRM
    // and pHYs, are still read.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    // Caps any single chunk allocation at 8 MiB.
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_read_info(png, info);
    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    if (job->wantInfo)
        collectChunks(png, info, job);
    // The header pass stops here with the size and the chunks collected.
    if (job->headerOnly || !job->pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    // The colour type and tRNS are read before png_read_update_info changes what info reports.
    classifyAlpha(png, info, job);
    const int type = png_get_color_type(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Palettes and low bit depths become 8-bit samples, and a tRNS chunk becomes an alpha channel.
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16)
        png_set_scale_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    // The filler is added only when no alpha channel results, so every pixel has 4 bytes either
    // way.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !hasTrns)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Each interlace pass reads every row into the same bitmap row, and libpng fills in that
    // pass's pixels.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // This guards against the transforms giving anything other than 4 bytes per pixel, which would
    // overrun the bitmap's rows.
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
    // The first pass reads only the header and the chunks before the pixels. The flags are then
    // cleared so that the pixel pass starts from byte 0 and does not collect the chunks again.
    job.headerOnly = true;
    if (!runPngDecode(&job))
        throw DecodeError(std::string("damaged PNG file: ") + job.message);
    job.headerOnly = false;
    job.position = 0;
    job.wantInfo = false;
}

// The profile in an iCCP chunk: a name of 1 to 79 bytes, a zero, method 0 (deflate), then the
// zlib stream. Empty, with a note, when it is not one.
std::vector<std::uint8_t> inflateProfile(const std::vector<std::uint8_t> &chunk, PictureInfo &info)
{
    const auto zero = std::find(chunk.begin(), chunk.end(), 0);
    const std::size_t nameLength = std::size_t(zero - chunk.begin());
    // zero[1] is the method byte, and it must be 0. A missing zero makes nameLength the whole
    // chunk, which fails the length test.
    if (nameLength < 1 || nameLength > 79 || chunk.end() - zero < 2 || zero[1] != 0) {
        info.notes.push_back("the embedded colour profile is ignored: its iCCP chunk is damaged");
        return {};
    }
    // Profiles are kilobytes, a few megabytes at most; a bigger one is not inflated.
    constexpr std::size_t kMostBytes = std::size_t(16) << 20;
    std::vector<std::uint8_t> profile;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    const std::size_t start = nameLength + 2;
    z.next_in = const_cast<Bytef *>(chunk.data() + start);
    z.avail_in = uInt(chunk.size() - start);
    int status = Z_OK;
    // The output buffer grows by doubling from 4096 bytes (4096, 8192, 16384 and so on) until the
    // stream ends or the 16 MiB cap is reached.
    while (status == Z_OK && profile.size() < kMostBytes) {
        const std::size_t done = profile.size();
        profile.resize(std::min(kMostBytes, std::max<std::size_t>(4096, done * 2)));
        z.next_out = profile.data() + done;
        z.avail_out = uInt(profile.size() - done);
        status = inflate(&z, Z_NO_FLUSH);
        // Trims the part of the new space that inflate did not fill.
        profile.resize(profile.size() - z.avail_out);
        // No progress with no input left means the stream is cut short; status stays Z_BUF_ERROR
        // and is reported as damaged below.
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;
        // No progress with input still left means the output was full, so the loop grows the
        // buffer and goes on.
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&z);
    // Reaching the cap also ends here, because status is then still Z_OK.
    if (status != Z_STREAM_END) {
        info.notes.push_back("the embedded colour profile is ignored: its compressed data is "
                             "damaged or too large");
        return {};
    }
    return profile;
}

// iCCP wins over sRGB, which wins over gAMA with cHRM: the most exact statement of the colours.
void readPictureInfo(const PngReadJob &job, PictureInfo &info)
{
    if (job.density)
        setResolution(info, job.densityX, job.densityY, 0.0254, "pHYs chunk");
    if (job.chunksLost)
        info.notes.push_back("the embedded colour profile is ignored: out of memory");
    const SampleLayout layout = job.grey ? SampleLayout::Grey : SampleLayout::Rgb;
    if (!job.iccChunk.empty()) {
        std::vector<std::uint8_t> profile = inflateProfile(job.iccChunk, info);
        // If the profile is empty or acceptProfile refuses it, the sRGB chunk and then gAMA with
        // cHRM are tried instead.
        if (!profile.empty() && acceptProfile(std::move(profile), layout, info))
            return;
    } else if (job.profileWarning[0]) {
        info.notes.push_back(std::string("the embedded colour profile is ignored: ") +
                             job.profileWarning);
    }
    if (job.srgb) {
        info.profile = builtSrgbProfile(job.grey);
    } else if (job.gamma && job.chromaticities && job.fileGamma > 0) {
        // gAMA stores the encoding exponent, so the curve uses its inverse; for example, 0.45455
        // gives about 2.2.
        info.profile = builtProfile(job.chrm, TransferCurve{1.0 / job.fileGamma}, job.grey);
        if (info.profile.isEmpty())
            info.notes.push_back("the gAMA and cHRM chunks are ignored: they describe no "
                                 "colour space");
    }
}

} // namespace

// Only the header pass runs; no pixels are decoded.
ImageInfo pngInfo(Bytes in, PictureInfo *picture)
{
    PngReadJob job;
    job.in = in;
    job.wantInfo = picture != nullptr;
    runHeader(job);
    checkSize(job.width, job.height, kMaxPixels);
    if (picture)
        readPictureInfo(job, *picture);
    return {Format::Png, std::int32_t(job.width), std::int32_t(job.height)};
}

Bitmap decodePng(Bytes in, const DecodeOptions &options)
{
    PngReadJob job;
    job.in = in;
    job.wantInfo = options.info != nullptr;
    runHeader(job);
    // The size is checked before the bitmap is allocated, so maxPixels bounds the allocation.
    checkSize(job.width, job.height, options.maxPixels);
    if (options.info)
        readPictureInfo(job, *options.info);
    Bitmap bitmap = Bitmap::uninitialised(std::int32_t(job.width), std::int32_t(job.height));
    job.pixels = bitmap.bits();
    job.stride = bitmap.stride();
    // The second pass decodes straight into the bitmap's rows, using its stride.
    if (!runPngDecode(&job))
        throw DecodeError(std::string("damaged PNG file: ") + job.message);
    // The alpha handling chosen during the pixel pass is applied after decoding: other alpha is
    // blended onto white, and a single transparent colour becomes the bitmap's transparent colour.
    if (job.alpha == PngAlpha::Blend) {
        for (std::int32_t y = 0; y < bitmap.height(); ++y)
            blendOntoWhite(bitmap.row(y), std::size_t(bitmap.width()));
    } else if (job.alpha == PngAlpha::Key) {
        keyTransparentPixels(bitmap, job.preferredKey);
    }
    return bitmap;
}

} // namespace imaging::detail

namespace imaging {

std::vector<std::uint8_t> encodePng(const Bitmap &bitmap, int level, bool transparencyFlag,
                                    const PictureInfo &info)
{
    (void)transparencyFlag; // kept for the caller's settings; the file is the same either way
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    try {
        std::vector<std::uint8_t> out;
        PngWriter writer(
            bitmap.width(), bitmap.height(), level, bitmap.transparentColour(),
            [&out](const std::uint8_t *data, std::size_t size) {
                out.insert(out.end(), data, data + size);
            },
            0, info);
        writer.writeRows(bitmap.bits(), bitmap.stride(), bitmap.height());
        writer.finish();
        return out;
    } catch (const std::bad_alloc &) {
        throw WriteError("cannot encode PNG: out of memory");
    }
}

void writePng(const Bitmap &bitmap, const std::filesystem::path &path, int level,
              bool transparencyFlag, const PictureInfo &info)
{
    // The whole file is encoded in memory before any byte is written.
    detail::writeFileBytes(path, encodePng(bitmap, level, transparencyFlag, info));
}

} // namespace imaging
