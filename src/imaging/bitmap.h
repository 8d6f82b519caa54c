// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace imaging {

// Pixels are 0xAARRGGBB words with alpha 0xFF, the layout of QImage::Format_RGB32.
using Pixel = std::uint32_t;

constexpr Pixel kWhite = 0xFFFFFFFFu;

// Largest picture the library creates: 2^29 pixels, 2 GiB of 32-bit pixels.
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 29;

// Settings colours are 0x00BBGGRR (red in the low byte).
constexpr Pixel pixelFromSettingsColour(std::uint32_t bgr)
{
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

constexpr std::uint32_t settingsColourFromPixel(Pixel p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

constexpr Pixel rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

struct Rect
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// A 32-bit picture with an optional transparent colour: the one colour whose pixels are
// skipped when the bitmap is drawn 1:1. Rows are contiguous, stride() pixels apart.
// Copying copies the pixels; moving is cheap.
class Bitmap
{
public:
    Bitmap() = default;
    // A white bitmap; throws AllocationError past kMaxPixels or when memory runs out.
    Bitmap(std::int32_t width, std::int32_t height);
    // Same, but the pixels are left undefined: for decoders that write every pixel.
    static Bitmap uninitialised(std::int32_t width, std::int32_t height);
    Bitmap(const Bitmap &other);
    Bitmap &operator=(const Bitmap &other);
    Bitmap(Bitmap &&other) noexcept;
    Bitmap &operator=(Bitmap &&other) noexcept;
    ~Bitmap() = default;

    bool isNull() const { return !m_pixels; }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    // Distance between rows in pixels; bytesPerLine() in bytes.
    std::int64_t stride() const { return m_stride; }
    std::int64_t bytesPerLine() const { return m_stride * std::int64_t(sizeof(Pixel)); }

    Pixel *bits() { return m_pixels.get(); }
    const Pixel *bits() const { return m_pixels.get(); }
    Pixel *row(std::int32_t y) { return m_pixels.get() + std::int64_t(y) * m_stride; }
    const Pixel *row(std::int32_t y) const { return m_pixels.get() + std::int64_t(y) * m_stride; }
    Pixel pixel(std::int32_t x, std::int32_t y) const { return row(y)[x]; }
    void setPixel(std::int32_t x, std::int32_t y, Pixel p) { row(y)[x] = p; }

    std::optional<Pixel> transparentColour() const { return m_transparent; }
    void setTransparentColour(std::optional<Pixel> colour) { m_transparent = colour; }

    void fill(Pixel colour);
    // Fills the part of r that lies inside the bitmap.
    void fillRect(const Rect &r, Pixel colour);

private:
    void allocate(std::int32_t width, std::int32_t height);
    static Pixel *allocatePixels(std::uint64_t bytes);

    struct FreeDeleter
    {
        void operator()(Pixel *p) const;
    };
    std::unique_ptr<Pixel[], FreeDeleter> m_pixels;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int64_t m_stride = 0;
    std::optional<Pixel> m_transparent;
};

// Source index of destination index dst when srcSize samples are stretched to dstSize:
// src = floor((2 * dst + 1) * srcSize / (2 * dstSize)), i.e. the source sample under the centre
// of the destination sample. Never decreases with dst and always lies in [0, srcSize).
std::int32_t stretchSourceIndex(std::int64_t dst, std::int32_t srcSize, std::int32_t dstSize);

// Source indices [first, last] that destination indices [dstBegin, dstEnd) read, for a merger
// that streams a destination strip; {0, -1} for an empty range.
struct SourceRange
{
    std::int32_t first = 0;
    std::int32_t last = -1;
};
SourceRange stretchSourceRange(std::int64_t dstBegin, std::int64_t dstEnd, std::int32_t srcSize,
                               std::int32_t dstSize);

// The part of target (a rectangle of dst) that lies within dst, empty when none does, as the
// stretching draws clip it: x and y the first column and row drawn, the size what is drawn.
Rect clippedTarget(const Bitmap &dst, const Rect &target);

enum class TransparentMode
{
    Opaque,         // every source pixel is written
    SkipTransparent // pixels of the source's transparent colour leave the target untouched
};

// Nearest-pixel stretch of the whole of src onto the rectangle target of dst (rows and columns
// are dropped or repeated, nothing is averaged). The part of target outside dst is clipped.
void stretchDraw(const Bitmap &src, Bitmap &dst, const Rect &target,
                 TransparentMode mode = TransparentMode::Opaque);

// Draws src 1:1 with its top left corner at (x, y), skipping its transparent colour, if any.
void draw(const Bitmap &src, Bitmap &dst, std::int32_t x, std::int32_t y);

} // namespace imaging
