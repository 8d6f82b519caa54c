// SPDX-License-Identifier: MIT
#include "compose/picturesource.h"

#include <algorithm>
#include <cstring>
#include <utility>

EditedSource::EditedSource(std::unique_ptr<PictureSource> source,
                           const imaging::PictureEdits &edits)
    : m_source(std::move(source)), m_edits(edits)
{
    m_sourceSize = {m_source->width(), m_source->height()};
    const auto size = m_edits.editedSize(m_sourceSize);
    m_width = size.width;
    m_height = size.height;
    m_transparent = m_source->transparentColour();
    m_row.resize(std::size_t(std::max(0, m_width)));
    m_whole = m_source->whole();
    if (m_whole)
        return;
    if (m_edits.quarterTurns() == 0) {
        m_streaming = true;
        return;
    }
    // The source rectangle the edited picture shows lies between the sources of its corners.
    const imaging::PixelPoint a = m_edits.sourcePixel({0, 0}, m_sourceSize);
    const imaging::PixelPoint b =
        m_edits.sourcePixel({std::max(0, m_width - 1), std::max(0, m_height - 1)}, m_sourceSize);
    m_offset = {std::min(a.x, b.x), std::min(a.y, b.y)};
    const std::int32_t width = std::max(a.x, b.x) - m_offset.x + 1;
    const std::int32_t height = std::max(a.y, b.y) - m_offset.y + 1;
    m_readWhole = imaging::Bitmap::uninitialised(width, height);
    // Every row is decoded, as the desktop decodes the whole file: damage anywhere fails here.
    for (std::int32_t y = 0; y < m_source->height(); ++y) {
        const imaging::Pixel *in = m_source->row(y);
        if (y >= m_offset.y && y < m_offset.y + height)
            std::memcpy(m_readWhole.row(y - m_offset.y), in + m_offset.x,
                        std::size_t(width) * sizeof(imaging::Pixel));
    }
    m_readWhole.setTransparentColour(m_transparent);
    m_whole = &m_readWhole;
    m_source.reset();
}

void PictureSource::copyRow(std::int32_t y, imaging::Pixel *out)
{
    std::copy_n(row(y), m_width, out);
}

void PictureSource::readToEnd()
{
    if (streams() && m_height > 0)
        row(m_height - 1);
}

const imaging::Pixel *EditedSource::row(std::int32_t y)
{
    // Turns and mirrors move along a row by a fixed step in the source: two points say it.
    const imaging::PixelPoint first = m_edits.sourcePixel({0, y}, m_sourceSize);
    const imaging::PixelPoint next =
        m_width > 1 ? m_edits.sourcePixel({1, y}, m_sourceSize) : first;
    const std::int64_t dx = next.x - first.x;
    const std::int64_t dy = next.y - first.y;
    std::int64_t x = first.x - m_offset.x;
    std::int64_t sy = first.y - m_offset.y;
    if (m_streaming) {
        // Unturned: the whole row is one source row, and rows come in order. The last one is
        // asked for again once drawn, when its source has been read on past it.
        if (y == m_lastRow)
            return m_row.data();
        m_lastRow = y;
        const imaging::Pixel *in = m_source->row(first.y);
        for (std::int32_t i = 0; i < m_width; ++i, x += dx)
            m_row[std::size_t(i)] = in[x];
        // Reading on to the end finds damage below the crop, as decoding the file whole would.
        if (y == m_height - 1)
            m_source->readToEnd();
        return m_row.data();
    }
    for (std::int32_t i = 0; i < m_width; ++i, x += dx, sy += dy)
        m_row[std::size_t(i)] = m_whole->row(std::int32_t(sy))[x];
    return m_row.data();
}
