// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

// Lets a unique_ptr own the demuxer, so it is deleted on every way out of a function, including
// the exceptions thrown by fail.
struct DemuxDeleter
{
    void operator()(WebPDemuxer *d) const { WebPDemuxDelete(d); }
};
using Demuxer = std::unique_ptr<WebPDemuxer, DemuxDeleter>;

// Every decode failure in this file becomes a DecodeError carrying this prefix and a short reason.
[[noreturn]] void fail(const std::string &reason)
{
    throw DecodeError("damaged WebP file: " + reason);
}

// Turns a libwebp decode status into the reason handed to fail; any status not listed gets the
// generic text.
const char *statusText(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return "out of memory";
    case VP8_STATUS_INVALID_PARAM:
        return "invalid parameters";
    case VP8_STATUS_BITSTREAM_ERROR:
        return "the compressed data is damaged";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return "it uses a feature this decoder lacks";
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return "the file is cut short";
    default:
        return "decoding failed";
    }
}

// The container parsed whole: WebPDemux checks every chunk against the file's end, so a
// forged RIFF or chunk size is refused here before anything is decoded.
Demuxer openDemuxer(Bytes in)
{
    const WebPData data{in.data, in.size};
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    // The internal entry point behind WebPDemux, called with partial data refused (the 0), so on
    // return either the whole file was parsed or state tells how far parsing got.
    Demuxer demux(WebPDemuxInternal(&data, 0, &state, WEBP_DEMUX_ABI_VERSION));
    // A state still at the header stages means the data ended before every chunk was present;
    // anything else, including a null demuxer with state left at PARSE_ERROR, counts as a damaged
    // container.
    if (!demux || state != WEBP_DEMUX_DONE)
        fail(state == WEBP_DEMUX_PARSING_HEADER || state == WEBP_DEMUX_PARSED_HEADER
                 ? "the file is cut short"
                 : "the container is damaged");
    return demux;
}

// Returns 1 when the header flags no EXIF chunk or the chunk cannot be fetched; otherwise whatever
// tiffOrientation reads from the chunk bytes.
int orientationOf(WebPDemuxer *demux)
{
    if (!(WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG))
        return 1;
    WebPChunkIterator chunk;
    int orientation = 1;
    if (WebPDemuxGetChunk(demux, "EXIF", 1, &chunk))
        orientation = tiffOrientation(chunk.chunk.bytes, chunk.chunk.size);
    // Released whether or not a chunk was found, the same pattern readPictureInfo follows.
    WebPDemuxReleaseChunkIterator(&chunk);
    return orientation;
}

// The ICCP chunk, and a resolution from the EXIF chunk.
void readPictureInfo(WebPDemuxer *demux, PictureInfo &info)
{
    // The format flags are read once and gate both lookups, so a chunk is only searched for when
    // the header says it exists.
    const std::uint32_t flags = WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS);
    WebPChunkIterator chunk;
    if ((flags & EXIF_FLAG) && WebPDemuxGetChunk(demux, "EXIF", 1, &chunk))
        exifResolution(chunk.chunk.bytes, chunk.chunk.size, info);
    WebPDemuxReleaseChunkIterator(&chunk);
    if ((flags & ICCP_FLAG) && WebPDemuxGetChunk(demux, "ICCP", 1, &chunk)) {
        // The profile bytes are copied out before the iterator is released, and the copy is moved
        // into acceptProfile.
        std::vector<std::uint8_t> profile(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
        WebPDemuxReleaseChunkIterator(&chunk);
        // Always tagged as RGB, since the decoder below always produces colour samples.
        acceptProfile(std::move(profile), SampleLayout::Rgb, info);
        return;
    }
    // The release for every path that did not take the ICCP branch.
    WebPDemuxReleaseChunkIterator(&chunk);
}

} // namespace

// Reports the format and canvas size without decoding any pixels, checked against the fixed
// kMaxPixels rather than a caller's limit. For orientations 5 to 8, which exchange the axes, width
// and height are swapped so the size matches the decoded, turned picture.
ImageInfo webpInfo(Bytes in, PictureInfo *picture)
{
    const Demuxer demux = openDemuxer(in);
    // Held as 64-bit so the frame bounds check in decodeWebp cannot overflow when it adds offsets
    // and sizes.
    const std::int64_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const std::int64_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    checkSize(width, height, kMaxPixels);
    if (picture)
        readPictureInfo(demux.get(), *picture);
    const bool swap = orientationOf(demux.get()) >= 5;
    return {Format::Webp, std::int32_t(swap ? height : width), std::int32_t(swap ? width : height)};
}

// Decodes the first frame into a canvas-sized bitmap, flattens transparency onto white, then
// applies the EXIF orientation.
Bitmap decodeWebp(Bytes in, const DecodeOptions &options)
{
    const Demuxer demux = openDemuxer(in);
    const std::int64_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const std::int64_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    checkSize(width, height, options.maxPixels);
    if (options.info)
        readPictureInfo(demux.get(), *options.info);

    // A still picture is a single frame covering the canvas; an animation shows its first.
    WebPIterator frame;
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) {
        // Released before fail throws, since fail never returns.
        WebPDemuxReleaseIterator(&frame);
        fail("it holds no picture");
    }
    // Only the iterator's fields are copied; the fragment still points at the compressed bytes,
    // which stay valid while demux is alive.
    const WebPData fragment = frame.fragment;
    const int x = frame.x_offset;
    const int y = frame.y_offset;
    const int frameWidth = frame.width;
    const int frameHeight = frame.height;
    const bool frameAlpha = frame.has_alpha != 0;
    WebPDemuxReleaseIterator(&frame);
    // Keeps the decoder's target inside the bitmap: on a 100 x 100 canvas a frame 60 wide at x =
    // 50 ends at 110 and is refused.
    if (x < 0 || y < 0 || frameWidth <= 0 || frameHeight <= 0 || x + frameWidth > width ||
        y + frameHeight > height)
        fail("the first frame lies outside the canvas");
    const bool coversCanvas = frameWidth == width && frameHeight == height;

    // Left uninitialised when the frame covers the canvas, because the decoder then writes every
    // pixel.
    Bitmap bitmap = Bitmap::uninitialised(std::int32_t(width), std::int32_t(height));
    if (!coversCanvas)
        bitmap.fill(0); // the canvas around the first frame is transparent
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw DecodeError("the WebP library does not match its headers");
    config.output.colorspace = MODE_BGRA; // B, G, R, A bytes: our 0xAARRGGBB words
    config.output.is_external_memory = 1;
    const std::size_t stride = std::size_t(bitmap.bytesPerLine());
    // The decoder writes straight into the bitmap, starting at pixel (x, y), and the bitmap's own
    // stride places each frame row in its canvas row.
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t *>(bitmap.row(y) + x);
    config.output.u.RGBA.stride = int(stride);
    // Exactly the bytes from the frame's first pixel to its last, not a whole last row: for 60 x
    // 40 with a 400-byte stride, 400 * 39 + 240 = 15840, which ends inside the bitmap even when
    // the frame touches the canvas corner.
    config.output.u.RGBA.size = stride * std::size_t(frameHeight - 1) + std::size_t(frameWidth) * 4;
    const VP8StatusCode status = WebPDecode(fragment.bytes, fragment.size, &config);
    // With external memory this frees nothing of the bitmap; it is called on both outcomes.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        fail(statusText(status));
    // An opaque frame that covers the canvas is kept as decoded; otherwise the whole bitmap,
    // transparent surround included, is flattened onto white.
    if (frameAlpha || !coversCanvas) {
        for (std::int32_t row = 0; row < bitmap.height(); ++row)
            blendOntoWhite(bitmap.row(row), std::size_t(bitmap.width()));
    }
    // Read after decoding; the turn is the last step, so the blend above works on rows as stored.
    const int orientation = orientationOf(demux.get());
    if (orientation != 1)
        return applyOrientation(bitmap, orientation);
    return bitmap;
}

} // namespace imaging::detail

namespace imaging {

namespace {

// Frees the picture's buffers on every exit from encodeWebp, including the throws.
struct PictureGuard
{
    WebPPicture picture;
    ~PictureGuard() { WebPPictureFree(&picture); }
};

// Frees the encoded bytes on every exit; on success they have been copied out first.
struct WriterGuard
{
    WebPMemoryWriter writer;
    ~WriterGuard() { WebPMemoryWriterClear(&writer); }
};

// Maps the encoder's error code to the text after "cannot encode WebP: "; codes not listed get the
// generic text.
const char *encodeErrorText(WebPEncodingError error)
{
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
        return "out of memory";
    case VP8_ENC_ERROR_BAD_DIMENSION:
        return "the picture is too large for WebP (16383 x 16383 pixels at most)";
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_PARTITION_OVERFLOW:
        return "the compressed picture is too large for WebP";
    case VP8_ENC_ERROR_FILE_TOO_BIG:
        return "the file would be larger than WebP allows (4 GiB)";
    default:
        return "encoding failed";
    }
}

// Lets a unique_ptr own the mux object in withProfile.
struct MuxDeleter
{
    void operator()(WebPMux *m) const { WebPMuxDelete(m); }
};

// The encoded file again with an ICCP chunk; libwebpmux sets the extended header's flag.
std::vector<std::uint8_t> withProfile(const std::uint8_t *file, std::size_t size,
                                      const ColourProfile &profile)
{
    const WebPData image{file, size};
    // Parsed with copy_data 0, so the mux refers to the caller's encoded bytes, which must stay
    // alive until the file is assembled.
    const std::unique_ptr<WebPMux, MuxDeleter> mux(WebPMuxCreate(&image, 0));
    // Also not copied: the profile's bytes must outlive the assembly below.
    const WebPData icc{profile.bytes().data(), profile.bytes().size()};
    WebPData assembled;
    WebPDataInit(&assembled);
    // Any of the three steps failing gives the same error, and whatever was assembled so far is
    // cleared first.
    if (!mux || WebPMuxSetChunk(mux.get(), "ICCP", &icc, 0) != WEBP_MUX_OK ||
        WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
        WebPDataClear(&assembled);
        throw WriteError("cannot encode WebP: the colour profile cannot be added");
    }
    // The assembled file is copied into a vector so libwebp's buffer can be freed right away.
    std::vector<std::uint8_t> out(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    return out;
}

} // namespace

// Encodes the bitmap, optionally turning one key colour transparent, then adds the colour profile
// that profileToWrite chooses.
std::vector<std::uint8_t> encodeWebp(const Bitmap &bitmap, const WebpOptions &options,
                                     const PictureInfo &info)
{
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    // Checked up front so the message matches libwebp's own BAD_DIMENSION text.
    if (bitmap.width() > WEBP_MAX_DIMENSION || bitmap.height() > WEBP_MAX_DIMENSION)
        throw WriteError(std::string("cannot encode WebP: ") +
                         encodeErrorText(VP8_ENC_ERROR_BAD_DIMENSION));
    WebPConfig config;
    if (!WebPConfigInit(&config))
        throw WriteError("cannot encode WebP: the WebP library does not match its headers");
    // cwebp's defaults with -q and, for the lossless choice, -lossless, and -mt: the second
    // thread takes the lossy analysis pass and lossless's trial configurations, without
    // changing a byte of the result.
    config.quality = float(std::clamp(options.quality, 0, 100));
    config.lossless = options.lossless ? 1 : 0;
    config.thread_level = 1;
    // Lossy at method 2 rather than 4 (cwebp -m 2): half the time for files a few per cent
    // larger at the same quality (bench/webpsave.sh). Lossless keeps its method; there the
    // quality setting is the effort.
    if (!config.lossless)
        config.method = 2;
    PictureGuard guard;
    WebPPicture &picture = guard.picture;
    if (!WebPPictureInit(&picture))
        throw WriteError("cannot encode WebP: the WebP library does not match its headers");
    picture.width = bitmap.width();
    picture.height = bitmap.height();
    // Lossless encoding works on ARGB input, lossy encoding on YUV, so the import below fills
    // whichever the chosen mode uses.
    picture.use_argb = config.lossless;
    // The key colour is only looked up when transparency is to be kept; otherwise the key is
    // empty.
    const auto key = options.keepTransparency ? bitmap.transparentColour() : std::nullopt;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(bitmap.bits());
    const int stride = int(bitmap.bytesPerLine());
    int imported = 0;
    if (!key) {
        // The BGRX import ignores each pixel's top byte, so the result is fully opaque whatever
        // alpha the bitmap holds.
        imported = WebPPictureImportBGRX(&picture, bytes, stride);
    } else {
        // The transparent colour becomes alpha 0, every other pixel stays opaque.
        std::vector<Pixel> withAlpha(std::size_t(bitmap.width()) * std::size_t(bitmap.height()));
        for (std::int32_t y = 0; y < bitmap.height(); ++y) {
            const Pixel *row = bitmap.row(y);
            Pixel *out = withAlpha.data() + std::size_t(y) * std::size_t(bitmap.width());
            for (std::int32_t x = 0; x < bitmap.width(); ++x)
                out[x] = (row[x] | 0xFF000000u) == (*key | 0xFF000000u) ? (row[x] & 0xFFFFFFu)
                                                                        : (row[x] | 0xFF000000u);
        }
        imported = WebPPictureImportBGRA(
            &picture, reinterpret_cast<const std::uint8_t *>(withAlpha.data()), bitmap.width() * 4);
    }
    // The import calls return 0 only when they cannot allocate the picture.
    if (!imported)
        throw WriteError("cannot encode WebP: out of memory");
    WriterGuard out;
    WebPMemoryWriterInit(&out.writer);
    // WebPMemoryWrite appends each piece of output to the writer given as custom_ptr.
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &out.writer;
    if (!WebPEncode(&config, &picture))
        throw WriteError(std::string("cannot encode WebP: ") + encodeErrorText(picture.error_code));
    // With no profile to write, the encoded bytes are returned as they are; otherwise the file is
    // rebuilt with an ICCP chunk.
    if (const ColourProfile profile = detail::profileToWrite(info); !profile.isEmpty())
        return withProfile(out.writer.mem, out.writer.size, profile);
    return std::vector<std::uint8_t>(out.writer.mem, out.writer.mem + out.writer.size);
}

void writeWebp(const Bitmap &bitmap, const std::filesystem::path &path, const WebpOptions &options,
               const PictureInfo &info)
{
    // The whole file is encoded in memory before anything is written to the path.
    detail::writeFileBytes(path, encodeWebp(bitmap, options, info));
}

} // namespace imaging
