// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"

namespace imaging {

enum class LineDirection
{
    Rows,   // lines are rows: pictures stacked top to bottom
    Columns // lines are columns: pictures side by side, the same search turned on its side
};

// A picture seen as a run of lines of equal length: its rows, or its columns read as if the
// picture were transposed, without a copy. Code written on lines serves both directions.
// The bitmap must outlive the view.
class LineView
{
public:
    LineView() = default;
    LineView(const Bitmap &bitmap, LineDirection direction) : m_first(bitmap.bits())
    {
        if (direction == LineDirection::Rows) {
            m_lineStep = bitmap.stride();
            m_pixelStep = 1;
            m_count = bitmap.height();
            m_length = bitmap.width();
        } else {
            m_lineStep = 1;
            m_pixelStep = bitmap.stride();
            m_count = bitmap.width();
            m_length = bitmap.height();
        }
    }

    std::int32_t count() const { return m_count; }
    std::int32_t length() const { return m_length; }
    // First pixel of line i; the next pixel of the line is pixelStep() pixels on.
    const Pixel *line(std::int32_t i) const { return m_first + std::int64_t(i) * m_lineStep; }
    std::int64_t pixelStep() const { return m_pixelStep; }
    // Distance from one line to the next: 1 for columns, whose pixels lie side by side across
    // the lines, so a run of neighbouring lines can be read one position at a time.
    std::int64_t lineStep() const { return m_lineStep; }
    Pixel at(std::int32_t line, std::int32_t position) const
    {
        return m_first[std::int64_t(line) * m_lineStep + std::int64_t(position) * m_pixelStep];
    }

private:
    const Pixel *m_first = nullptr;
    std::int64_t m_lineStep = 0;
    std::int64_t m_pixelStep = 1;
    std::int32_t m_count = 0;
    std::int32_t m_length = 0;
};

} // namespace imaging
