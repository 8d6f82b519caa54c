// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <gif_lib.h>

#include "imaging/codecs_p.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/quantize.h"

namespace imaging::detail {

namespace {

// Read cursor over the input bytes. `DGifOpen` stores a pointer to it as `UserData`, and `gifRead`
// advances `position`, which never passes `in.size`.
struct GifSource
{
    Bytes in;
    std::size_t position = 0;
};

// Copies at most `length` bytes and returns how many it copied. At the end of the data this
// returns fewer, down to 0, which is how a truncated file shows up in giflib. A negative `length`
// is clamped to 0.
extern "C" int gifRead(GifFileType *gif, GifByteType *out, int length)
{
    auto *src = static_cast<GifSource *>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(length, 0)),
                                                src->in.size - src->position);
    std::memcpy(out, src->in.data + src->position, n);
    src->position += n;
    return int(n);
}

// Runs on every exit path, including exceptions, so the close error code is read into a local and
// dropped.
struct GifReaderCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifReader = std::unique_ptr<GifFileType, GifReaderCloser>;

// `GifErrorString` may return null for a code it does not know, hence the fallback text.
[[noreturn]] void fail(int error)
{
    const char *text = GifErrorString(error);
    throw DecodeError(std::string("damaged GIF file: ") + (text ? text : "unknown error"));
}

// The returned reader keeps a pointer to `source`, and `gifRead` uses it on every read, so
// `source` must outlive the reader. `DGifOpen` has already read the screen descriptor, so
// `SWidth`, `SHeight` and `SColorMap` are filled in on return.
GifReader openGif(GifSource &source)
{
    int error = 0;
    GifReader gif(DGifOpen(&source, gifRead, &error));
    if (!gif)
        fail(error);
    return gif;
}

} // namespace

// Only the screen descriptor is read. `picture` is ignored, so a GIF reports neither profile nor
// resolution, and the size is checked against `kMaxPixels` rather than a caller's limit.
ImageInfo gifInfo(Bytes in, PictureInfo *)
{
    GifSource source{in};
    GifReader gif = openGif(source);
    checkSize(gif->SWidth, gif->SHeight, kMaxPixels);
    return {Format::Gif, gif->SWidth, gif->SHeight};
}

// The first frame on the logical screen. Screen pixels the frame does not cover are
// transparent when the frame has a transparent index, otherwise the background colour
// (white when the background index names no colour).
Bitmap decodeGif(Bytes in, const DecodeOptions &options)
{
    GifSource source{in};
    GifReader gif = openGif(source);
    int transparent = -1;
    bool haveImage = false;
    // Records are read until the first image descriptor. Later frames are never read, and
    // extensions before the frame are skipped except the Graphic Control one.
    while (!haveImage) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            fail(gif->Error);
        switch (type) {
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                fail(gif->Error);
            // Graphic Control Extension: flags, delay (2 bytes), transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = (block[1] & 0x01) ? block[4] : -1;
            // The extension's remaining sub-blocks must be drained so that the next
            // `DGifGetRecordType` starts at a record boundary. If several control extensions
            // precede the frame, the last one sets `transparent`.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    fail(gif->Error);
            }
            break;
        }
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                fail(gif->Error);
            haveImage = true;
            break;
        case TERMINATE_RECORD_TYPE:
            throw DecodeError("damaged GIF file: it holds no picture");
        default:
            throw DecodeError("damaged GIF file: unknown block");
        }
    }
    // The frame's local colour table, when present, replaces the global one.
    const GifImageDesc &frame = gif->Image;
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0)
        throw DecodeError("damaged GIF file: no colour table");
    if (frame.Width <= 0 || frame.Height <= 0)
        throw DecodeError("damaged GIF file: the picture has no pixels");
    checkSize(gif->SWidth, gif->SHeight, options.maxPixels);
    // LZW can describe a huge frame in a few bytes; its rows are read even off screen.
    checkSize(frame.Width, frame.Height, options.maxPixels);

    // Indices past the table show black; the transparent index is marked with alpha 0.
    Pixel lut[256];
    std::fill(std::begin(lut), std::end(lut), rgb(0, 0, 0));
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        lut[i] = rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    // The table colour of the transparent index is captured before that entry is overwritten. For
    // example, index 3 holding red gives `preferredKey` red and `lut[3]` 0; `keyTransparentPixels`
    // receives the red.
    const Pixel preferredKey = transparent >= 0 ? lut[transparent] : 0;
    if (transparent >= 0)
        lut[transparent] = 0;

    // With a transparent index the uncovered screen is 0. Otherwise a background index of 2 in a
    // 4-colour global table gives `lut[2]`, while an index of 9 keeps white.
    Pixel background = kWhite;
    if (transparent >= 0)
        background = 0;
    else if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount)
        background = lut[gif->SBackGroundColor];

    Bitmap canvas(gif->SWidth, gif->SHeight);
    canvas.fill(background);
    // One frame row, sized by the frame's own width, which may be wider than the screen.
    std::unique_ptr<GifPixelType[]> line(new GifPixelType[std::size_t(frame.Width)]);
    // Interlaced rows arrive in four passes: every 8th from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1.
    static constexpr int starts[4] = {0, 4, 2, 1};
    static constexpr int steps[4] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? starts[pass] : 0;
        const int step = frame.Interlace ? steps[pass] : 1;
        for (int r = start; r < frame.Height; r += step) {
            // Every row is read before its position is checked, so the decoder stays aligned with
            // the LZW stream even for rows that are dropped.
            if (DGifGetLine(gif.get(), line.get(), frame.Width) == GIF_ERROR)
                fail(gif->Error);
            const std::int64_t y = std::int64_t(frame.Top) + r;
            // Non-interlaced rows only move down, so the first one below the screen ends the
            // frame. Interlaced passes restart higher up, so they skip the row instead.
            if (y >= canvas.height() && !frame.Interlace)
                break; // the rest of the frame lies below the screen
            if (y >= canvas.height())
                continue;
            Pixel *out = canvas.row(std::int32_t(y));
            const std::int64_t x0 = frame.Left;
            // Clips the row to the screen. For example, screen width 100, `Left` 90 and frame
            // width 30 give a count of 10. A `Left` at or past the width gives a count of 0 or
            // less, so no pixels are written.
            const std::int64_t count = std::min<std::int64_t>(frame.Width, canvas.width() - x0);
            for (std::int64_t x = 0; x < count; ++x)
                out[x0 + x] = lut[line[std::size_t(x)]];
        }
    }
    if (transparent >= 0)
        keyTransparentPixels(canvas, preferredKey);
    return canvas;
}

} // namespace imaging::detail

namespace imaging {

namespace {

extern "C" int gifWrite(GifFileType *gif, const GifByteType *data, int length)
{
    // `UserData` is the vector handed to `EGifOpen` in `encodeGif`.
    auto *out = static_cast<std::vector<std::uint8_t> *>(gif->UserData);
    try {
        out->insert(out->end(), data, data + length);
    } catch (...) {
        return 0; // giflib turns a short count into E_GIF_ERR_WRITE_FAILED
    }
    return length;
}

struct MapFree
{
    // Frees the colour map on every exit from `encodeGif`.
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

} // namespace

std::vector<std::uint8_t> encodeGif(const Bitmap &bitmap, bool transparencyFlag)
{
    (void)transparencyFlag; // kept for the caller's settings; the file is the same either way
    if (bitmap.isNull())
        throw WriteError("cannot save an empty picture");
    if (bitmap.width() > 65535 || bitmap.height() > 65535)
        throw WriteError("the picture is too large for a GIF file (at most 65535 x 65535)");
    IndexedImage indexed = toIndexed(bitmap);
    // Finds the smallest power of two holding the palette, at least 2 entries. For example, 5
    // colours give bits 3, so the table has 8 entries and the last 3 are filled with 0.
    int bits = 1;
    while ((1 << bits) < int(indexed.palette.size()))
        ++bits;
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        throw AllocationError(sizeof(GifColorType) << bits);
    for (int i = 0; i < (1 << bits); ++i) {
        const Pixel p = i < int(indexed.palette.size()) ? indexed.palette[std::size_t(i)] : 0;
        map->Colors[i] = {GifByteType(p >> 16), GifByteType(p >> 8), GifByteType(p)};
    }

    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, gifWrite, &error);
    if (!gif)
        throw WriteError(std::string("cannot encode GIF: ") + GifErrorString(error));
    // Reads `gif->Error` before `EGifCloseFile` releases `gif`, then throws with that code.
    const auto bail = [&]() {
        const int code = gif->Error;
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        throw WriteError(std::string("cannot encode GIF: ") + GifErrorString(code));
    };
    // A negative `transparentIndex` means every pixel is opaque, so no control extension is
    // written.
    const bool transparent = indexed.transparentIndex >= 0;
    EGifSetGifVersion(gif, transparent);
    // Colour resolution 8 and background index 0; the global table is the only one written.
    if (EGifPutScreenDesc(gif, bitmap.width(), bitmap.height(), 8, 0, map.get()) == GIF_ERROR)
        bail();
    if (transparent) {
        // Graphic Control Extension: transparency flag, no delay, the transparent index.
        const GifByteType control[4] = {0x01, 0, 0, GifByteType(indexed.transparentIndex)};
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR)
            bail();
    }
    // A single frame covering the whole screen at the origin, not interlaced, with no local table.
    if (EGifPutImageDesc(gif, 0, 0, bitmap.width(), bitmap.height(), false, nullptr) == GIF_ERROR)
        bail();
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        // The indices are row-major with one byte per pixel and rows `width` apart.
        GifPixelType *row = indexed.indices.data() + std::size_t(y) * std::size_t(bitmap.width());
        if (EGifPutLine(gif, row, bitmap.width()) == GIF_ERROR)
            bail();
    }
    // Closing writes the trailer; `out` holds a complete file only after it succeeds.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw WriteError(std::string("cannot encode GIF: ") + GifErrorString(error));
    return out;
}

void writeGif(const Bitmap &bitmap, const std::filesystem::path &path, bool transparencyFlag)
{
    detail::writeFileBytes(path, encodeGif(bitmap, transparencyFlag));
}

} // namespace imaging
