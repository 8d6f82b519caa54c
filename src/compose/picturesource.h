// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/pictureedits.h"

// One picture's pixels as the band renderer reads them: rows are asked for in non-decreasing
// order, so a decoder that streams from the top needs only a few rows of memory. Used by one
// thread at a time. Throws imaging::Error (damaged data) or std::bad_alloc.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::optional<imaging::Pixel> transparentColour() const { return m_transparent; }
    // Row y (0..height-1), no lower than the last one asked for; valid until the next call.
    virtual const imaging::Pixel *row(std::int32_t y) = 0;
    // Row y written to out (width pixels), as row() gives it, by the same order; a decoder
    // may decode it there straight away, so row() must not ask for it again afterwards.
    virtual void copyRow(std::int32_t y, imaging::Pixel *out);
    // Reads a streaming source on to its end, so that damage below the rows used is found,
    // as decoding the file whole would find it.
    virtual void readToEnd();
    // Whether rows are decoded as they are asked for (so damage further down is found only
    // by reading on), rather than held whole.
    virtual bool streams() const = 0;
    // The whole picture when it is held in memory, so that any pixel can be read at once.
    virtual const imaging::Bitmap *whole() const { return nullptr; }

protected:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::optional<imaging::Pixel> m_transparent;
};

// A picture already decoded in memory; the bitmap is borrowed and must outlive the source.
class BitmapSource final : public PictureSource
{
public:
    explicit BitmapSource(const imaging::Bitmap &bitmap) : m_bitmap(bitmap)
    {
        m_width = bitmap.width();
        m_height = bitmap.height();
        m_transparent = bitmap.transparentColour();
    }
    const imaging::Pixel *row(std::int32_t y) override { return m_bitmap.row(y); }
    bool streams() const override { return false; }
    const imaging::Bitmap *whole() const override { return &m_bitmap; }

private:
    const imaging::Bitmap &m_bitmap;
};

// A source seen through its edits (turns, mirrors, crop): rows of the edited picture, each
// read from wherever its pixels lie in the source. Owns the source it wraps. A picture held
// whole is read in place. A streaming source that is not turned keeps streaming, each edited
// row being one source row; a turned one, whose rows cross all the source's rows, is read
// to its end at once, keeping only the part the crop shows, and closed.
class EditedSource final : public PictureSource
{
public:
    EditedSource(std::unique_ptr<PictureSource> source, const imaging::PictureEdits &edits);
    const imaging::Pixel *row(std::int32_t y) override;
    bool streams() const override { return m_streaming; }

private:
    std::unique_ptr<PictureSource> m_source;
    imaging::Bitmap m_readWhole; // a turned streaming source's shown part
    const imaging::Bitmap *m_whole = nullptr;
    imaging::PixelPoint m_offset; // of m_whole's first pixel in the source
    imaging::PictureSize m_sourceSize;
    bool m_streaming = false;
    std::int32_t m_lastRow = -1; // streaming: the row in m_row
    imaging::PictureEdits m_edits;
    std::vector<imaging::Pixel> m_row;
};
