// SPDX-License-Identifier: MIT
#include "look/cursors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "look/anicursor.h"

namespace {

constexpr int SlotCount = 7; // numbers 1 to 6; 0 unused
// Each widget given a slot by use() carries that slot number in this dynamic property. use() reads
// it to find the old slot to leave, the event filter reads it on Show, and hoverbutton.cpp reads
// the same literal name to copy a slot.
const char *const SlotProperty = "cursorSlot";

struct CursorSlot
{
    std::vector<QCursor> frames;
    std::vector<int> sequence;
    std::vector<int> jiffies;
    std::size_t step = 0;
    QTimer *timer = nullptr;
    // QPointer turns null when a widget is deleted; use() and shown() prune those entries.
    std::vector<QPointer<QWidget>> users;
};

// The cursors are drawn 32 pixels wide for a device pixel ratio of 1.
constexpr int CursorSide = 32;

// Device pixels a cursor picture should have at the screen's ratio.
int cursorSideFor(qreal ratio)
{
    // Never below 32, so a ratio under 1 keeps the 1:1 size; ratio 1.5 gives 48 and ratio 1.25
    // gives 40.
    return std::max(CursorSide, int(std::lround(CursorSide * ratio)));
}

// Copies the row-major pixel vector into an ARGB32 image, then wraps it as a QCursor with the
// frame's hot spot.
QCursor toCursor(const CursorFrame &frame, qreal ratio)
{
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            image.setPixel(x, y, frame.pixels[static_cast<std::size_t>(y * frame.width + x)]);
    // At ratio 1 or below, the picture and hot spot are used as parsed, with no scaling and no
    // pixmap ratio.
    if (ratio <= 1.0)
        return QCursor(QPixmap::fromImage(image), frame.hotX, frame.hotY);
    // A file without a picture as large as the screen wants is scaled: by whole pixels when
    // the factor is whole, so that edges stay as sharp as at 1:1.
    const double factor = double(cursorSideFor(ratio)) / std::max(frame.width, frame.height);
    // At ratio 2 a 32-pixel frame gives side 64 and factor 2.0, so each pixel becomes a 2x2 block;
    // a 64-pixel frame gives factor 1.0 and no scaling; ratio 1.5 gives factor 1.5 and smooth
    // scaling.
    if (factor != 1.0) {
        const bool whole = factor == std::floor(factor);
        // Both sides use the factor taken from the larger side, so a non-square picture keeps its
        // proportions despite IgnoreAspectRatio.
        image = image.scaled(int(std::lround(frame.width * factor)),
                             int(std::lround(frame.height * factor)), Qt::IgnoreAspectRatio,
                             whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The pixmap counts ratio device pixels per logical pixel, so a 64-pixel picture at ratio 2
    // has a logical size of 32.
    pixmap.setDevicePixelRatio(ratio);
    // The hot spot in device pixels: Qt's X11 cursor (6.4) takes the picture's pixels and the
    // hot spot as they are, so a hot spot in logical pixels would land at half its place
    // (measured with XFixes at scale 2).
    return QCursor(pixmap, int(std::floor(frame.hotX * factor)),
                   int(std::floor(frame.hotY * factor)));
}

// A path that cannot be opened gives an empty vector rather than an error of its own.
std::vector<std::uint8_t> readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The toolkit shape for a slot left empty by a parse failure; CursorArrow and any number without
// its own case get the arrow.
Qt::CursorShape standIn(int number)
{
    switch (number) {
    case CursorHand:
        return Qt::PointingHandCursor;
    case CursorWait:
        return Qt::WaitCursor;
    case CursorSizeVertical:
        return Qt::SizeVerCursor;
    case CursorSizeHorizontal:
        return Qt::SizeHorCursor;
    case CursorMove:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Qt shows no animated cursors, so the table swaps the frames itself on the widgets that use
// a slot. Each animated slot has a timer that runs only while something shows the slot.
class CursorTable : public QObject
{
public:
    std::array<CursorSlot, SlotCount> entries;
    bool installed = false;
    int screenNumber = 0; // the slot shown as the override cursor, 0 for none

    void install()
    {
        // Index 0 is null and never read, since the loop starts at 1; the first two names are .cur
        // files and the rest .ani, matching the number <= CursorHand split below.
        static constexpr std::array<const char *, SlotCount> Names = {
            nullptr,           "arrow.cur",  "hand.cur", "wait.ani",
            "resizevertical.ani", "resizehorizontal.ani", "move.ani"};
        // The largest ratio of any screen; a window on another screen gets the picture scaled
        // down by the toolkit.
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        // 0 at ratio 1 or below; above that the scaled side, for example 64 at ratio 2.
        const int wantedSide = ratio > 1.0 ? cursorSideFor(ratio) : 0;
        for (int number = 1; number < SlotCount; ++number) {
            CursorSlot &slot = entries[static_cast<std::size_t>(number)];
            const std::vector<std::uint8_t> data =
                readResource(QStringLiteral(":/cursors/") +
                             QLatin1String(Names[static_cast<std::size_t>(number)]));
            try {
                // The arrow and the hand are still pictures: a single frame with no timer, so
                // wake() never animates them.
                if (number <= CursorHand) {
                    slot.frames = {toCursor(parseCursorFile(data, wantedSide), ratio)};
                    slot.sequence = {0};
                    slot.jiffies = {0};
                } else {
                    const AnimatedCursor cursor = parseAnimatedCursor(data, wantedSide);
                    for (const CursorFrame &frame : cursor.frames)
                        slot.frames.push_back(toCursor(frame, ratio));
                    slot.sequence = cursor.sequence;
                    slot.jiffies = cursor.jiffies;
                    // The table parents the timer; the lambda captures number so each timeout
                    // advances its own slot, and restore() deletes the timer explicitly.
                    slot.timer = new QTimer(this);
                    slot.timer->setTimerType(Qt::PreciseTimer);
                    connect(slot.timer, &QTimer::timeout, this,
                            [this, number] { advance(number); });
                }
            } catch (const CursorFormatError &) {
                slot = CursorSlot{}; // empty: the stand-in shape shows instead
            }
        }
        // Set even when every slot failed to parse, so installCursors() does not retry until
        // restoreCursors() clears the flag.
        installed = true;
    }

    // Gives each tracked widget its own cursor back, clears its slot property and filter, and
    // deletes the timers. It then pops the override cursor if one was pushed, after which
    // install() may run again.
    void restore()
    {
        for (CursorSlot &slot : entries) {
            for (const QPointer<QWidget> &w : slot.users)
                if (w) {
                    w->unsetCursor();
                    w->setProperty(SlotProperty, QVariant());
                    w->removeEventFilter(this);
                }
            delete slot.timer;
            slot = CursorSlot{};
        }
        // setScreen() pushes an override only while screenNumber is 0 and changes it otherwise, so
        // a single restore undoes it.
        if (screenNumber != 0)
            QApplication::restoreOverrideCursor();
        screenNumber = 0;
        installed = false;
    }

    QCursor current(int number) const
    {
        if (number < 1 || number >= SlotCount)
            return QCursor(Qt::ArrowCursor);
        const CursorSlot &slot = entries[static_cast<std::size_t>(number)];
        if (slot.frames.empty())
            return QCursor(standIn(number));
        return slot.frames[static_cast<std::size_t>(slot.sequence[slot.step])];
    }

    // Removes widget from its previous slot's users before adding it to the new one. That keeps
    // the old slot's timer from swapping this widget's cursor, and the same erase drops deleted
    // widgets.
    void use(QWidget *widget, int number)
    {
        const int previous = widget->property(SlotProperty).toInt();
        if (previous > 0 && previous < SlotCount) {
            auto &users = entries[static_cast<std::size_t>(previous)].users;
            std::erase_if(users,
                          [widget](const QPointer<QWidget> &w) { return !w || w == widget; });
        }
        // Set before the range check, so a number out of range still gives the widget the arrow
        // from current().
        widget->setCursor(current(number));
        if (number < 1 || number >= SlotCount)
            return;
        widget->setProperty(SlotProperty, number);
        CursorSlot &slot = entries[static_cast<std::size_t>(number)];
        slot.users.emplace_back(widget);
        // The filter watches for Show, so a widget shown again restarts an animation that
        // advance() stopped.
        widget->installEventFilter(this);
        wake(number);
    }

    // The first call pushes an override cursor and later calls replace it in place, so repeated
    // calls do not stack overrides.
    void setScreen(int number)
    {
        if (screenNumber == 0)
            QApplication::setOverrideCursor(current(number));
        else
            QApplication::changeOverrideCursor(current(number));
        screenNumber = number;
        wake(number);
    }

    void restoreScreen()
    {
        if (screenNumber != 0)
            QApplication::restoreOverrideCursor();
        screenNumber = 0;
    }

    // Never consumes an event; it only wakes the slot of a tracked widget that is being shown.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            const int number = watched->property(SlotProperty).toInt();
            if (number > 0 && number < SlotCount)
                wake(number);
        }
        return QObject::eventFilter(watched, event);
    }

    void wake(int number)
    {
        CursorSlot &slot = entries[static_cast<std::size_t>(number)];
        // Starting only when inactive leaves a running timer's interval alone; the interval is the
        // current step's, so a resumed animation continues where it stopped.
        if (slot.timer && !slot.timer->isActive() && shown(number)) {
            slot.timer->start(intervalMs(slot));
        }
    }

    // True when the slot is the screen-wide cursor or any living user is visible; deleted users
    // are dropped on the way.
    bool shown(int number)
    {
        if (screenNumber == number)
            return true;
        auto &users = entries[static_cast<std::size_t>(number)].users;
        std::erase_if(users, [](const QPointer<QWidget> &w) { return w.isNull(); });
        for (const QPointer<QWidget> &w : users)
            if (w->isVisible())
                return true;
        return false;
    }

    // Integer division truncates: 10 jiffies give 10000 / 60 = 166 ms, and 6 give 100 ms.
    static int intervalMs(const CursorSlot &slot) { return slot.jiffies[slot.step] * 1000 / 60; }

    // Runs on each timeout. Once nothing shows the slot it stops the timer for wake() to restart
    // later. Otherwise it steps on, wrapping to 0 after the last sequence entry, sets the next
    // interval and puts the new frame on visible users and the override cursor.
    void advance(int number)
    {
        CursorSlot &slot = entries[static_cast<std::size_t>(number)];
        if (!shown(number)) {
            slot.timer->stop();
            return;
        }
        slot.step = (slot.step + 1) % slot.sequence.size();
        slot.timer->setInterval(intervalMs(slot));
        const QCursor cursor = current(number);
        for (const QPointer<QWidget> &w : slot.users)
            if (w && w->isVisible())
                w->setCursor(cursor);
        if (screenNumber == number)
            QApplication::changeOverrideCursor(cursor);
    }
};

CursorTable *table()
{
    // Created on the first call and never deleted here; it has no parent object.
    static CursorTable *instance = new CursorTable;
    return instance;
}

} // namespace

void installCursors()
{
    // Repeated calls do nothing until restoreCursors() clears installed.
    if (!table()->installed)
        table()->install();
}

void restoreCursors()
{
    table()->restore();
}

bool cursorsInstalled()
{
    return table()->installed;
}

QCursor programCursor(int number)
{
    return table()->current(number);
}

void setProgramCursor(QWidget *widget, int number)
{
    if (widget)
        table()->use(widget, number);
}

void setScreenCursor(int number)
{
    table()->setScreen(number);
}

void restoreScreenCursor()
{
    table()->restoreScreen();
}

bool cursorAnimating(int number)
{
    if (number < 1 || number >= SlotCount)
        return false;
    // Still and empty slots have no timer and report false.
    const QTimer *timer = table()->entries[static_cast<std::size_t>(number)].timer;
    return timer && timer->isActive();
}

int cursorStep(int number)
{
    if (number < 1 || number >= SlotCount)
        return 0;
    // A position in sequence, not an index into frames.
    return static_cast<int>(table()->entries[static_cast<std::size_t>(number)].step);
}
