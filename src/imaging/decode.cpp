// SPDX-License-Identifier: MIT
#include "imaging/decode.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/codecs_p.h"
#include "imaging/errors.h"
#include "imaging/formats.h"
#include "imaging/memorybudget.h"
#include "imaging/regularfile.h"

namespace imaging {

namespace {

using detail::Bytes;

std::string lowerExtension(const std::filesystem::path &path)
{
    std::string ext = path.extension().string();
    if (!ext.empty() && ext.front() == '.')
        ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
    });
    return ext;
}

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

struct FreeDeleter
{
    void operator()(std::uint8_t *p) const { std::free(p); }
};

// A file's bytes, uninitialised until read: a photo's few megabytes are not cleared first.
struct FileBytes
{
    std::unique_ptr<std::uint8_t[], FreeDeleter> buffer;
    std::size_t size = 0;
    std::size_t capacity = 0;

    const std::uint8_t *data() const { return buffer.get(); }

    void reserve(std::size_t wanted)
    {
        if (wanted <= capacity)
            return;
        std::unique_ptr<std::uint8_t[], FreeDeleter> bigger(
            static_cast<std::uint8_t *>(detail::allocateLarge(wanted, std::size_t(1) << 20)));
        if (!bigger)
            throw AllocationError(wanted);
        if (size > 0)
            std::memcpy(bigger.get(), buffer.get(), size);
        buffer = std::move(bigger);
        capacity = wanted;
    }
};

// Reads at most `limit` bytes of the file.
FileBytes readFileBytes(const std::filesystem::path &path, std::size_t limit)
{
    std::unique_ptr<std::FILE, FileCloser> f(openRegularFile(path));
    FileBytes bytes;
    const std::uint64_t fileSize = openedFileSize(f.get());
    std::size_t chunk = 1 << 16;
    // A file is read in one go; one that reports no size (kernel files) grows the buffer.
    if (fileSize > 0 && fileSize < limit)
        chunk = std::size_t(fileSize) + 1;
    while (bytes.size < limit) {
        const std::size_t want = std::min(chunk, limit - bytes.size);
        bytes.reserve(bytes.size + want);
        const std::size_t got = std::fread(bytes.buffer.get() + bytes.size, 1, want, f.get());
        bytes.size += got;
        if (got < want) {
            if (std::ferror(f.get()))
                throw DecodeError(std::string("cannot read the file: ") + std::strerror(errno));
            break;
        }
        chunk = std::min<std::size_t>(chunk * 2, std::size_t(1) << 26);
    }
    return bytes;
}

Format chooseFormat(Bytes in, Format expected)
{
    return sniffFormat(in.data, in.size).value_or(expected);
}

// True when `bytes` more could be had now. An untouched allocation costs only address
// space, which is what a limit such as ulimit -v or prlimit --as counts.
bool memoryCanBeHad(std::uint64_t bytes)
{
    if (const auto available = availableMemory(); available && *available < bytes)
        return false;
    void *probe = detail::allocateLarge(bytes, UINT64_MAX);
    std::free(probe);
    return probe != nullptr;
}

// The libraries' own words for a failed allocation: libjpeg's "Insufficient memory",
// libpng's, libtiff's and (as we word it) libheif's and libwebp's "out of memory", giflib's
// "Failed to allocate required memory". libtiff's refusal of an allocation beyond the limit
// we set ("Memory allocation of N bytes is beyond...") is a forged size, not one of them.
bool saysOutOfMemory(std::string_view reason)
{
    constexpr std::string_view phrases[] = {"out of memory", "insufficient memory",
                                            "failed to allocate", "cannot allocate",
                                            "not enough memory"};
    std::string lower(reason);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
    });
    return std::any_of(std::begin(phrases), std::end(phrases),
                       [&lower](std::string_view p) { return lower.find(p) != std::string::npos; });
}

// Every decode passes here: a few header bytes can declare a picture larger than memory, so
// the size they declare is weighed against what the system gives before the codec runs.
Bitmap decodeAs(Bytes in, Format format, const DecodeOptions &options)
{
    if (in.size == 0)
        throw DecodeError("the file is empty");
    if (options.info)
        *options.info = {};
    const FormatEntry &entry = formatEntry(format);
    std::optional<ImageInfo> info;
    try {
        info = entry.info(in, nullptr);
    } catch (const DecodeError &) {
        // Unreadable headers: the decoder itself names the fault.
    }
    // A picture above the caller's cap is refused as too large by the decoder.
    if (info && std::uint64_t(info->width) * std::uint64_t(info->height) >
                    std::min(options.maxPixels, kMaxPixels))
        info.reset();
    std::uint64_t need = 0;
    if (info) {
        need = decodeMemoryNeed(format, info->width, info->height);
        requireMemory(info->width, info->height, need);
    }
    const auto memoryShort = [&] {
        return MemoryShortError(info->width, info->height, need, availableMemory().value_or(0));
    };
    try {
        return entry.decode(in, options);
    } catch (const MemoryShortError &) {
        throw;
    } catch (const std::bad_alloc &) {
        if (!info)
            throw;
        if (!memoryCanBeHad(need))
            throw memoryShort();
        throw AllocationError(need);
    } catch (const AllocationError &) {
        if (info && !memoryCanBeHad(need))
            throw memoryShort();
        throw;
    } catch (const DecodeError &e) {
        // Some libraries report a failed allocation as something else (libheif's
        // "Unsupported color conversion"): when the picture's memory cannot be had now, that
        // was the cause, not the file.
        if (info && !memoryCanBeHad(need))
            throw memoryShort();
        if (info && saysOutOfMemory(e.what()))
            throw AllocationError(need);
        throw;
    }
}

ImageInfo infoAs(Bytes in, Format format, PictureInfo *picture)
{
    if (in.size == 0)
        throw DecodeError("the file is empty");
    if (picture)
        *picture = {};
    return formatEntry(format).info(in, picture);
}

Format requireFormat(const std::filesystem::path &path)
{
    const auto format = formatFromPath(path);
    if (!format)
        throw DecodeError("unsupported file extension");
    return *format;
}

} // namespace

std::optional<Format> formatFromPath(const std::filesystem::path &path)
{
    const std::string ext = lowerExtension(path);
    for (const auto &entry : formatTable()) {
        for (const auto known : entry.extensions) {
            if (ext == known)
                return entry.format;
        }
    }
    return std::nullopt;
}

std::optional<Format> sniffFormat(const void *data, std::size_t size)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
    for (const auto &entry : formatTable()) {
        if (entry.matches(p, size))
            return entry.format;
    }
    return std::nullopt;
}

Bitmap decodeFile(const std::filesystem::path &path, const DecodeOptions &options)
{
    const Format format = requireFormat(path);
    const auto bytes = readFileBytes(path, SIZE_MAX);
    const Bytes in{bytes.data(), bytes.size};
    return decodeAs(in, chooseFormat(in, format), options);
}

Bitmap decodeMemory(const void *data, std::size_t size, Format expected,
                    const DecodeOptions &options)
{
    const Bytes in{static_cast<const std::uint8_t *>(data), size};
    return decodeAs(in, chooseFormat(in, expected), options);
}

ImageInfo readInfo(const std::filesystem::path &path, PictureInfo *picture)
{
    const Format format = requireFormat(path);
    // The headers, EXIF included, sit in the first megabyte of any sane file.
    constexpr std::size_t prefix = std::size_t(1) << 20;
    auto bytes = readFileBytes(path, prefix);
    Bytes in{bytes.data(), bytes.size};
    try {
        return infoAs(in, chooseFormat(in, format), picture);
    } catch (const DecodeError &) {
        if (bytes.size < prefix)
            throw;
    }
    bytes = readFileBytes(path, SIZE_MAX);
    in = Bytes{bytes.data(), bytes.size};
    return infoAs(in, chooseFormat(in, format), picture);
}

ImageInfo readInfoMemory(const void *data, std::size_t size, Format expected, PictureInfo *picture)
{
    const Bytes in{static_cast<const std::uint8_t *>(data), size};
    return infoAs(in, chooseFormat(in, expected), picture);
}

namespace detail {

void checkSize(std::int64_t width, std::int64_t height, std::uint64_t maxPixels)
{
    if (width <= 0 || height <= 0)
        throw DecodeError("the picture has no pixels (width or height is 0)");
    if (width > INT32_MAX || height > INT32_MAX ||
        std::uint64_t(width) * std::uint64_t(height) > std::min(maxPixels, kMaxPixels))
        throw DecodeError("the picture is too large (" + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels)");
}

void blendOntoWhite(Pixel *row, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel p = row[i];
        const std::uint32_t a = p >> 24;
        if (a == 255) {
            continue;
        }
        const std::uint32_t white = 255 * (255 - a);
        const std::uint32_t r = (((p >> 16) & 0xFF) * a + white + 127) / 255;
        const std::uint32_t g = (((p >> 8) & 0xFF) * a + white + 127) / 255;
        const std::uint32_t b = ((p & 0xFF) * a + white + 127) / 255;
        row[i] = rgb(r, g, b);
    }
}

void blendPremultipliedOntoWhite(Pixel *row, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel p = row[i];
        const std::uint32_t a = p >> 24;
        if (a == 255)
            continue;
        // A damaged file may hold colours above their alpha; they stop at white.
        const std::uint32_t white = 255 - a;
        const std::uint32_t r = std::min<std::uint32_t>(((p >> 16) & 0xFF) + white, 255);
        const std::uint32_t g = std::min<std::uint32_t>(((p >> 8) & 0xFF) + white, 255);
        const std::uint32_t b = std::min<std::uint32_t>((p & 0xFF) + white, 255);
        row[i] = rgb(r, g, b);
    }
}

void keyTransparentPixels(Bitmap &bitmap, Pixel preferred)
{
    preferred |= 0xFF000000u;
    bool clash = false;
    for (std::int32_t y = 0; y < bitmap.height() && !clash; ++y) {
        const Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            if ((row[x] >> 24) != 0 && row[x] == preferred) {
                clash = true;
                break;
            }
        }
    }
    Pixel key = preferred;
    if (clash) {
        // One bit per 24-bit colour: 2 MiB, enough to find a colour the picture lacks.
        std::vector<std::uint64_t> used(std::size_t(1) << 18, 0);
        for (std::int32_t y = 0; y < bitmap.height(); ++y) {
            const Pixel *row = bitmap.row(y);
            for (std::int32_t x = 0; x < bitmap.width(); ++x) {
                if ((row[x] >> 24) != 0) {
                    const std::uint32_t c = row[x] & 0xFFFFFFu;
                    used[c >> 6] |= std::uint64_t(1) << (c & 63);
                }
            }
        }
        std::uint32_t c = preferred & 0xFFFFFFu;
        for (std::uint32_t n = 0; n < (1u << 24); ++n, c = (c + 1) & 0xFFFFFFu) {
            if (!(used[c >> 6] & (std::uint64_t(1) << (c & 63))))
                break;
        }
        key = 0xFF000000u | c;
    }
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            if ((row[x] >> 24) == 0)
                row[x] = key;
        }
    }
    bitmap.setTransparentColour(key);
}

} // namespace detail

} // namespace imaging
