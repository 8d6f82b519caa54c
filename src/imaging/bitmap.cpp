// SPDX-License-Identifier: MIT
#include "imaging/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/codecs_p.h"
#include "imaging/errors.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace imaging {

AllocationError::AllocationError(std::uint64_t bytes)
    : Error("cannot allocate " + std::to_string(bytes) + " bytes for the picture"), m_bytes(bytes)
{
}

AllocationError::AllocationError(std::uint64_t bytes, const std::string &message)
    : Error(message), m_bytes(bytes)
{
}

namespace {

// Megabytes; a need is rounded up and what is available down, so the two never look equal.
std::string megabytes(std::uint64_t bytes, bool up)
{
    // Decimal megabytes. A need of 48,000,001 bytes shows as "49 MB", while 48,999,999 bytes
    // available shows as "48 MB".
    constexpr std::uint64_t mb = 1000 * 1000;
    return std::to_string(bytes / mb + (up && bytes % mb != 0)) + " MB";
}

} // namespace

MemoryShortError::MemoryShortError(std::int64_t width, std::int64_t height, std::uint64_t needed,
                                   std::uint64_t available)
    : AllocationError(needed, "not enough memory for a picture of " + std::to_string(width) +
                                  " x " + std::to_string(height) + " pixels: it needs " +
                                  megabytes(needed, true) + ", " + megabytes(available, false) +
                                  " are available"),
      m_width(width), m_height(height), m_available(available)
{
}

namespace detail {

// Returns null, never throws, for zero bytes or more than half of SIZE_MAX. Where huge pages can
// be requested, a large block is aligned to and rounded up to 2 MiB before the advice. If that
// fails, or the platform has no such advice, plain malloc is used. Either way the block is freed
// with free.
void *allocateLarge(std::uint64_t bytes, std::uint64_t hugeFrom) noexcept
{
    if (bytes == 0 || bytes > SIZE_MAX / 2)
        return nullptr;
    void *p = nullptr;
#ifdef MADV_HUGEPAGE
    // Faulting in a 48 MB photo page by page costs about as much as decoding it; 2 MiB pages
    // halve that where the kernel offers them on request.
    constexpr std::uint64_t huge = std::uint64_t(2) << 20;
    if (bytes >= hugeFrom) {
        // 2 MiB is a power of two, so masking rounds up to a multiple of it: 5 MiB becomes 6 MiB.
        const std::uint64_t rounded = (bytes + huge - 1) & ~(huge - 1);
        p = std::aligned_alloc(huge, rounded);
        // The advice is only a hint; the memory is used whether or not the kernel follows it.
        if (p)
            madvise(p, rounded, MADV_HUGEPAGE);
    }
#endif
    if (!p)
        p = std::malloc(bytes);
    return p;
}

} // namespace detail

Pixel *Bitmap::allocatePixels(std::uint64_t bytes)
{
    // Below two huge pages the rounding would waste too much of a small picture's memory.
    void *p = detail::allocateLarge(bytes, std::uint64_t(4) << 20);
    if (!p)
        throw AllocationError(bytes);
    return static_cast<Pixel *>(p);
}

void Bitmap::FreeDeleter::operator()(Pixel *p) const
{
    // free fits both aligned_alloc and malloc, the two ways allocateLarge gets memory.
    std::free(p);
}

Bitmap::Bitmap(std::int32_t width, std::int32_t height)
{
    allocate(width, height);
    // Every byte is set to 0xFF, so each pixel starts with all bits set.
    std::memset(m_pixels.get(), 0xFF, std::size_t(m_stride) * std::size_t(height) * sizeof(Pixel));
}

// Skips the fill, for callers that write every pixel themselves.
Bitmap Bitmap::uninitialised(std::int32_t width, std::int32_t height)
{
    Bitmap b;
    b.allocate(width, height);
    return b;
}

// The sizes are multiplied in 64 bits, so even 46341 x 46341 is compared with kMaxPixels without
// overflow. The fields change only after allocation succeeds, so a throw leaves the bitmap as it
// was. The stride equals the width, so rows are packed.
void Bitmap::allocate(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        throw Error("picture size must be at least 1 x 1");
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    const std::uint64_t bytes = pixels * sizeof(Pixel);
    if (pixels > kMaxPixels)
        throw AllocationError(bytes);
    m_pixels.reset(allocatePixels(bytes));
    m_width = width;
    m_height = height;
    m_stride = width;
}

// The transparent colour is copied even from a null bitmap. Pixels are copied row by row through
// row(), so the copy comes out packed whatever the source's stride.
Bitmap::Bitmap(const Bitmap &other) : m_transparent(other.m_transparent)
{
    if (other.isNull())
        return;
    const std::uint64_t bytes = std::uint64_t(other.m_width) * other.m_height * sizeof(Pixel);
    m_pixels.reset(allocatePixels(bytes));
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = m_width;
    for (std::int32_t y = 0; y < m_height; ++y)
        std::memcpy(row(y), other.row(y), std::size_t(m_width) * sizeof(Pixel));
}

// The copy is built first and then moved in. If allocation throws, *this is left unchanged.
Bitmap &Bitmap::operator=(const Bitmap &other)
{
    if (this != &other) {
        Bitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The moved-from bitmap is left with zero size, no stride and no transparent colour.
Bitmap::Bitmap(Bitmap &&other) noexcept
    : m_pixels(std::move(other.m_pixels)), m_width(other.m_width), m_height(other.m_height),
      m_stride(other.m_stride), m_transparent(other.m_transparent)
{
    other.m_width = other.m_height = 0;
    other.m_stride = 0;
    other.m_transparent.reset();
}

Bitmap &Bitmap::operator=(Bitmap &&other) noexcept
{
    m_pixels = std::move(other.m_pixels);
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = other.m_stride;
    m_transparent = other.m_transparent;
    other.m_width = other.m_height = 0;
    other.m_stride = 0;
    other.m_transparent.reset();
    return *this;
}

void Bitmap::fill(Pixel colour)
{
    fillRect({0, 0, m_width, m_height}, colour);
}

// The rectangle is clipped to the bitmap in 64 bits, so x + width cannot overflow. For example,
// {-5, 2, 10, 3} on an 8 x 8 bitmap fills x 0..4 and y 2..4.
void Bitmap::fillRect(const Rect &r, Pixel colour)
{
    const std::int64_t x0 = std::max<std::int64_t>(r.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(r.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(r.x) + r.width, m_width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(r.y) + r.height, m_height);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (std::int64_t y = y0; y < y1; ++y)
        std::fill_n(row(std::int32_t(y)) + x0, x1 - x0, colour);
}

// Maps the centre of target pixel d to a source index. The result stays below srcSize because d is
// clamped to dstSize - 1. With srcSize 3 and dstSize 5, d = 0..4 gives 0, 0, 1, 2, 2.
std::int32_t stretchSourceIndex(std::int64_t dst, std::int32_t srcSize, std::int32_t dstSize)
{
    if (srcSize <= 0 || dstSize <= 0)
        return 0;
    const std::int64_t d = std::clamp<std::int64_t>(dst, 0, dstSize - 1);
    return std::int32_t((2 * d + 1) * srcSize / (2 * std::int64_t(dstSize)));
}

// Both ends of the returned range are inclusive. An empty strip, after clamping to the target,
// gives the default range.
SourceRange stretchSourceRange(std::int64_t dstBegin, std::int64_t dstEnd, std::int32_t srcSize,
                               std::int32_t dstSize)
{
    dstBegin = std::max<std::int64_t>(dstBegin, 0);
    dstEnd = std::min<std::int64_t>(dstEnd, dstSize);
    if (dstBegin >= dstEnd || srcSize <= 0)
        return {};
    // The rule never decreases, so the ends of the strip give the ends of the range.
    return {stretchSourceIndex(dstBegin, srcSize, dstSize),
            stretchSourceIndex(dstEnd - 1, srcSize, dstSize)};
}

// Returns the part of target that lies inside dst, or an empty rect with zero width when nothing
// of it does.
Rect clippedTarget(const Bitmap &dst, const Rect &target)
{
    if (dst.isNull() || target.width <= 0 || target.height <= 0)
        return {};
    const std::int64_t x0 = std::max<std::int64_t>(target.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(target.y, 0);
    const std::int64_t x1 =
        std::min<std::int64_t>(std::int64_t(target.x) + target.width, dst.width());
    const std::int64_t y1 =
        std::min<std::int64_t>(std::int64_t(target.y) + target.height, dst.height());
    if (x0 >= x1 || y0 >= y1)
        return {};
    return {std::int32_t(x0), std::int32_t(y0), std::int32_t(x1 - x0), std::int32_t(y1 - y0)};
}

// Source indices are computed against the unclipped target, so clipping cuts the picture without
// shifting or rescaling it. Key pixels are skipped only in SkipTransparent mode and only when the
// source has a transparent colour.
void stretchDraw(const Bitmap &src, Bitmap &dst, const Rect &target, TransparentMode mode)
{
    const Rect drawn = clippedTarget(dst, target);
    if (src.isNull() || drawn.width == 0)
        return;
    const std::int64_t x0 = drawn.x;
    const std::int64_t y0 = drawn.y;
    const std::int64_t x1 = x0 + drawn.width;
    const std::int64_t y1 = y0 + drawn.height;
    const bool skip = mode == TransparentMode::SkipTransparent && src.transparentColour();
    const Pixel key = skip ? *src.transparentColour() : 0;

    // Columns are mapped once, outside the row loop, because every target row uses the same column
    // mapping.
    std::vector<std::int32_t> columns(std::size_t(x1 - x0));
    for (std::int64_t x = x0; x < x1; ++x)
        columns[std::size_t(x - x0)] = stretchSourceIndex(x - target.x, src.width(), target.width);

    const std::size_t count = columns.size();
    std::int32_t previousSource = -1;
    const Pixel *previousRow = nullptr;
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::int32_t sy = stretchSourceIndex(y - target.y, src.height(), target.height);
        Pixel *out = dst.row(std::int32_t(y)) + x0;
        // A repeated source row gives an identical target row when nothing is skipped.
        if (!skip && sy == previousSource) {
            std::memcpy(out, previousRow, count * sizeof(Pixel));
            continue;
        }
        const Pixel *in = src.row(sy);
        if (skip) {
            for (std::size_t i = 0; i < count; ++i) {
                const Pixel p = in[columns[i]];
                if (p != key)
                    out[i] = p;
            }
        } else {
            for (std::size_t i = 0; i < count; ++i)
                out[i] = in[columns[i]];
        }
        previousSource = sy;
        previousRow = out;
    }
}

// Copies at 1:1 with its top-left at (x, y), clipped to dst. Unlike stretchDraw, a source
// transparent colour is always honoured here. With x = -3, the copy starts at source column 3 and
// target column 0.
void draw(const Bitmap &src, Bitmap &dst, std::int32_t x, std::int32_t y)
{
    if (src.isNull() || dst.isNull())
        return;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + src.width(), dst.width());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + src.height(), dst.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::size_t count = std::size_t(x1 - x0);
    const auto key = src.transparentColour();
    for (std::int64_t ty = y0; ty < y1; ++ty) {
        const Pixel *in = src.row(std::int32_t(ty - y)) + (x0 - x);
        Pixel *out = dst.row(std::int32_t(ty)) + x0;
        if (!key) {
            std::memcpy(out, in, count * sizeof(Pixel));
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (in[i] != *key)
                out[i] = in[i];
        }
    }
}

} // namespace imaging
