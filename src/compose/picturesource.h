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
// read from wherever its pixels lie in the source. A streaming source is read whole first,
// since a turned picture's row crosses all of its rows, unless it is only cropped. Owns the
// source it wraps.
class EditedSource final : public PictureSource
{
public:
    EditedSource(std::unique_ptr<PictureSource> source, const imaging::PictureEdits &edits);
    const imaging::Pixel *row(std::int32_t y) override;
    bool streams() const override;

private:
    std::unique_ptr<PictureSource> m_source;
    std::optional<imaging::Rect> m_cropOnly; // streamed through: rows of a crop alone
    imaging::Bitmap m_readWhole; // the streaming source's rows, when it streams
    const imaging::Bitmap *m_whole = nullptr;
    imaging::PictureEdits m_edits;
    std::vector<imaging::Pixel> m_row;
    std::int32_t m_lastRowCopied = -1; // a crop's last row, copied before reading on
};
