// SPDX-License-Identifier: MIT
#include "look/placement.h"

#include <QStringList>

WindowPos alignOnWorkArea(int width, int height, int horizontalCode, int verticalCode,
                          const WorkArea &area)
{
    WindowPos pos;
    switch (horizontalCode) {
    case 1:
        pos.left = area.left;
        break;
    case 3:
        pos.left = area.right() - width;
        break;
    default:
        pos.left = area.left + (area.width - width) / 2;
        break;
    }
    // A window that would start left of the screen origin or past the area's right edge is put at
    // x = 0, not at area.left. For example, a 1000-pixel window centred on an 800-pixel area at
    // left 0 gets (800 - 1000) / 2 = -100, so it moves to 0.
    if (pos.left < 0 || pos.left > area.right())
        pos.left = 0;
    switch (verticalCode) {
    case 2:
        pos.top = area.top;
        break;
    case 4:
        pos.top = area.bottom() - height;
        break;
    default:
        pos.top = area.top + (area.height - height) / 2;
        break;
    }
    if (pos.top < 0 || pos.top > area.bottom())
        pos.top = 0;
    return pos;
}

WindowPos centreOverOwner(const OwnerRect &owner, int width, int height, const WorkArea &area)
{
    // -1 in either coordinate means no owner position was found, which sends the dialog to the
    // centre of the work area. An owner with height 0 (no owner) is never strictly larger, so it
    // always takes that path.
    WindowPos pos{-1, -1};
    if (owner.Height > height && owner.Width > width) {
        pos.left = (owner.Width - width) / 2 + owner.Left;
        pos.top = (owner.Height - height) / 2 + owner.Top;
    }
    if (pos.left == -1 || pos.top == -1)
        return alignOnWorkArea(width, height, 0, 0, area);
    return pos;
}

WindowPos clampToWorkArea(int left, int top, int width, int height, const WorkArea &area)
{
    constexpr int margin = 1;
    WindowPos pos{left, top};
    // Each test reads the requested left and top, not the values already moved. The right-edge
    // test comes after the left-edge test, so a window wider than the area ends up aligned to the
    // right edge. The final floor then stops it going below 0.
    if (left < area.left + margin)
        pos.left = area.left;
    if (top < area.top + margin)
        pos.top = area.top;
    if (left + width > area.right() - margin)
        pos.left = area.right() - width;
    if (top + height > area.bottom() - margin)
        pos.top = area.bottom() - height;
    if (pos.left < 0)
        pos.left = 0;
    if (pos.top < 0)
        pos.top = 0;
    return pos;
}

std::int8_t computeBorderAllowance(int borderWidth)
{
    const auto low = static_cast<std::uint8_t>(borderWidth & 0xFF);
    // low is promoted to int, so a low byte of 0 gives -2, which the 8-bit casts keep as -2 and
    // the next line turns into 0. Border 3 gives 4. Border 65 gives 128, which wraps to -128 and
    // also becomes 0.
    const auto doubled = static_cast<std::int8_t>(static_cast<std::uint8_t>((low - 1) * 2));
    return doubled < 0 ? std::int8_t{0} : doubled;
}

QString padToWidth(const QString &text, int width, int mode,
                   const std::function<int(const QString &)> &measure)
{
    const int space = measure(QStringLiteral(" "));
    int gap = width - measure(text);
    if (gap < 0)
        gap = 0;
    // The number of spaces is rounded down, so the padding never overshoots width. For example,
    // width 100, text 70 and a 4-pixel space give a gap of 30 and 7 spaces. A space measured as 0
    // pixels adds none.
    const int n = space > 0 ? gap / space : 0;
    switch (mode) {
    case 0:
        return text + QString(n, u' ');
    case 1:
        return QString(n, u' ') + text;
    case 2: {
        // The odd space goes in front: 7 spaces become 4 before and 3 after.
        const int front = (n + 1) / 2;
        return QString(front, u' ') + text + QString(n - front, u' ');
    }
    default:
        return text;
    }
}

QString shortenPath(const QString &path, int maxWidth,
                    const std::function<int(const QString &)> &measure)
{
    if (measure(path) <= maxWidth)
        return path;
    const QString dots = QStringLiteral("...");
    // Backslash is used only when the path has no '/'.
    const QChar separator = path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    QStringList parts = path.split(separator);
    const QString name = parts.takeLast();
    // parts now holds the head (a drive, the first folder) and the other folders; the head
    // stays, the folders go from the left.
    // A path from the root keeps its first folder too: "/home/...".
    if (parts.size() >= 3 && parts.first().isEmpty()) {
        parts.removeFirst();
        parts.first().prepend(separator);
    }
    // Each pass drops the next folder after the head, so the text tried goes "/home/.../b/c.jpg",
    // then "/home/.../c.jpg". A path with at most one folder skips straight to ".../name".
    if (parts.size() >= 2) {
        const QString head = parts.takeFirst();
        while (!parts.isEmpty()) {
            parts.removeFirst();
            QStringList shown{head, dots};
            shown += parts;
            shown += name;
            const QString candidate = shown.join(separator);
            if (measure(candidate) <= maxWidth)
                return candidate;
        }
    }
    const QString bare = dots + separator + name;
    if (measure(bare) <= maxWidth)
        return bare;
    // Only the file name, cut at its end.
    QString cut = name;
    // If not even "..." fits, the whole name is chopped and "..." alone is returned.
    while (!cut.isEmpty() && measure(cut + dots) > maxWidth)
        cut.chop(1);
    return cut + dots;
}
