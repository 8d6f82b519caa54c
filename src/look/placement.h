// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

// The rectangle of the window a dialog belongs to, in this field order (height before
// width). Height 0 marks "no owner".
struct OwnerRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
};

// The part of the screen not covered by panels, in pixels.
struct WorkArea
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

struct WindowPos
{
    int left = 0;
    int top = 0;
    friend bool operator==(const WindowPos &, const WindowPos &) = default;
};

// Horizontal codes: 0 centre, 1 left edge, 3 right edge; vertical: 0 centre, 2 top, 4 bottom.
WindowPos alignOnWorkArea(int width, int height, int horizontalCode, int verticalCode,
                          const WorkArea &area);
// Centred over the owner when the owner is strictly larger both ways, else on the work area.
WindowPos centreOverOwner(const OwnerRect &owner, int width, int height, const WorkArea &area);
// Pulled back inside the work area (with a 1-pixel margin on the tests).
WindowPos clampToWorkArea(int left, int top, int width, int height, const WorkArea &area);

// (border width - 1) x 2 in 8 bits from the low byte of the border width; below 0 gives 0.
std::int8_t computeBorderAllowance(int borderWidth);

// Pads text with spaces to about width pixels; mode 0 appends, 1 prepends, 2 alternates
// starting in front, anything else adds nothing. measure gives a text's width in pixels.
QString padToWidth(const QString &text, int width, int mode,
                   const std::function<int(const QString &)> &measure);

// A file path that fits maxWidth pixels: folders after the first are replaced by "..." from
// the left ("/home/.../photos/cat.jpg"), then only ".../" and the file name are kept, and a
// name that still does not fit is cut at its end with "...". measure as above.
QString shortenPath(const QString &path, int maxWidth,
                    const std::function<int(const QString &)> &measure);
