// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <string>

#include <libheif/heif.h>

#include "imaging/codecs_p.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

struct ContextDeleter
{
    void operator()(heif_context *c) const { heif_context_free(c); }
};
struct HandleDeleter
{
    void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
};
struct ImageDeleter
{
    void operator()(heif_image *i) const { heif_image_release(i); }
};
struct OptionsDeleter
{
    void operator()(heif_decoding_options *o) const { heif_decoding_options_free(o); }
};

[[noreturn]] void fail(Format format, const heif_error &error)
{
    const char *name = format == Format::Avif ? "AVIF" : "HEIF";
    std::string reason = error.message && error.message[0] ? error.message : "unknown error";
    if (error.code == heif_error_Memory_allocation_error)
        throw DecodeError(std::string("cannot decode the ") + name + " file: out of memory");
    if (error.code == heif_error_Unsupported_feature ||
        error.code == heif_error_Unsupported_filetype)
        throw DecodeError(std::string("unsupported ") + name + " file: " + reason);
    throw DecodeError(std::string("damaged ") + name + " file: " + reason);
}

// The primary image of the file. HEIF and AVIF differ only in their coded data, which libheif
// hands to libde265 or an AV1 decoder.
struct Primary
{
    std::unique_ptr<heif_context, ContextDeleter> context;
    std::unique_ptr<heif_image_handle, HandleDeleter> handle;
    std::int32_t width = 0; // with rotation and crop applied
    std::int32_t height = 0;
};

Primary openPrimary(Bytes in, Format format, std::uint64_t maxPixels)
{
    Primary primary;
    primary.context.reset(heif_context_alloc());
    if (!primary.context)
        throw AllocationError(sizeof(void *));
    // libheif refuses a side longer than this before it allocates; our own check below bounds
    // the area.
    const std::uint64_t side = std::min<std::uint64_t>(maxPixels, std::uint64_t(1) << 18);
    heif_context_set_maximum_image_size_limit(primary.context.get(), int(side));
    heif_error error = heif_context_read_from_memory_without_copy(primary.context.get(), in.data,
                                                                  in.size, nullptr);
    if (error.code != heif_error_Ok)
        fail(format, error);
    heif_image_handle *handle = nullptr;
    error = heif_context_get_primary_image_handle(primary.context.get(), &handle);
    if (error.code != heif_error_Ok)
        fail(format, error);
    primary.handle.reset(handle);
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    checkSize(width, height, maxPixels);
    primary.width = width;
    primary.height = height;
    return primary;
}

ImageInfo infoOf(Bytes in, Format format)
{
    const Primary primary = openPrimary(in, format, kMaxPixels);
    return {format, primary.width, primary.height};
}

Bitmap decodeOf(Bytes in, Format format, const DecodeOptions &options)
{
    const Primary primary = openPrimary(in, format, options.maxPixels);
    heif_image_handle *handle = primary.handle.get();
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    const bool premultiplied = alpha && heif_image_handle_is_premultiplied_alpha(handle) != 0;

    std::unique_ptr<heif_decoding_options, OptionsDeleter> decoding(heif_decoding_options_alloc());
    if (!decoding)
        throw AllocationError(sizeof(heif_decoding_options));
    decoding->convert_hdr_to_8bit = 1; // 10 and 12 bits come out as 8
    heif_image *decoded = nullptr;
    const heif_error error = heif_decode_image(
        handle, &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, decoding.get());
    const std::unique_ptr<heif_image, ImageDeleter> image(decoded);
    if (error.code != heif_error_Ok)
        fail(format, error);
    int stride = 0;
    const std::uint8_t *plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width != primary.width || height != primary.height || stride <= 0)
        fail(format, heif_error{heif_error_Decoder_plugin_error, heif_suberror_Unspecified,
                                "the decoded picture does not match its declared size"});

    Bitmap bitmap = Bitmap::uninitialised(width, height);
    const int channels = alpha ? 4 : 3;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t *in = plane + std::size_t(y) * std::size_t(stride);
        Pixel *out = bitmap.row(y);
        for (std::int32_t x = 0; x < width; ++x, in += channels) {
            const std::uint32_t a = alpha ? in[3] : 0xFFu;
            out[x] = (a << 24) | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
        }
        if (premultiplied)
            blendPremultipliedOntoWhite(out, std::size_t(width));
        else if (alpha)
            blendOntoWhite(out, std::size_t(width));
    }
    return bitmap;
}

} // namespace

ImageInfo heifInfo(Bytes in)
{
    return infoOf(in, Format::Heif);
}

Bitmap decodeHeif(Bytes in, const DecodeOptions &options)
{
    return decodeOf(in, Format::Heif, options);
}

ImageInfo avifInfo(Bytes in)
{
    return infoOf(in, Format::Avif);
}

Bitmap decodeAvif(Bytes in, const DecodeOptions &options)
{
    return decodeOf(in, Format::Avif, options);
}

} // namespace imaging::detail
