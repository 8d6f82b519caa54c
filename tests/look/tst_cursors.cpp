// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "look/cursors.h"
#include "look/pictures.h"

class TestCursors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void staticCursorsKeepTheirHotSpots();
    void animationRunsOnlyWhileShown();
    void screenCursor();
    void restoreGivesWidgetsTheirCursorBack();
    void pictures();
};

void TestCursors::initTestCase()
{
    installCursors();
    QVERIFY(cursorsInstalled());
}

// Run at scale 1 and again at scale 2 (QT_SCALE_FACTOR=2, tst_cursors_scale2): there the
// 32-pixel pictures are doubled by whole pixels and the hot spots, in device pixels, with them.
void TestCursors::staticCursorsKeepTheirHotSpots()
{
    const int ratio = int(qApp->devicePixelRatio());
    QCOMPARE(programCursor(CursorArrow).hotSpot(), QPoint(0, 0));
    QCOMPARE(programCursor(CursorHand).hotSpot(), QPoint(12, 1) * ratio);
    QCOMPARE(programCursor(CursorWait).hotSpot(), QPoint(16, 15) * ratio);
    QCOMPARE(programCursor(CursorMove).hotSpot(), QPoint(12, 12) * ratio);
    const QPixmap arrow = programCursor(CursorArrow).pixmap();
    QCOMPARE(arrow.size(), QSize(32, 32) * ratio);
    QCOMPARE(arrow.devicePixelRatio(), qreal(ratio));
    // Whole-pixel scaling: each picture pixel is a square of ratio x ratio device pixels.
    const QImage image = arrow.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), image.pixel(x / ratio * ratio, y / ratio * ratio));
    QCOMPARE(programCursor(0).shape(), Qt::ArrowCursor);
}

void TestCursors::animationRunsOnlyWhileShown()
{
    QWidget w;
    setProgramCursor(&w, CursorSizeVertical);
    QVERIFY(!cursorAnimating(CursorSizeVertical));
    w.show();
    QVERIFY(cursorAnimating(CursorSizeVertical));
    const int first = cursorStep(CursorSizeVertical);
    QTRY_VERIFY(cursorStep(CursorSizeVertical) != first);
    // The widget shows the frame of the current step.
    QCOMPARE(w.cursor().pixmap().toImage(), programCursor(CursorSizeVertical).pixmap().toImage());
    w.hide();
    QTRY_VERIFY(!cursorAnimating(CursorSizeVertical));
    w.show();
    QVERIFY(cursorAnimating(CursorSizeVertical));
    // Another slot for the same widget: the old one stops once nothing shows it.
    setProgramCursor(&w, CursorArrow);
    QTRY_VERIFY(!cursorAnimating(CursorSizeVertical));
}

void TestCursors::screenCursor()
{
    setScreenCursor(CursorMove);
    QVERIFY(QGuiApplication::overrideCursor());
    QVERIFY(cursorAnimating(CursorMove));
    setScreenCursor(CursorArrow);
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
    restoreScreenCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(!cursorAnimating(CursorMove));
}

void TestCursors::restoreGivesWidgetsTheirCursorBack()
{
    QWidget form;
    auto *w = new QWidget(&form);
    setProgramCursor(w, CursorHand);
    QVERIFY(w->testAttribute(Qt::WA_SetCursor));
    restoreCursors();
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!cursorsInstalled());
    // Without the table the toolkit's shapes stand in.
    QCOMPARE(programCursor(CursorWait).shape(), Qt::WaitCursor);
    installCursors();
}

void TestCursors::pictures()
{
    for (int i = 0; i < imageMenu().count(); ++i) {
        const QImage image = imageMenu().pixmap(i, 2.0).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // Drawn, not empty: the centre region holds opaque pixels.
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        QVERIFY2(opaque > 60, qPrintable(QString::number(i)));
    }
    QVERIFY(imageMenu().icon(MenuImageList::Count).isNull());
    for (int i = GlyphAbort; i <= GlyphYes; ++i) {
        const QPixmap pair = buttonGlyph(i);
        QCOMPARE(pair.size(), QSize(36, i == GlyphAll ? 19 : 18));
        const QImage image = pair.toImage();
        // The disabled half is grey: no saturated colour in it.
        for (int y = 0; y < 18; ++y)
            for (int x = 18; x < 36; ++x)
                QVERIFY(QColor(image.pixel(x, y)).hsvSaturation() < 40 ||
                        qAlpha(image.pixel(x, y)) < 40);
    }
    QVERIFY(buttonGlyph(10).isNull());
}

QTEST_MAIN(TestCursors)
#include "tst_cursors.moc"
