// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "imaging/bitmap.h"
#include "look/cropoverlay.h"
#include "look/pictureview.h"

// Lets imaging::Rect serve as a test-data column, be read back with QFETCH, and be taken out of a
// QSignalSpy argument with value<imaging::Rect>().
Q_DECLARE_METATYPE(imaging::Rect)

namespace QTest {
// Makes a failed QCOMPARE on two frames print them as "x,y widthxheight". The string is built with
// qstrdup because QTest frees what toString returns with delete[].
template <> char *toString(const imaging::Rect &r)
{
    return qstrdup(QByteArray::number(r.x) + ',' + QByteArray::number(r.y) + ' ' +
                   QByteArray::number(r.width) + 'x' + QByteArray::number(r.height));
}
} // namespace QTest

namespace {

// One key click: the key plus the modifiers held with it. A row's list of these is sent to the
// overlay in order.
struct KeyPress
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// How the frame ended: still shown, applied or cancelled.
enum class Ending
{
    Open,
    Applied,
    Cancelled
};

// Sends a mouse event straight to the widget. For moves the changed button is NoButton and only
// the held-buttons mask says the left button is down. Press, release and double click report the
// left button as the one that changed.
void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Press, one move to the midpoint, one move to the end, then a release with no buttons held.
// Dragging from (0,0) to (400,133) therefore passes through (200,66).
void drag(QWidget *w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

// Lets the key list and the Ending value be used as test-data columns.
Q_DECLARE_METATYPE(QList<KeyPress>)
Q_DECLARE_METATYPE(Ending)

class TestCropOverlay : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void dragOverTheWholePreview_data();
    void dragOverTheWholePreview();
    void handleResizesAndInsideMoves();
    void doubleClickApplies();
    void anotherPictureEndsTheFrame();

private:
    // Members are destroyed in reverse order, so the view goes before the picture it points at.
    // The overlay is a child of the view and is deleted with it, so it needs no owner of its own.
    struct Setup
    {
        imaging::Bitmap picture;
        std::unique_ptr<PictureView> view;
        CropOverlay *overlay = nullptr;
    };
    // A 1001 x 333 picture fitted into a 400 x 300 view: 0.3996, shown 400 x 133.
    static std::unique_ptr<Setup> makeSetup(int width = 1001, int height = 333);
};

// The view shows the picture scaled to fit. The tests below give view coordinates directly, taking
// the picture's top-left corner as the view's origin, so the view has no frame border. The overlay
// is created last, after the picture is set, as a child of the view.
std::unique_ptr<TestCropOverlay::Setup> TestCropOverlay::makeSetup(int width, int height)
{
    auto s = std::make_unique<Setup>();
    s->picture = imaging::Bitmap(width, height);
    s->view = std::make_unique<PictureView>();
    s->view->setFrameShape(QFrame::NoFrame);
    s->view->resize(400, 300);
    s->view->setFitting(true);
    s->view->show();
    s->view->setPicture(&s->picture);
    s->overlay = new CropOverlay(s->view.get());
    return s;
}

// Every row starts from the frame {100, 50, 200, 100} in a 1001 x 333 picture. Six Shift+Up steps
// go 50, 40, 30, 20, 10, 0 and then stay at 0.
void TestCropOverlay::keys_data()
{
    QTest::addColumn<QList<KeyPress>>("presses");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<imaging::Rect>("frame");
    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("Return applies the frame as it is")
        << QList<KeyPress>{{Qt::Key_Return, none}} << Ending::Applied
        << imaging::Rect{100, 50, 200, 100};
    QTest::newRow("keypad Enter applies") << QList<KeyPress>{{Qt::Key_Enter, Qt::KeypadModifier}}
                                          << Ending::Applied << imaging::Rect{100, 50, 200, 100};
    // After Left and then Esc, frame() still reports x = 99: cancelling does not put back the
    // frame the overlay started with.
    QTest::newRow("Esc cancels after a move")
        << QList<KeyPress>{{Qt::Key_Left, none}, {Qt::Key_Escape, none}} << Ending::Cancelled
        << imaging::Rect{99, 50, 200, 100};
    QTest::newRow("arrows move by a pixel")
        << QList<KeyPress>{{Qt::Key_Right, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}
        << Ending::Open << imaging::Rect{101, 52, 200, 100};
    QTest::newRow("Shift+arrows move by ten")
        << QList<KeyPress>{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}
        << Ending::Open << imaging::Rect{90, 40, 200, 100};
    QTest::newRow("moves stop at the picture's edge")
        << QList<KeyPress>(6, {Qt::Key_Up, Qt::ShiftModifier}) << Ending::Open
        << imaging::Rect{100, 0, 200, 100};
    QTest::newRow("Ctrl+Return is not the frame's")
        << QList<KeyPress>{{Qt::Key_Return, Qt::ControlModifier}} << Ending::Open
        << imaging::Rect{100, 50, 200, 100};
}

// Keys go straight to the overlay, which start() has just shown. Applying and cancelling both hide
// the overlay and make it inactive. An applied frame is also the argument of the one applied
// signal.
void TestCropOverlay::keys()
{
    QFETCH(QList<KeyPress>, presses);
    QFETCH(Ending, ending);
    QFETCH(imaging::Rect, frame);
    auto s = makeSetup();
    QSignalSpy applied(s->overlay, &CropOverlay::applied);
    QSignalSpy cancelled(s->overlay, &CropOverlay::cancelled);
    s->overlay->start({1001, 333}, {100, 50, 200, 100});
    QVERIFY(s->overlay->isVisible());
    for (const KeyPress &press : presses)
        QTest::keyClick(s->overlay, press.key, press.modifiers);
    QCOMPARE(s->overlay->frame(), frame);
    QCOMPARE(s->overlay->isActive(), ending == Ending::Open);
    QCOMPARE(s->overlay->isVisible(), ending == Ending::Open);
    QCOMPARE(applied.count(), ending == Ending::Applied ? 1 : 0);
    QCOMPARE(cancelled.count(), ending == Ending::Cancelled ? 1 : 0);
    if (ending == Ending::Applied)
        QCOMPARE(applied.at(0).at(0).value<imaging::Rect>(), frame);
}

// The tall picture is fitted at 300 / 1001, so 333 columns show as 100. The 50 x 40 picture is
// smaller than the view and is shown at 1:1, not enlarged.
void TestCropOverlay::dragOverTheWholePreview_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("uneven fit, 1001 x 333 shown 400 x 133") << 1001 << 333;
    QTest::newRow("tall, 333 x 1001 shown 100 x 300") << 333 << 1001;
    QTest::newRow("small picture at 1:1") << 50 << 40;
}

// The 2 x 2 frame at a quarter of the picture lies away from both preview corners, so each drag
// begins outside it and draws a new frame rather than grabbing a handle.
void TestCropOverlay::dragOverTheWholePreview()
{
    QFETCH(int, width);
    QFETCH(int, height);
    auto s = makeSetup(width, height);
    const QRect area = s->view->pictureArea();
    s->overlay->start({width, height}, {width / 4, height / 4, 2, 2});
    // From the preview's first pixel to its last: the whole picture, not a pixel less.
    drag(s->overlay, area.topLeft(), area.bottomRight());
    // area.bottomRight() is the last preview pixel itself, since QRect corners are inclusive.
    // Ending the drag there must reach the picture's last column and row, for example column 1000
    // of 1001 under preview pixel 399.
    QCOMPARE(s->overlay->frame(), (imaging::Rect{0, 0, width, height}));
    // Drawn backwards from beyond the preview the same.
    s->overlay->setFrame({width / 4, height / 4, 2, 2});
    // The drag starts 30 pixels beyond the preview's corner and is clamped to the picture, so it
    // gives the same whole-picture frame.
    drag(s->overlay, area.bottomRight() + QPoint(30, 30), area.topLeft() - QPoint(0, 0));
    QCOMPARE(s->overlay->frame(), (imaging::Rect{0, 0, width, height}));
}

void TestCropOverlay::handleResizesAndInsideMoves()
{
    // 1000 x 500 shown at 0.4: 400 x 200.
    auto s = makeSetup(1000, 500);
    // At scale 0.4 this frame covers view x 100 to 300 and view y 50 to 150.
    s->overlay->start({1000, 500}, {250, 125, 500, 250});
    // The bottom right handle sits on view (300, 150): to the view's far corner.
    drag(s->overlay, QPoint(300, 150), QPoint(399, 299));
    // The far corner (399, 299) lies past the picture's bottom, so the resize is clamped to the
    // picture: 250 + 750 = 1000 and 125 + 375 = 500.
    QCOMPARE(s->overlay->frame(), (imaging::Rect{250, 125, 750, 375}));
    // The left edge handle to the view's last pixel, past the right edge: it stops short.
    drag(s->overlay, QPoint(100, 150), QPoint(399, 150));
    // The left edge cannot pass the right one. It stops 2 pixels short, at 998, and 998 + 2 = 1000
    // is the picture's right edge.
    QCOMPARE(s->overlay->frame(), (imaging::Rect{998, 125, 2, 375}));
    s->overlay->setFrame({250, 125, 500, 250});
    // Inside moves the frame; it stays in the picture.
    drag(s->overlay, QPoint(200, 100), QPoint(180, 0));
    QCOMPARE(s->overlay->frame(), (imaging::Rect{200, 0, 500, 250}));
    // Inside a frame over the whole picture a drag draws a new frame.
    s->overlay->setFrame({0, 0, 1000, 500});
    // From (100, 50) to the last pixel of (199, 99): 100 / 0.4 = 250, 50 / 0.4 = 125, and the
    // frame ends at 200 / 0.4 = 500 and 100 / 0.4 = 250.
    drag(s->overlay, QPoint(100, 50), QPoint(199, 99));
    QCOMPARE(s->overlay->frame(), (imaging::Rect{250, 125, 250, 125}));
    s->overlay->setFrame({200, 0, 500, 250});
    // A click outside keeps the frame, and so does a drag beside the picture.
    drag(s->overlay, QPoint(10, 190), QPoint(11, 190));
    QCOMPARE(s->overlay->frame(), (imaging::Rect{200, 0, 500, 250}));
    drag(s->overlay, QPoint(10, 220), QPoint(300, 290));
    QCOMPARE(s->overlay->frame(), (imaging::Rect{200, 0, 500, 250}));
}

// At scale 0.4 the frame spans view (100, 50) to (300, 150). (10, 10) lies outside it and (200,
// 100) inside it, and a double click inside applies and ends the frame.
void TestCropOverlay::doubleClickApplies()
{
    auto s = makeSetup(1000, 500);
    QSignalSpy applied(s->overlay, &CropOverlay::applied);
    s->overlay->start({1000, 500}, {250, 125, 500, 250});
    sendMouse(s->overlay, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(applied.count(), 0); // outside the frame
    sendMouse(s->overlay, QEvent::MouseButtonDblClick, QPoint(200, 100), Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QVERIFY(!s->overlay->isActive());
}

// Setting another picture on the view ends the frame silently: the overlay is hidden and inactive,
// and neither applied nor cancelled is emitted.
void TestCropOverlay::anotherPictureEndsTheFrame()
{
    auto s = makeSetup();
    QSignalSpy applied(s->overlay, &CropOverlay::applied);
    QSignalSpy cancelled(s->overlay, &CropOverlay::cancelled);
    s->overlay->start({1001, 333}, {0, 0, 10, 10});
    const imaging::Bitmap other(20, 20);
    s->view->setPicture(&other);
    QVERIFY(!s->overlay->isActive());
    QVERIFY(!s->overlay->isVisible());
    QCOMPARE(applied.count() + cancelled.count(), 0);
}

QTEST_MAIN(TestCropOverlay)
#include "tst_cropoverlay.moc"
