// SPDX-License-Identifier: MIT
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/jpegwriter.h"

namespace imaging::detail {

namespace {

// libjpeg reports errors by longjmp; the message is kept here for our exception.
struct JpegError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    long warnings;
};

// Progressive files can hold thousands of tiny scans; beyond this many we give up.
constexpr int kMaxScans = 1000;
constexpr long kMaxWarnings = 10000;

extern "C" void jpegErrorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<JpegError *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (corrupt data, a premature end of a truncated file) are counted, not printed.
extern "C" void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    auto *err = reinterpret_cast<JpegError *>(cinfo->err);
    if (level < 0 && ++err->warnings > kMaxWarnings) {
        std::snprintf(err->message, sizeof err->message, "too many errors in the JPEG data");
        std::longjmp(err->jump, 1);
    }
}

extern "C" void jpegOutputMessage(j_common_ptr) {}

extern "C" void jpegProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto *err = reinterpret_cast<JpegError *>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans in the JPEG file");
        std::longjmp(err->jump, 1);
    }
}

void initError(JpegError &err)
{
    jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    err.mgr.output_message = jpegOutputMessage;
    err.message[0] = '\0';
    err.warnings = 0;
}

struct JpegDecodeJob
{
    Bytes in;
    bool headerOnly = false;
    std::uint64_t maxPixels = 0;
    // Header results.
    std::int32_t width = 0;
    std::int32_t height = 0;
    int orientation = 1;
    bool cmyk = false;
    bool grey = false;
    bool adobe = false;
    // Asked for by the caller: what the header says beside the pixels.
    bool wantInfo = false;
    std::vector<std::vector<std::uint8_t>> iccChunks; // APP2 payloads after "ICC_PROFILE\0"
    std::vector<std::uint8_t> exif;                   // APP1 payload
    std::vector<std::uint8_t> photoshop;              // APP13 payload
    int densityUnit = 0;                              // JFIF: 0 none, 1 inches, 2 centimetres
    int densityX = 0;
    int densityY = 0;
    bool markersLost = false;
    // Pixel destination for the full pass, width x height words, rows `stride` apart.
    Pixel *pixels = nullptr;
    std::int64_t stride = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

constexpr unsigned char kIccSignature[12] = {'I', 'C', 'C', '_', 'P', 'R',
                                             'O', 'F', 'I', 'L', 'E', 0};

// Copies what the caller asked for out of libjpeg's saved markers. It calls no libjpeg
// function, so no longjmp passes through it.
void collectMarkers(const jpeg_decompress_struct &cinfo, JpegDecodeJob *job) noexcept
{
    try {
        for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
            const std::uint8_t *data = m->data;
            const std::size_t size = m->data_length;
            if (m->marker == JPEG_APP0 + 2 && size >= 14 &&
                std::memcmp(data, kIccSignature, sizeof kIccSignature) == 0)
                job->iccChunks.emplace_back(data + 12, data + size);
            else if (m->marker == JPEG_APP0 + 1 && job->exif.empty() && size >= 6 &&
                     std::memcmp(data, "Exif\0\0", 6) == 0)
                job->exif.assign(data, data + size);
            else if (m->marker == JPEG_APP0 + 13 && job->photoshop.empty() && size >= 14 &&
                     std::memcmp(data, "Photoshop 3.0", 14) == 0)
                job->photoshop.assign(data + 14, data + size);
        }
    } catch (...) {
        job->markersLost = true;
    }
    if (cinfo.saw_JFIF_marker) {
        job->densityUnit = cinfo.density_unit;
        job->densityX = cinfo.X_density;
        job->densityY = cinfo.Y_density;
    }
}

// Kept C-like: nothing with a destructor lives between setjmp and the last longjmp.
bool runJpegDecode(JpegDecodeJob *job)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_progress_mgr progress;
    initError(err);
    cinfo.err = &err.mgr;
    if (setjmp(err.jump)) {
        std::memcpy(job->message, err.message, sizeof job->message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = jpegProgress;
    cinfo.progress = &progress;
    // No backing store: coefficient buffers above this are refused rather than swapped.
    cinfo.mem->max_memory_to_use = 2048L * 1024 * 1024;
    jpeg_mem_src(&cinfo, job->in.data, static_cast<unsigned long>(job->in.size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    if (job->wantInfo) {
        jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
        jpeg_save_markers(&cinfo, JPEG_APP0 + 13, 0xFFFF);
    }
    jpeg_read_header(&cinfo, TRUE);
    if (job->wantInfo)
        collectMarkers(cinfo, job);
    job->width = std::int32_t(cinfo.image_width);
    job->height = std::int32_t(cinfo.image_height);
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
            std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            job->orientation = exifOrientation(m->data, m->data_length);
            break;
        }
    }
    job->cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    job->grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    job->adobe = cinfo.saw_Adobe_marker;
    if (job->headerOnly || job->width <= 0 || job->height <= 0 ||
        std::uint64_t(job->width) * std::uint64_t(job->height) > job->maxPixels ||
        !job->pixels) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // libjpeg-turbo writes B, G, R, 0xFF: our 0xAARRGGBB words on a little-endian machine.
    cinfo.out_color_space = job->cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    // Several rows per call let libjpeg-turbo hand over a whole iMCU row at once.
    constexpr int kBatch = 16;
    JSAMPROW rows[kBatch];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION n = std::min<JDIMENSION>(kBatch, cinfo.output_height - first);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(job->pixels + job->stride * (first + i));
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void runHeader(JpegDecodeJob &job)
{
    job.headerOnly = true;
    if (!runJpegDecode(&job))
        throw DecodeError(std::string("damaged JPEG file: ") + job.message);
    job.headerOnly = false;
    // The full pass needs the markers no more.
    job.wantInfo = false;
}

std::uint32_t bigEndian(const std::uint8_t *p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The resolution resource (0x03ED) of Photoshop's image resource blocks, in pixels per inch
// whatever unit Photoshop shows.
bool photoshopResolution(const std::vector<std::uint8_t> &blocks, PictureInfo &info)
{
    std::size_t at = 0;
    while (blocks.size() - at >= 12 && std::memcmp(blocks.data() + at, "8BIM", 4) == 0) {
        const std::uint32_t id = bigEndian(blocks.data() + at + 4, 2);
        std::size_t name = std::size_t(blocks[at + 6]) + 1;
        name += name & 1;
        const std::size_t sizeAt = at + 6 + name;
        if (sizeAt + 4 > blocks.size())
            return false;
        const std::size_t size = bigEndian(blocks.data() + sizeAt, 4);
        const std::size_t dataAt = sizeAt + 4;
        if (size > blocks.size() - dataAt)
            return false;
        if (id == 0x03ED && size >= 16) {
            const std::uint8_t *d = blocks.data() + dataAt;
            setResolution(info, bigEndian(d, 4) / 65536.0, bigEndian(d + 8, 4) / 65536.0, 1.0,
                          "Photoshop resources");
            return info.resolution.has_value();
        }
        at = dataAt + size + (size & 1);
    }
    return false;
}

// The APP2 chunks in order of their sequence numbers, when all of one profile are there.
std::vector<std::uint8_t> joinIccChunks(const JpegDecodeJob &job, PictureInfo &info)
{
    const std::size_t count = job.iccChunks.front()[1];
    std::vector<const std::vector<std::uint8_t> *> parts(count, nullptr);
    for (const auto &chunk : job.iccChunks) {
        const std::size_t number = chunk[0];
        if (chunk[1] != count || number < 1 || number > count ||
            (parts[number - 1] && *parts[number - 1] != chunk)) {
            info.notes.push_back("the embedded colour profile is ignored: its APP2 parts do "
                                 "not fit together");
            return {};
        }
        parts[number - 1] = &chunk;
    }
    std::vector<std::uint8_t> profile;
    for (const auto *part : parts) {
        if (!part) {
            info.notes.push_back("the embedded colour profile is ignored: a part of it is "
                                 "missing");
            return {};
        }
        profile.insert(profile.end(), part->begin() + 2, part->end());
    }
    return profile;
}

// Fills info from the header pass. Returns whether a CMYK picture's profile is usable.
bool readPictureInfo(const JpegDecodeJob &job, PictureInfo &info)
{
    if (job.markersLost)
        info.notes.push_back("the picture's metadata could not be read: out of memory");
    // EXIF comes from the camera or the editor, JFIF density is often a default of the
    // library that wrote the file.
    if (!exifResolution(job.exif.data(), job.exif.size(), info) &&
        !photoshopResolution(job.photoshop, info) && (job.densityUnit == 1 || job.densityUnit == 2))
        setResolution(info, job.densityX, job.densityY, job.densityUnit == 2 ? 2.54 : 1.0,
                      "JFIF header");
    if (job.iccChunks.empty())
        return false;
    std::vector<std::uint8_t> profile = joinIccChunks(job, info);
    if (profile.empty())
        return false;
    const SampleLayout layout = job.cmyk
                                    ? (job.adobe ? SampleLayout::InvertedCmyk : SampleLayout::Cmyk)
                                : job.grey ? SampleLayout::Grey
                                           : SampleLayout::Rgb;
    return acceptProfile(std::move(profile), layout, info) && job.cmyk;
}

// Adobe writes CMYK inverted (0 = full ink); other writers store plain ink amounts.
void cmykToRgb(Bitmap &bitmap, bool inverted)
{
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        auto *bytes = reinterpret_cast<std::uint8_t *>(bitmap.row(y));
        Pixel *out = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            std::uint32_t c = bytes[4 * x];
            std::uint32_t m = bytes[4 * x + 1];
            std::uint32_t ye = bytes[4 * x + 2];
            std::uint32_t k = bytes[4 * x + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            out[x] = rgb((c * k + 127) / 255, (m * k + 127) / 255, (ye * k + 127) / 255);
        }
    }
}

} // namespace

ImageInfo jpegInfo(Bytes in, PictureInfo *picture)
{
    JpegDecodeJob job;
    job.in = in;
    job.wantInfo = picture != nullptr;
    runHeader(job);
    checkSize(job.width, job.height, kMaxPixels);
    // A CMYK picture comes out in sRGB: its profile is used up by the decoder.
    if (picture && readPictureInfo(job, *picture))
        picture->profile = {};
    const bool swap = job.orientation >= 5;
    return {Format::Jpeg, swap ? job.height : job.width, swap ? job.width : job.height};
}

Bitmap decodeJpeg(Bytes in, const DecodeOptions &options)
{
    JpegDecodeJob job;
    job.in = in;
    job.maxPixels = std::min(options.maxPixels, kMaxPixels);
    job.wantInfo = options.info != nullptr;
    runHeader(job);
    checkSize(job.width, job.height, job.maxPixels);
    std::shared_ptr<const ColourTransform> cmykTransform;
    if (options.info && readPictureInfo(job, *options.info)) {
        cmykTransform = ColourTransform::toSrgb(
            options.info->profile, job.adobe ? SampleLayout::InvertedCmyk : SampleLayout::Cmyk);
        options.info->profile = {};
    }
    Bitmap bitmap = Bitmap::uninitialised(job.width, job.height);
    job.pixels = bitmap.bits();
    job.stride = bitmap.stride();
    if (!runJpegDecode(&job))
        throw DecodeError(std::string("damaged JPEG file: ") + job.message);
    if (cmykTransform) {
        for (std::int32_t y = 0; y < bitmap.height(); ++y)
            cmykTransform->convert(bitmap.row(y), std::size_t(bitmap.width()));
    } else if (job.cmyk) {
        cmykToRgb(bitmap, job.adobe);
    }
    if (job.orientation != 1)
        return applyOrientation(bitmap, job.orientation);
    return bitmap;
}

} // namespace imaging::detail

namespace imaging {

std::vector<std::uint8_t> encodeJpeg(const Bitmap &bitmap, int quality, const PictureInfo &info)
{
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    try {
        std::vector<std::uint8_t> out;
        JpegWriter writer(
            bitmap.width(), bitmap.height(), quality,
            [&out](const std::uint8_t *data, std::size_t size) {
                out.insert(out.end(), data, data + size);
            },
            info);
        writer.writeRows(bitmap.bits(), bitmap.stride(), bitmap.height());
        writer.finish();
        return out;
    } catch (const std::bad_alloc &) {
        throw WriteError("cannot encode JPEG: out of memory");
    }
}

void writeJpeg(const Bitmap &bitmap, const std::filesystem::path &path, int quality,
               const PictureInfo &info)
{
    detail::writeFileBytes(path, encodeJpeg(bitmap, quality, info));
}

} // namespace imaging
