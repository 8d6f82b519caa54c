// SPDX-License-Identifier: MIT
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
    InstallCursors();
    QVERIFY(CursorsInstalled());
}

void TestCursors::staticCursorsKeepTheirHotSpots()
{
    QCOMPARE(ZolvCursor(CUR3DARROW).hotSpot(), QPoint(0, 0));
    QCOMPARE(ZolvCursor(CUR3DHAND).hotSpot(), QPoint(12, 1));
    QCOMPARE(ZolvCursor(CUR3DWAIT).hotSpot(), QPoint(16, 15));
    QCOMPARE(ZolvCursor(CUR3DMOVE).hotSpot(), QPoint(12, 12));
    QCOMPARE(ZolvCursor(CUR3DARROW).pixmap().size(), QSize(32, 32));
    QCOMPARE(ZolvCursor(0).shape(), Qt::ArrowCursor);
}

void TestCursors::animationRunsOnlyWhileShown()
{
    QWidget w;
    SetZolvCursor(&w, CUR3DSIZENS);
    QVERIFY(!CursorAnimating(CUR3DSIZENS));
    w.show();
    QVERIFY(CursorAnimating(CUR3DSIZENS));
    const int first = CursorStep(CUR3DSIZENS);
    QTRY_VERIFY(CursorStep(CUR3DSIZENS) != first);
    // The widget shows the frame of the current step.
    QCOMPARE(w.cursor().pixmap().toImage(), ZolvCursor(CUR3DSIZENS).pixmap().toImage());
    w.hide();
    QTRY_VERIFY(!CursorAnimating(CUR3DSIZENS));
    w.show();
    QVERIFY(CursorAnimating(CUR3DSIZENS));
    // Another slot for the same widget: the old one stops once nothing shows it.
    SetZolvCursor(&w, CUR3DARROW);
    QTRY_VERIFY(!CursorAnimating(CUR3DSIZENS));
}

void TestCursors::screenCursor()
{
    SetScreenCursor(CUR3DMOVE);
    QVERIFY(QGuiApplication::overrideCursor());
    QVERIFY(CursorAnimating(CUR3DMOVE));
    SetScreenCursor(CUR3DARROW);
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
    RestoreScreenCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(!CursorAnimating(CUR3DMOVE));
}

void TestCursors::restoreGivesWidgetsTheirCursorBack()
{
    QWidget form;
    auto *w = new QWidget(&form);
    SetZolvCursor(w, CUR3DHAND);
    QVERIFY(w->testAttribute(Qt::WA_SetCursor));
    RestoreCursors();
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!CursorsInstalled());
    // Without the table the toolkit's shapes stand in.
    QCOMPARE(ZolvCursor(CUR3DWAIT).shape(), Qt::WaitCursor);
    InstallCursors();
}

void TestCursors::pictures()
{
    for (int i = 0; i < ImageMenu().count(); ++i) {
        const QImage image = ImageMenu().pixmap(i, 2.0).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // Drawn, not empty: the centre region holds opaque pixels.
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        QVERIFY2(opaque > 60, qPrintable(QString::number(i)));
    }
    QVERIFY(ImageMenu().icon(24).isNull());
    for (int i = BBABORT; i <= BBYES; ++i) {
        const QPixmap pair = ButtonGlyph(i);
        QCOMPARE(pair.size(), QSize(36, i == BBALL ? 19 : 18));
        const QImage image = pair.toImage();
        // The disabled half is grey: no saturated colour in it.
        for (int y = 0; y < 18; ++y)
            for (int x = 18; x < 36; ++x)
                QVERIFY(QColor(image.pixel(x, y)).hsvSaturation() < 40 ||
                        qAlpha(image.pixel(x, y)) < 40);
    }
    QVERIFY(ButtonGlyph(10).isNull());
}

QTEST_MAIN(TestCursors)
#include "tst_cursors.moc"
