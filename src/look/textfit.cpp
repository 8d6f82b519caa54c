// SPDX-License-Identifier: MIT
#include "look/textfit.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "look/placement.h"

int measureTextWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

QString shortenFileName(const QString &fileName, const QFont &font, int maxWidth)
{
    const QFontMetrics metrics(font);
    // One QFontMetrics is built for the whole shortening and captured by reference; the lambda
    // does not outlive this call.
    return shortenPath(fileName, maxWidth,
                       [&metrics](const QString &t) { return metrics.horizontalAdvance(t); });
}

QString titleWithName(const QString &word, const QString &name, const QFont &font, int maxWidth)
{
    const QFontMetrics metrics(font);
    const QString lead = word + QStringLiteral(": ");
    // The room left for the name never goes below 0, even when "word: " alone is wider than
    // maxWidth.
    return lead + metrics.elidedText(name, Qt::ElideMiddle,
                                     std::max(0, maxWidth - metrics.horizontalAdvance(lead)));
}

int fittingPixelSize(const QString &text, const QFont &font, int width, int minimumPixels)
{
    QFont sized = font;
    // A font set in points has pixelSize -1, so its line height is the starting size.
    // minimumPixels itself is never measured: it is the fallback, and it is also returned at once
    // when the start is not above it.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (; pixels > minimumPixels; --pixels) {
        sized.setPixelSize(pixels);
        if (QFontMetrics(sized).horizontalAdvance(text) <= width)
            return pixels;
    }
    return minimumPixels;
}

QString padToWidthInFont(const QString &text, int width, const QFont &font, int mode)
{
    return padToWidth(text, width, mode,
                      [&font](const QString &t) { return measureTextWidth(t, font); });
}

void drawIconScaled(const QIcon &icon, QLabel *image, bool transparent)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon that reports no sizes is treated as 32 x 32. For example, a 24 x 16 base in a label
    // 40 pixels high scales by 2.5 to 60 x 40.
    const QSize base = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    const double factor = double(image->height()) / base.height();
    // Rounded to the nearest whole number, ties to even.
    const QSize target(int(std::nearbyint(base.width() * factor)),
                       int(std::nearbyint(base.height() * factor)));
    // The pixmap is sized in device pixels and tagged with the ratio, so it stays sharp on
    // high-density screens while icon.paint works in logical units.
    QPixmap pixmap(target * image->devicePixelRatioF());
    pixmap.setDevicePixelRatio(image->devicePixelRatioF());
    pixmap.fill(transparent ? Qt::transparent : image->palette().color(image->backgroundRole()));
    {
        // The painter is scoped so that it ends before the pixmap is handed to the label.
        QPainter painter(&pixmap);
        icon.paint(&painter, QRect(QPoint(0, 0), target));
    }
    image->setPixmap(pixmap);
}
