// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <tiffio.h>

#include "imaging/codecs_p.h"
#include "imaging/colour_p.h"
#include "imaging/errors.h"

namespace imaging::detail {

namespace {

// The file in memory that libtiff reads through the callbacks below, and the first error
// libtiff reported about it.
struct TiffSource
{
    Bytes in;
    toff_t position = 0;
    char message[256] = {};
};

extern "C" tmsize_t tiffRead(thandle_t handle, void *out, tmsize_t size)
{
    auto *source = static_cast<TiffSource *>(handle);
    if (size <= 0 || source->position >= source->in.size)
        return 0;
    const std::size_t count =
        std::min<std::size_t>(std::size_t(size), source->in.size - std::size_t(source->position));
    std::memcpy(out, source->in.data + source->position, count);
    source->position += count;
    return tmsize_t(count);
}

extern "C" tmsize_t tiffWrite(thandle_t, void *, tmsize_t)
{
    return 0;
}

extern "C" toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto *source = static_cast<TiffSource *>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = source->position;
    else if (whence == SEEK_END)
        base = source->in.size;
    // Offsets past the end are allowed (reads there return nothing), wrapping ones are not.
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    source->position = base + offset;
    return source->position;
}

extern "C" int tiffClose(thandle_t)
{
    return 0;
}

extern "C" toff_t tiffSize(thandle_t handle)
{
    return static_cast<TiffSource *>(handle)->in.size;
}

// Strips and tiles are read straight from the caller's buffer.
extern "C" int tiffMap(thandle_t handle, void **base, toff_t *size)
{
    auto *source = static_cast<TiffSource *>(handle);
    *base = const_cast<std::uint8_t *>(source->in.data);
    *size = source->in.size;
    return 1;
}

extern "C" void tiffUnmap(thandle_t, void *, toff_t) {}

extern "C" int tiffError(TIFF *, void *user, const char *module, const char *format, va_list args)
{
    auto *source = static_cast<TiffSource *>(user);
    if (source->message[0] == '\0') {
        std::vsnprintf(source->message, sizeof source->message, format, args);
        (void)module;
    }
    return 1; // handled: nothing goes to stderr
}

extern "C" int tiffWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

[[noreturn]] void fail(const TiffSource &source, const char *fallback)
{
    throw DecodeError(std::string("damaged TIFF file: ") +
                      (source.message[0] ? source.message : fallback));
}

// maxPixels bounds what libtiff may allocate in one piece: a strip or tile of 16-bit samples
// of a picture at the cap, but never less than 64 MiB, which any sane strip fits.
TiffHandle open(TiffSource &source, std::uint64_t maxPixels)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options)
        throw AllocationError(sizeof(void *));
    const std::uint64_t cap = std::max<std::uint64_t>(std::uint64_t(64) << 20, maxPixels * 8);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(std::min<std::uint64_t>(cap, INT64_MAX)));
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffWarning, &source);
    TIFF *tiff = TIFFClientOpenExt("picture", "r", &source, tiffRead, tiffWrite, tiffSeek,
                                   tiffClose, tiffSize, tiffMap, tiffUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        fail(source, "it is not a readable TIFF file");
    return TiffHandle(tiff);
}

struct FirstPage
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int orientation = 1;
};

FirstPage readPage(TIFF *tiff, const TiffSource &source)
{
    FirstPage page;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height))
        fail(source, "the first page has no size");
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    page.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    return page;
}

struct RgbaImage
{
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

// The ICC profile tag (34675) and the resolution tags of the first page.
void readPictureInfo(TIFF *tiff, PictureInfo &info)
{
    float x = 0;
    float y = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) &&
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) &&
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit) &&
        (unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER))
        setResolution(info, x, y, unit == RESUNIT_CENTIMETER ? 2.54 : 1.0, "TIFF tags");
    std::uint32_t size = 0;
    void *data = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &data) || !data || size == 0)
        return;
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    SampleLayout layout = SampleLayout::Rgb;
    if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) {
        layout = SampleLayout::Grey;
    } else if (photometric != PHOTOMETRIC_RGB && photometric != PHOTOMETRIC_YCBCR &&
               photometric != PHOTOMETRIC_PALETTE) {
        // libtiff's RGBA interface has already turned CMYK and Lab into RGB by then.
        info.notes.push_back("the embedded colour profile is ignored: it is not for RGB or grey "
                             "samples");
        return;
    }
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    acceptProfile(std::vector<std::uint8_t>(bytes, bytes + size), layout, info);
}

} // namespace

ImageInfo tiffInfo(Bytes in, PictureInfo *picture)
{
    TiffSource source;
    source.in = in;
    const TiffHandle tiff = open(source, kMaxPixels);
    const FirstPage page = readPage(tiff.get(), source);
    checkSize(page.width, page.height, kMaxPixels);
    if (picture)
        readPictureInfo(tiff.get(), *picture);
    const bool swap = page.orientation >= 5;
    return {Format::Tiff, std::int32_t(swap ? page.height : page.width),
            std::int32_t(swap ? page.width : page.height)};
}

Bitmap decodeTiff(Bytes in, const DecodeOptions &options)
{
    TiffSource source;
    source.in = in;
    const TiffHandle tiff = open(source, options.maxPixels);
    const FirstPage page = readPage(tiff.get(), source);
    checkSize(page.width, page.height, options.maxPixels);
    if (options.info)
        readPictureInfo(tiff.get(), *options.info);

    // libtiff's RGBA interface: every photometric it knows (bilevel, grey, palette, RGB, CMYK,
    // YCbCr, CIE Lab), 1 to 16 bits, strips or tiles, contiguous or planar, 8-bit output.
    RgbaImage rgba;
    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), reason) ||
        !TIFFRGBAImageBegin(&rgba.image, tiff.get(), 1, reason))
        throw DecodeError(std::string("unsupported TIFF file: ") +
                          (reason[0] ? reason : source.message));
    rgba.begun = true;
    // Rows as stored; the orientation tag is applied below, all eight cases alike.
    rgba.image.orientation = ORIENTATION_TOPLEFT;
    rgba.image.req_orientation = ORIENTATION_TOPLEFT;
    Bitmap bitmap = Bitmap::uninitialised(std::int32_t(page.width), std::int32_t(page.height));
    if (!TIFFRGBAImageGet(&rgba.image, reinterpret_cast<std::uint32_t *>(bitmap.bits()), page.width,
                          page.height))
        fail(source, "the picture data cannot be read");
    const bool alpha = rgba.image.alpha != 0;
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        Pixel *row = bitmap.row(y);
        // libtiff gives 0xAABBGGRR words with alpha premultiplied.
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            const Pixel p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
        if (alpha)
            blendPremultipliedOntoWhite(row, std::size_t(bitmap.width()));
        else
            for (std::int32_t x = 0; x < bitmap.width(); ++x)
                row[x] |= 0xFF000000u;
    }
    if (page.orientation != 1)
        return applyOrientation(bitmap, page.orientation);
    return bitmap;
}

} // namespace imaging::detail
