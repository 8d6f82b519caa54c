// SPDX-License-Identifier: MIT
#include "compose/picturesource.h"

#include <algorithm>
#include <cstring>
#include <utility>

EditedSource::EditedSource(std::unique_ptr<PictureSource> source,
                           const imaging::PictureEdits &edits)
    : m_source(std::move(source)), m_edits(edits)
{
    m_whole = m_source->whole();
    // A crop alone keeps rows in order: a streaming source goes on streaming.
    if (!m_whole && m_edits.quarterTurns() == 0 && !m_edits.mirrored() && m_edits.crop()) {
        const imaging::Rect crop = *m_edits.crop();
        m_cropOnly = crop;
        m_width = crop.width;
        m_height = crop.height;
        m_transparent = m_source->transparentColour();
        m_row.resize(std::size_t(std::max(0, m_width)));
        return;
    }
    if (!m_whole) {
        m_readWhole = imaging::Bitmap::uninitialised(m_source->width(), m_source->height());
        for (std::int32_t y = 0; y < m_source->height(); ++y)
            std::memcpy(m_readWhole.row(y), m_source->row(y),
                        std::size_t(m_source->width()) * sizeof(imaging::Pixel));
        m_readWhole.setTransparentColour(m_source->transparentColour());
        m_whole = &m_readWhole;
    }
    const auto size = m_edits.editedSize({m_source->width(), m_source->height()});
    m_width = size.width;
    m_height = size.height;
    m_transparent = m_source->transparentColour();
    m_row.resize(std::size_t(std::max(0, m_width)));
}

bool EditedSource::streams() const
{
    return m_cropOnly.has_value();
}

const imaging::Pixel *EditedSource::row(std::int32_t y)
{
    if (m_cropOnly) {
        if (y == m_lastRowCopied)
            return m_row.data();
        const imaging::Pixel *in = m_source->row(m_cropOnly->y + y) + m_cropOnly->x;
        if (y < m_height - 1)
            return in;
        // Reading on to the source's end finds damage below the crop, as reading it whole
        // would; the crop's last row is kept aside first.
        std::copy_n(in, m_row.size(), m_row.data());
        m_source->row(m_source->height() - 1);
        m_lastRowCopied = y;
        return m_row.data();
    }
    // Turns and mirrors move along a row by a fixed step in the source: two points say it.
    const imaging::PictureSize source{m_whole->width(), m_whole->height()};
    const imaging::PixelPoint first = m_edits.sourcePixel({0, y}, source);
    const imaging::PixelPoint next =
        m_width > 1 ? m_edits.sourcePixel({1, y}, source) : first;
    const std::int64_t dx = next.x - first.x;
    const std::int64_t dy = next.y - first.y;
    std::int64_t x = first.x;
    std::int64_t sy = first.y;
    for (std::int32_t i = 0; i < m_width; ++i, x += dx, sy += dy)
        m_row[std::size_t(i)] = m_whole->row(std::int32_t(sy))[x];
    return m_row.data();
}
