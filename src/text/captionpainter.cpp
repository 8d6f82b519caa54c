// SPDX-License-Identifier: MIT
#include "text/captionpainter.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextOption>

QString CaptionPainter::defaultFamily()
{
    return QStringLiteral("DejaVu Sans");
}

CaptionMask CaptionPainter::draw(const QString &text, std::int32_t width, std::int32_t height,
                                 std::int32_t pixelSize, const QString &family) const
{
    CaptionMask mask;
    QFont font(family.isEmpty() ? defaultFamily() : family);
    // Sizes below 1 are raised to 1 so the font always gets a valid pixel size.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    // A quarter of the letter size stays free at either side, so a shortened text keeps
    // clear of its neighbour's.
    const int padding = std::min(pixelSize / 4, width / 4);
    // Worked case: pixelSize 20 and width 200 give padding 5 and a 190-pixel area. The width / 4
    // cap keeps the area at least half of a narrow band.
    const QRect area(padding, 0, width - 2 * padding, height);
    if (area.width() <= 0)
        return mask;
    const QFontMetrics metrics(font);
    // elidedText cuts the text and puts an ellipsis at its end so it fits the area; an empty text
    // gives an empty mask.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, area.width());
    if (shown.isEmpty())
        return mask;

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The clip keeps glyph overhang out of the padding.
        painter.setClipRect(area);
        QTextOption option(Qt::AlignCenter);
        option.setWrapMode(QTextOption::NoWrap);
        // Each caption reads in its own script's direction: Arabic right to left.
        option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(QRectF(area), shown, option);
    }

    // Kept to the rectangle the text covers: most of a caption band is empty.
    int top = height, bottom = -1, left = width, right = -1;
    // The sentinels start past the far edges, so bottom stays -1 when no pixel was painted, for
    // example for a text of spaces only.
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) != 0) {
                top = std::min(top, y);
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0)
        return mask;
    mask.x = left;
    mask.y = top;
    mask.width = right - left + 1;
    mask.height = bottom - top + 1;
    // The text is painted white, so each pixel's premultiplied alpha is its coverage. Coverage is
    // row-major with stride mask.width, and mask.x and mask.y are offsets into the width × height
    // band.
    mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(top + y));
        for (int x = 0; x < mask.width; ++x)
            mask.coverage[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)] =
                std::uint8_t(qAlpha(row[left + x]));
    }
    return mask;
}
