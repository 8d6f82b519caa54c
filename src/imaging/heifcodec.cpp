// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <libheif/heif.h>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

// Each libheif object gets a deleter so that every `fail` or throw releases what was already
// acquired.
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

// Maps libheif error codes to three messages: out of memory, unsupported, or damaged. An empty or
// missing message becomes "unknown error".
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
    // Members are destroyed in reverse order, so `handle` is released before the `context` that
    // owns it. Keep this order.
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
    // `side` is at most 2^18, so the cast to `int` cannot overflow. For example, `maxPixels`
    // 100000 gives a side limit of 100000, and anything larger is capped at 262144.
    heif_context_set_maximum_image_size_limit(primary.context.get(), int(side));
    // The context reads `in` without copying it. Both callers keep `in` alive for as long as the
    // `Primary` lives, and the data must not be freed before that.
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

struct NclxDeleter
{
    void operator()(heif_color_profile_nclx *p) const { heif_nclx_color_profile_free(p); }
};

// The ICC transfer curve of an nclx transfer characteristic; false for those no ICC curve
// describes (PQ, HLG, logarithmic).
bool curveOf(heif_transfer_characteristics transfer, TransferCurve &curve)
{
    switch (transfer) {
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit:
    case heif_transfer_characteristic_IEC_61966_2_4:
    case heif_transfer_characteristic_ITU_R_BT_1361:
        // The inverse of the Rec. 709 camera curve: 4.5 L below 0.018, 1.099 L^0.45 - 0.099.
        curve = {1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};
        // The threshold 0.081 is 4.5 × 0.018, the encoded value where the linear part meets the
        // power part.
        return true;
    case heif_transfer_characteristic_SMPTE_240M:
        curve = {1 / 0.45, 1 / 1.1115, 0.1115 / 1.1115, 1 / 4.0, 0.0913};
        return true;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        curve = {2.2};
        return true;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        curve = {2.8};
        return true;
    case heif_transfer_characteristic_linear:
        curve = {1.0};
        return true;
    // Unspecified is treated as sRGB, matching `readNclx`.
    case heif_transfer_characteristic_IEC_61966_2_1:
    case heif_transfer_characteristic_unspecified:
        curve = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        return true;
    default:
        return false;
    }
}

// Leaves `info` untouched when the nclx box is absent or describes sRGB. Otherwise it builds an
// ICC profile from the box's chromaticities and curve, or adds a note saying why none could be
// made.
void readNclx(heif_image_handle *handle, PictureInfo &info)
{
    heif_color_profile_nclx *raw = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &raw).code != heif_error_Ok || !raw)
        return;
    const std::unique_ptr<heif_color_profile_nclx, NclxDeleter> nclx(raw);
    const auto primaries = nclx->color_primaries;
    const auto transfer = nclx->transfer_characteristics;
    const bool srgbPrimaries = primaries == heif_color_primaries_ITU_R_BT_709_5 ||
                               primaries == heif_color_primaries_unspecified;
    const bool srgbCurve = transfer == heif_transfer_characteristic_IEC_61966_2_1 ||
                           transfer == heif_transfer_characteristic_unspecified;
    // sRGB primaries with the sRGB curve need no profile.
    if (srgbPrimaries && srgbCurve)
        return;
    TransferCurve curve;
    if (primaries == heif_color_primaries_SMPTE_ST_428_1 || !curveOf(transfer, curve)) {
        info.notes.push_back("the colour information (nclx " + std::to_string(int(primaries)) +
                             "/" + std::to_string(int(transfer)) +
                             ") is ignored: no ICC profile can describe it");
        return;
    }
    const Chromaticities c{nclx->color_primary_white_x, nclx->color_primary_white_y,
                           nclx->color_primary_red_x,   nclx->color_primary_red_y,
                           nclx->color_primary_green_x, nclx->color_primary_green_y,
                           nclx->color_primary_blue_x,  nclx->color_primary_blue_y};
    // `builtProfile` returning an empty profile is reported as a note rather than an error.
    info.profile = builtProfile(c, curve, false);
    if (info.profile.isEmpty())
        info.notes.push_back("the colour information (nclx) is ignored: lcms2 refuses it");
}

// An ICC profile (prof or rICC) wins over nclx; EXIF gives the resolution.
void readPictureInfo(heif_image_handle *handle, PictureInfo &info)
{
    heif_item_id exif = 0;
    // Asks for at most one Exif block ID, so only the first Exif block is used.
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &exif, 1) == 1) {
        std::vector<std::uint8_t> data(heif_image_handle_get_metadata_size(handle, exif));
        // Four bytes give the offset of the TIFF header after them.
        if (data.size() >= 4 &&
            heif_image_handle_get_metadata(handle, exif, data.data()).code == heif_error_Ok) {
            // A big-endian offset. For example, an offset of 6 skips an "Exif\0\0" prefix, so the
            // TIFF header starts 10 bytes into `data`.
            const std::size_t offset = (std::size_t(data[0]) << 24) | (std::size_t(data[1]) << 16) |
                                       (std::size_t(data[2]) << 8) | data[3];
            // `data.size()` is at least 4 here, so the subtraction cannot wrap, and the remaining
            // length passed on is never negative.
            if (offset <= data.size() - 4)
                exifResolution(data.data() + 4 + offset, data.size() - 4 - offset, info);
        }
    }
    const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    if (size > 0) {
        std::vector<std::uint8_t> profile(size);
        // If `acceptProfile` refuses the ICC profile, the nclx box is tried instead.
        if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code == heif_error_Ok &&
            acceptProfile(std::move(profile), SampleLayout::Rgb, info))
            return;
    }
    readNclx(handle, info);
}

ImageInfo infoOf(Bytes in, Format format, PictureInfo *picture)
{
    // No caller limit exists here, so `kMaxPixels` bounds the size.
    const Primary primary = openPrimary(in, format, kMaxPixels);
    if (picture)
        readPictureInfo(primary.handle.get(), *picture);
    return {format, primary.width, primary.height};
}

Bitmap decodeOf(Bytes in, Format format, const DecodeOptions &options)
{
    const Primary primary = openPrimary(in, format, options.maxPixels);
    heif_image_handle *handle = primary.handle.get();
    if (options.info)
        readPictureInfo(handle, *options.info);
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    // The premultiplied flag is consulted only when there is an alpha channel.
    const bool premultiplied = alpha && heif_image_handle_is_premultiplied_alpha(handle) != 0;

    std::unique_ptr<heif_decoding_options, OptionsDeleter> decoding(heif_decoding_options_alloc());
    if (!decoding)
        throw AllocationError(sizeof(heif_decoding_options));
    // The existing comment covers the bit depth; the chroma below asks for interleaved 8-bit RGB,
    // or RGBA when there is alpha.
    decoding->convert_hdr_to_8bit = 1; // 10 and 12 bits come out as 8
    heif_image *decoded = nullptr;
    const heif_error error = heif_decode_image(
        handle, &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, decoding.get());
    // The image is wrapped before the error check so that a partly decoded image is still
    // released.
    const std::unique_ptr<heif_image, ImageDeleter> image(decoded);
    if (error.code != heif_error_Ok)
        fail(format, error);
    int stride = 0;
    const std::uint8_t *plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    // The row loop reads `width` × channels bytes per row at `stride` steps, so the plane must
    // exist and match the size checked in `openPrimary`.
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
            // Packs bytes as 0xAARRGGBB. For example, RGBA 10, 20, 30, 128 gives 0x800A141E;
            // without alpha, A is 0xFF.
            out[x] = (a << 24) | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
        }
        // Each row is blended onto white as soon as it is packed, using the premultiplied form
        // when the file says so.
        if (premultiplied)
            blendPremultipliedOntoWhite(out, std::size_t(width));
        else if (alpha)
            blendOntoWhite(out, std::size_t(width));
    }
    return bitmap;
}

} // namespace

ImageInfo heifInfo(Bytes in, PictureInfo *picture)
{
    return infoOf(in, Format::Heif, picture);
}

Bitmap decodeHeif(Bytes in, const DecodeOptions &options)
{
    return decodeOf(in, Format::Heif, options);
}

ImageInfo avifInfo(Bytes in, PictureInfo *picture)
{
    return infoOf(in, Format::Avif, picture);
}

Bitmap decodeAvif(Bytes in, const DecodeOptions &options)
{
    return decodeOf(in, Format::Avif, options);
}

} // namespace imaging::detail
