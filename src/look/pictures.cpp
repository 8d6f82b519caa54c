// SPDX-License-Identifier: MIT
#include "look/pictures.h"

#include <array>

#include <QColor>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Entry i is the resource name for MenuImageIndex i, so the order must follow the enum. The array
// is sized Count.
constexpr std::array<const char *, MenuImageList::Count> MenuFiles = {
    "00-exit",
    "01-description",
    "02-information",
    "03-keyboard",
    "04-about",
    "05-english",
    "06-russian",
    "07-redball",
    "08-greenball",
    "09-new",
    "10-open",
    "11-view",
    "12-properties",
    "13-delete",
    "14-move",
    "15-moveup",
    "16-movedown",
    "17-options",
    "18-save",
    "19-close",
    "20-resizeheight",
    "21-resizewidth",
    "22-resize",
    "23-calculator",
    "24-fitpreview",
    "25-turnleft",
    "26-turnright",
    "27-mirrorleftright",
    "28-mirrortopbottom",
    "29-crop",
    "30-resetedits",
};

// Entry i is the resource name for ButtonGlyphIndex i.
constexpr std::array<const char *, 10> GlyphFiles = {"bbabort", "bball",    "bbcancel", "bbclose",
                                                     "bbhelp",  "bbignore", "bbno",     "bbok",
                                                     "bbretry", "bbyes"};

// Does no range check; icon and pixmap check the index before calling it.
QString menuPath(int index)
{
    return QStringLiteral(":/menu/%1.svg")
        .arg(QLatin1String(MenuFiles[static_cast<std::size_t>(index)]));
}

QString glyphPath(int index)
{
    return QStringLiteral(":/glyphs/%1.svg")
        .arg(QLatin1String(GlyphFiles[static_cast<std::size_t>(index)]));
}

// The classic disabled look: a grey silhouette with a white copy one pixel down and right,
// as if pressed into the button face.
QPixmap disabledForm(const QPixmap &normal)
{
    // The white copy is drawn first at (1, 1) and the grey copy on top at (0, 0), so white remains
    // only along the lower and right edges of the shape. Offsets are in logical pixels because the
    // ratio is set before painting.
    const qreal ratio = normal.devicePixelRatio();
    QPixmap out(normal.size());
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(QPointF(1, 1), flatSilhouette(normal, QColor(255, 255, 255)));
    p.drawPixmap(QPointF(0, 0), flatSilhouette(normal, QColor(128, 128, 128)));
    return out;
}

// Renders each requested size from the SVG itself, so the icon stays sharp at every ratio.
class SvgPairEngine : public QIconEngine
{
public:
    // Keeps only the resource path and logical size; every picture is rendered fresh on request.
    SvgPairEngine(QString path, QSize logical) : m_path(std::move(path)), m_logical(logical) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Falls back to a ratio of 1 when the painter has no device.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return render(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // size arrives in device pixels, so it is divided back to logical: 32 x 32 at scale 2
        // renders a 16 x 16 logical picture at ratio 2.
        return render(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The logical size scaled to fit the request with its aspect ratio kept.
        return m_logical.scaled(size, Qt::KeepAspectRatio);
    }
    QIconEngine *clone() const override { return new SvgPairEngine(m_path, m_logical); }

private:
    // Only the Disabled mode changes the picture; every other mode and both states get the normal
    // rendering.
    QPixmap render(QSize size, qreal ratio, QIcon::Mode mode, QIcon::State) const
    {
        const QSize logical = m_logical.scaled(size, Qt::KeepAspectRatio);
        QPixmap normal = renderSvg(m_path, logical, ratio);
        return mode == QIcon::Disabled ? disabledForm(normal) : normal;
    }

    QString m_path;
    QSize m_logical;
};

} // namespace

// The canvas is in device pixels and the ratio is set only after painting, so the SVG fills every
// device pixel. An invalid or missing SVG yields a transparent pixmap of the requested size.
QPixmap renderSvg(const QString &path, QSize logicalSize, qreal devicePixelRatio)
{
    QPixmap pixmap(logicalSize * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap flatSilhouette(const QPixmap &picture, const QColor &colour)
{
    // White parts of the picture (and its transparent ones) leave the background as it is;
    // every other pixel takes the colour, its coverage kept for smooth edges.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The colour's own alpha is dropped; each output pixel keeps the alpha of its source pixel.
    const QRgb flat = colour.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            const bool white = qRed(p) >= 0xF0 && qGreen(p) >= 0xF0 && qBlue(p) >= 0xF0;
            row[x] = white ? 0u : (flat | (QRgb(qAlpha(p)) << 24));
        }
    }
    QPixmap out = QPixmap::fromImage(image);
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

const MenuImageList &imageMenu()
{
    // Built on first call and shared afterwards.
    static const MenuImageList list;
    return list;
}

QIcon MenuImageList::icon(int index) const
{
    if (index < 0 || index >= Count)
        return {};
    return QIcon(new SvgPairEngine(menuPath(index), imageSize()));
}

// No disabled form here; callers get the normal picture at imageSize and the given ratio.
QPixmap MenuImageList::pixmap(int index, qreal devicePixelRatio) const
{
    if (index < 0 || index >= Count)
        return {};
    return renderSvg(menuPath(index), imageSize(), devicePixelRatio);
}

QPixmap buttonGlyph(int index, qreal devicePixelRatio)
{
    if (index < 0 || index >= static_cast<int>(GlyphFiles.size()))
        return {};
    // GlyphAll's canvas is one row taller; that extra bottom row stays transparent. At ratio 2 the
    // pair is 72 x 36 device pixels, or 72 x 38 for GlyphAll.
    const int height = index == GlyphAll ? 19 : 18;
    const QPixmap normal = renderSvg(glyphPath(index), QSize(18, 18), devicePixelRatio);
    QPixmap pair(QSize(36, height) * devicePixelRatio);
    pair.setDevicePixelRatio(devicePixelRatio);
    pair.fill(Qt::transparent);
    QPainter p(&pair);
    p.drawPixmap(QPointF(0, 0), normal);
    // The disabled copy fills the right half, starting at logical x 18.
    p.drawPixmap(QPointF(18, 0), disabledForm(normal));
    return pair;
}

QIcon buttonGlyphIcon(int index)
{
    if (index < 0 || index >= static_cast<int>(GlyphFiles.size()))
        return {};
    // A single 18 x 18 glyph; the engine makes the disabled picture on demand.
    return QIcon(new SvgPairEngine(glyphPath(index), QSize(18, 18)));
}

QIcon stopSignIcon()
{
    return QIcon(new SvgPairEngine(QStringLiteral(":/glyphs/stop.svg"), QSize(32, 32)));
}
