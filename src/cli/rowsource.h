// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "imaging/bitmap.h"

// One input picture read from the top down: rows are asked for in non-decreasing order, so a
// plain JPEG needs no more memory than a few of its rows. Throws imaging::Error on damaged
// data. Used on one worker thread at a time.
class RowSource
{
public:
    virtual ~RowSource() = default;
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::optional<imaging::Pixel> transparentColour() const { return m_transparent; }
    // Row y (0..height-1), no lower than the last one asked for; valid until the next call.
    virtual const imaging::Pixel *row(std::int32_t y) = 0;
    // The last row has been used: give back the memory.
    virtual void release() = 0;
    // Whether the picture streams (a plain JPEG) or was decoded whole when opened.
    virtual bool streams() const = 0;

protected:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::optional<imaging::Pixel> m_transparent;
};

// Opens a picture as the desktop program would decode it, with the same pixels. A JPEG that
// is baseline or progressive YCbCr or grey, upright, streams; anything else is decoded whole
// by the imaging library here. Throws imaging::Error or std::bad_alloc.
std::unique_ptr<RowSource> openRowSource(const QString &path);
