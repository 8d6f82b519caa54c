// SPDX-License-Identifier: MIT
// Draws the program's six cursors and writes them as ".cur" and RIFF "ACON" files into the
// folder given on the command line. Run by hand when a cursor picture changes; the results
// are kept in src/resources/cursors.
#include <cmath>
#include <cstdio>
#include <functional>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "look/anicursor.h"

namespace {

// Every frame is this square; frameFrom copies out exactly 32 × 32 = 1024 pixels, row by row from
// the top left.
constexpr int Side = 32;
const QColor Outline(0x14, 0x22, 0x44);

// The shared 3-D look: a soft shadow down and right, a lit gradient body, a dark outline and
// a thin light edge inside it.
void drawRaised(QPainter &p, const QPainterPath &shape, const QColor &light, const QColor &dark)
{
    // save and restore hand back the pen, brush and clip. A transform the caller set beforehand,
    // such as drawHourglass's rotation, still applies to the whole look.
    p.save();
    p.setPen(Qt::NoPen);
    // The shadows are drawn first so the body covers them; only rims down and right stay visible,
    // darker where both copies overlap.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(shape.translated(2.0, 2.0));
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(shape.translated(1.2, 1.2));
    const QRectF box = shape.boundingRect();
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0.0, light);
    body.setColorAt(1.0, dark);
    p.setBrush(body);
    p.setPen(QPen(Outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    // Clipped to the shape, the outline moved 0.9 down and right shows only where it falls inside
    // the shape, which gives a light edge along the top and left sides.
    p.setClipPath(shape);
    p.drawPath(shape.translated(0.9, 0.9));
    // Lifting the clip here keeps later drawing, such as the hourglass plates, from being cut to
    // this shape.
    p.restore();
}

CursorFrame frameFrom(const std::function<void(QPainter &)> &draw, int hotX, int hotY)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter's block ends first so it has finished with the image. Painting is done
        // premultiplied, while the copied pixels are straight ARGB values.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    CursorFrame frame;
    frame.width = frame.height = Side;
    frame.hotX = hotX;
    frame.hotY = hotY;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            QRgb px = image.pixel(x, y);
            // Almost invisible fringe pixels would show as dark specks where only the mask
            // is honoured.
            if (qAlpha(px) < 24)
                px = 0;
            frame.pixels.push_back(px);
        }
    return frame;
}

QPainterPath arrowShape()
{
    QPainterPath path;
    // The tip at (0.5, 0.5) is the centre of pixel (0, 0), which is where main puts this cursor's
    // hot spot.
    path.moveTo(0.5, 0.5);
    path.lineTo(0.5, 21.5);
    path.lineTo(5.5, 16.5);
    path.lineTo(9.5, 25.0);
    path.lineTo(13.0, 23.5);
    path.lineTo(9.2, 15.2);
    path.lineTo(16.0, 15.2);
    path.closeSubpath();
    return path;
}

// The union and simplified() leave one outer outline. drawRaised then draws one border and one
// gradient over the whole hand instead of one per overlapping part.
QPainterPath handShape()
{
    QPainterPath finger;
    // The finger spans x 10 to 15 from y 0.5, so main's hot spot (12, 1) sits at its tip.
    finger.addRoundedRect(QRectF(10.0, 0.5, 5.0, 16.0), 2.5, 2.5);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(10.0, 10.0, 14.0, 14.0), 3.0, 3.0);
    QPainterPath knuckles;
    knuckles.addRoundedRect(QRectF(14.5, 9.5, 4.5, 7.0), 2.2, 2.2);
    knuckles.addRoundedRect(QRectF(18.8, 10.5, 4.5, 6.5), 2.2, 2.2);
    QPainterPath thumb;
    thumb.moveTo(10.5, 15.0);
    thumb.lineTo(6.0, 11.5);
    thumb.cubicTo(3.5, 10.0, 2.0, 13.0, 4.0, 15.0);
    thumb.lineTo(10.5, 22.0);
    thumb.closeSubpath();
    QPainterPath cuff;
    cuff.addRect(QRectF(11.0, 23.0, 12.0, 5.0));
    return finger.united(palm).united(knuckles).united(thumb).united(cuff).simplified();
}

void drawHand(QPainter &p)
{
    drawRaised(p, handShape(), QColor(0xFF, 0xFF, 0xFF), QColor(0xC9, 0xD3, 0xE6));
    p.setPen(QPen(Outline, 0.8));
    p.drawLine(QPointF(14.8, 12.0), QPointF(14.8, 16.5));
    p.drawLine(QPointF(19.0, 12.5), QPointF(19.0, 16.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x5C, 0xC8));
    p.drawRect(QRectF(11.0, 24.0, 12.0, 4.0));
}

// An hourglass turned by angle degrees around its centre (16, 15); sand from 0 (all on top)
// to 1 (all below).
void drawHourglass(QPainter &p, double angle, double sand)
{
    // Turning about (16, 15), the hot spot, keeps the glass in place. The transform stays on this
    // frame's painter, so drawRaised and the plates turn with it.
    p.translate(16.0, 15.0);
    p.rotate(angle);
    p.translate(-16.0, -15.0);
    QPainterPath glass;
    glass.moveTo(9.0, 5.0);
    glass.lineTo(23.0, 5.0);
    glass.cubicTo(23.0, 11.0, 17.5, 12.5, 17.5, 15.0);
    glass.cubicTo(17.5, 17.5, 23.0, 19.0, 23.0, 25.0);
    glass.lineTo(9.0, 25.0);
    glass.cubicTo(9.0, 19.0, 14.5, 17.5, 14.5, 15.0);
    glass.cubicTo(14.5, 12.5, 9.0, 11.0, 9.0, 5.0);
    glass.closeSubpath();
    drawRaised(p, glass, QColor(0xEE, 0xF6, 0xFF), QColor(0xA8, 0xC8, 0xEC));
    p.save();
    p.setClipPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xA0, 0x30));
    // Worked case: sand 0 fills 6 to 15 above and 24.5 to 25 below; sand 1 leaves 14.5 to 15 above
    // and fills 16.5 to 25 below.
    const double top = 6.0 + 8.5 * sand; // upper sand surface falls
    p.drawRect(QRectF(8.0, top, 16.0, 15.0 - top));
    const double bottom = 24.5 - 8.0 * sand; // lower heap rises
    p.drawRect(QRectF(8.0, bottom, 16.0, 25.0 - bottom));
    // The stream shows only while sand is still falling, not when all of it is on top or all
    // below.
    if (sand > 0.0 && sand < 1.0)
        p.drawRect(QRectF(15.5, 15.0, 1.0, bottom - 15.0));
    p.restore();
    for (const double y : {2.5, 25.0}) {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(6.5, y, 19.0, 3.0), 1.2, 1.2);
        drawRaised(p, plate, QColor(0xD9, 0x9A, 0x52), QColor(0x7A, 0x42, 0x12));
    }
}

// A double arrow along the y axis centred on (cx, cy), each head reach pixels from the centre.
QPainterPath doubleArrow(double cx, double cy, double reach)
{
    // Heads are 5 long and 9 wide and the shaft is 3.2 wide. With cy 9.5 and reach 9, the tips lie
    // at y 0.5 and 18.5.
    QPainterPath path;
    path.moveTo(cx, cy - reach);
    path.lineTo(cx + 4.5, cy - reach + 5.0);
    path.lineTo(cx + 1.6, cy - reach + 5.0);
    path.lineTo(cx + 1.6, cy + reach - 5.0);
    path.lineTo(cx + 4.5, cy + reach - 5.0);
    path.lineTo(cx, cy + reach);
    path.lineTo(cx - 4.5, cy + reach - 5.0);
    path.lineTo(cx - 1.6, cy + reach - 5.0);
    path.lineTo(cx - 1.6, cy - reach + 5.0);
    path.lineTo(cx - 4.5, cy - reach + 5.0);
    path.closeSubpath();
    return path;
}

const QColor arrowLight(0x8F, 0xB6, 0xFF);
const QColor arrowDark(0x1D, 0x3F, 0x9A);

AnimatedCursor sizeCursor(bool vertical)
{
    AnimatedCursor c;
    for (int i = 0; i < 3; ++i) {
        const double reach = 7.0 + i;
        c.frames.push_back(frameFrom(
            [&](QPainter &p) {
                QPainterPath arrow = doubleArrow(4.5, 9.5, reach);
                if (!vertical)
                    arrow = QTransform(0, 1, 1, 0, 0, 0).map(arrow); // mirror over x = y
                drawRaised(p, arrow, arrowLight, arrowDark);
            },
            vertical ? 4 : 9, vertical ? 9 : 4));
    }
    // Frames 0, 1 and 2 grow the arrow and frame 1 shrinks it back. Each step lasts five jiffies,
    // a jiffy being 1/60 second in the ANI format.
    c.sequence = {0, 1, 2, 1};
    c.jiffies = {5, 5, 5, 5};
    return c;
}

AnimatedCursor moveCursor()
{
    AnimatedCursor c;
    // The sequence below plays reaches 10, 11, 12, 11, 10, 9, 8, 9, a pulse around 10, at three
    // jiffies a step.
    for (const double reach : {10.0, 11.0, 12.0, 9.0, 8.0}) {
        c.frames.push_back(frameFrom(
            [&](QPainter &p) {
                // The centre lies on the line x = y, so the mirrored copy is the same arrow turned
                // sideways about it, and the two unite into one cross.
                const QPainterPath upDown = doubleArrow(12.5, 12.5, reach);
                const QPainterPath leftRight = QTransform(0, 1, 1, 0, 0, 0).map(upDown);
                drawRaised(p, upDown.united(leftRight).simplified(), arrowLight, arrowDark);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 200));
                p.drawEllipse(QPointF(12.5, 12.5), 1.6, 1.6);
            },
            12, 12));
    }
    c.sequence = {0, 1, 2, 1, 0, 3, 4, 3};
    c.jiffies.assign(8, 3);
    return c;
}

AnimatedCursor waitCursor()
{
    AnimatedCursor c;
    for (int i = 0; i < 15; ++i) {
        // Frames 0 to 11 drop the sand in eleven equal steps (frame 6: about 0.55). Frames 12 to
        // 14 keep the sand below and turn the glass to 60, 120 and 180 degrees.
        const double sand = i <= 11 ? i / 11.0 : 1.0;
        const double angle = i <= 11 ? 0.0 : 60.0 * (i - 11);
        c.frames.push_back(frameFrom(
            [&](QPainter &p) {
                // Turned half way round the glass shows its sand on top again.
                drawHourglass(p, angle, angle >= 180.0 ? 0.0 : sand);
            },
            16, 15));
        // Falling frames last 14 jiffies, the full glass waits 40 and each turning frame lasts 5.
        c.jiffies.push_back(i < 11 ? 14 : (i == 11 ? 40 : 5));
    }
    return c;
}

bool save(const QString &folder, const QString &name, const std::vector<std::uint8_t> &bytes)
{
    // Returns true only when the file opens and every byte is written; WriteOnly truncates an
    // existing file.
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecursors <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // save runs before "&& ok", so one failure never skips the remaining files; ok only remembers
    // it, and main then returns 1.
    bool ok = save(folder, QStringLiteral("arrow.cur"),
                   writeCursorFile(frameFrom(
                       [](QPainter &p) {
                           drawRaised(p, arrowShape(), QColor(0xFF, 0xFF, 0xFF),
                                      QColor(0xB4, 0xC4, 0xE0));
                       },
                       0, 0)));
    ok = save(folder, QStringLiteral("hand.cur"),
              writeCursorFile(frameFrom(drawHand, 12, 1))) &&
         ok;
    ok = save(folder, QStringLiteral("wait.ani"), writeAnimatedCursor(waitCursor())) && ok;
    ok = save(folder, QStringLiteral("resizevertical.ani"), writeAnimatedCursor(sizeCursor(true))) &&
         ok;
    ok = save(folder, QStringLiteral("resizehorizontal.ani"), writeAnimatedCursor(sizeCursor(false))) &&
         ok;
    ok = save(folder, QStringLiteral("move.ani"), writeAnimatedCursor(moveCursor())) && ok;
    return ok ? 0 : 1;
}
