// SPDX-License-Identifier: MIT
#include <stdexcept>

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core/language.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "look/hoverbutton.h"
#include "platform/sounds.h"
#include "dialogs/gauge.h"
#include "look/cursors.h"
#include "look/shadowlabel.h"
#include "look/windowconventions.h"

class TestZolvFormProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void counts_data();
    void counts();
    void windowEnabledAgainWhenWorkThrows();
    void belongsToTheModalWindowItOpensFrom();
    void titles_data();
    void titles();
    void plainKindShowsStopAtLowerRight();
    void shareShowsBarAndStopUnderTheTitle();
    void sizeFollowsDpi();
    void smallOwnerGivesWorkAreaCentre();
    void dragPullsBackIntoWorkArea();
    void stopAsksAndStoresTheAnswer_data();
    void stopAsksAndStoresTheAnswer();
};

void TestZolvFormProgress::initTestCase()
{
    InstallCursors();
    CurrentLanguage = 0;
}

void TestZolvFormProgress::cleanup()
{
    if (g_progressWindow)
        CloseProgress();
    CurrentLanguage = 0;
}

void TestZolvFormProgress::counts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("gauge");
    QTest::newRow("1234, none done") << 1234 << 0 << 1234 << "0%";
    QTest::newRow("1234, 12 steps truncate to 0%") << 1234 << 12 << 1222 << "0%";
    QTest::newRow("1234, 13 steps give 1%") << 1234 << 13 << 1221 << "1%";
    QTest::newRow("1234, all done") << 1234 << 1234 << 0 << "100%";
    QTest::newRow("count 0") << 0 << 0 << 0 << "0%";
    QTest::newRow("count 0, stepped anyway") << 0 << 2 << -2 << "0%";
    QTest::newRow("more steps than the count") << 3 << 5 << -2 << "100%";
}

void TestZolvFormProgress::counts()
{
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, remaining);
    QFETCH(QString, gauge);
    OpenProgress({}, nullptr, pkLoading, count, false);
    QVERIFY(g_progressWindow);
    for (int i = 0; i < steps; ++i)
        StepProgress();
    QCOMPARE(g_progressWindow->lblFile->text(), FormatNumber(remaining, 0));
    QCOMPARE(g_progressWindow->Gauge->percentText(), gauge);
    QVERIFY(g_progressWindow->Gauge->progress() <= g_progressWindow->Gauge->maxValue());
    if (count == 1234 && steps == 0)
        QCOMPARE(g_progressWindow->lblFile->text().size(), 5); // grouped: 1,234
    QCOMPARE(g_progressWindow->lblFileTitle->text(), QStringLiteral("Remained for processing: "));
    CloseProgress();
    QVERIFY(!g_progressWindow);
}

void TestZolvFormProgress::windowEnabledAgainWhenWorkThrows()
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    try {
        ProgressSession progress(WindowConventions::ownerRectOf(&owner), &owner, pkLoading, 3,
                                 false);
        QVERIFY(!owner.isEnabled());
        QVERIFY(g_progressWindow && g_progressWindow->isVisible());
        progress.step();
        throw std::runtime_error("decoder failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(owner.isEnabled());
    QVERIFY(!g_progressWindow);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The window deleted while the work ran is no trouble either.
    auto *doomed = new QWidget;
    OpenProgress({}, doomed, pkLoading, 1, false);
    delete doomed;
    CloseProgress();
}

void TestZolvFormProgress::belongsToTheModalWindowItOpensFrom()
{
    // Modality lets input reach the windows of the modal one only: Stop must stay clickable.
    QDialog modal;
    modal.resize(400, 300);
    QWindow *transient = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        OpenProgress(WindowConventions::ownerRectOf(&modal), &modal, pkWaitingPlain, 10, true);
        transient = g_progressWindow->windowHandle()->transientParent();
        CloseProgress();
        modal.reject();
    });
    modal.exec();
    QVERIFY(transient);
    QCOMPARE(transient, modal.windowHandle());
}

void TestZolvFormProgress::titles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("information");
    QTest::newRow("0 scanning") << 0 << 0 << "Scanning..." << true;
    QTest::newRow("1 loading") << 1 << 0 << "Loading..." << true;
    QTest::newRow("1 loading, Russian") << 1 << 1 << "Загрузка..." << true;
    QTest::newRow("3 saving") << 3 << 0 << "Saving..." << true;
    QTest::newRow("6 waiting, Russian") << 6 << 1 << "Пожалуйста, подождите..." << true;
    QTest::newRow("7 sorting") << 7 << 0 << "Sorting..." << false;
    QTest::newRow("8 plain waiting") << 8 << 0 << "Please wait..." << false;
    QTest::newRow("9 the caller's title") << 9 << 0 << "Composing" << true;
    QTest::newRow("12 the design text") << 12 << 0 << "lblTitle" << true;
}

void TestZolvFormProgress::titles()
{
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(bool, information);
    CurrentLanguage = static_cast<std::uint8_t>(language);
    OpenProgress({}, nullptr, static_cast<std::uint8_t>(kind), 10, false,
                 QStringLiteral("Composing"));
    ProgressWindow *form = g_progressWindow;
    QCOMPARE(form->lblTitle->text(), title);
    QCOMPARE(form->pnlInformation->isVisible(), information);
    QCOMPARE(!form->Gauge->isHidden(), kind != 0);
    QCOMPARE(!form->ProgressBar->isHidden(), kind == 0);
    QCOMPARE(form->pgcPages->currentIndex(), kind == 0 ? 0 : 1);
    if (kind == 6)
        QCOMPARE(form->lblTitle->font().pointSize(), 26);
    if (!information) {
        QCOMPARE(form->lblTitle->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(form->lblTitle->alignment() & Qt::AlignVCenter);
    }
}

void TestZolvFormProgress::plainKindShowsStopAtLowerRight()
{
    OpenProgress({}, nullptr, pkWaitingPlain, 100, true);
    ProgressWindow *form = g_progressWindow;
    QVERIFY(form->btnStop->isVisible());
    const QRect stop(form->btnStop->mapTo(form, QPoint(0, 0)), form->btnStop->size());
    QVERIFY(stop.right() > form->width() * 3 / 4);
    QVERIFY(stop.bottom() > form->height() / 2);
    QVERIFY(form->rect().contains(stop));
    QVERIFY(!StopRequested);
}

void TestZolvFormProgress::shareShowsBarAndStopUnderTheTitle()
{
    // A save that lasts: the waiting window gains a bar, the title and the Stop stay.
    OpenProgress({}, nullptr, pkWaitingPlain, 100, true);
    ProgressWindow *form = g_progressWindow;
    const QString title = form->lblTitle->text();
    QVERIFY(form->Gauge->isHidden() || !form->pnlInformation->isVisible());
    ShowProgressShare(0.25);
    ShowProgressShare(0.4);
    QVERIFY(form->Gauge->isVisible());
    QVERIFY(form->btnStop->isVisible());
    QCOMPARE(form->Gauge->progress() * 10 / form->Gauge->maxValue(), 4);
    QCOMPARE(form->lblTitle->text(), title);
    const QRect gauge(form->Gauge->mapTo(form, QPoint(0, 0)), form->Gauge->size());
    const QRect stop(form->btnStop->mapTo(form, QPoint(0, 0)), form->btnStop->size());
    QVERIFY(!gauge.intersects(stop));
    QVERIFY(form->rect().contains(gauge) && form->rect().contains(stop));
    QVERIFY(gauge.top() > form->lblTitle->mapTo(form, QPoint(0, 0)).y());
}

void TestZolvFormProgress::sizeFollowsDpi()
{
    OpenProgress({}, nullptr, pkLoading, 1, false);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(g_progressWindow->size(), QSize(ScaleForDpi(436, dpi), ScaleForDpi(121, dpi)));
    QVERIFY(g_progressWindow->windowFlags() & Qt::FramelessWindowHint);
}

void TestZolvFormProgress::smallOwnerGivesWorkAreaCentre()
{
    OpenProgress({10, 10, 50, 50}, nullptr, pkLoading, 1, false);
    const WorkArea area = WindowConventions::workAreaFor(g_progressWindow);
    const QSize size = g_progressWindow->size();
    QCOMPARE(g_progressWindow->pos(), QPoint(area.left + (area.width - size.width()) / 2,
                                             area.top + (area.height - size.height()) / 2));
}

void TestZolvFormProgress::dragPullsBackIntoWorkArea()
{
    OpenProgress({}, nullptr, pkLoading, 1, false);
    ProgressWindow *form = g_progressWindow;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const WorkArea area = WindowConventions::workAreaFor(form);
    QWidget *title = form->lblTitle;
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), ZolvCursor(CUR3DMOVE).hotSpot());
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20),
                     title->mapToGlobal(QPointF(20, 20)) + QPointF(-3000, -10), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &move);
    QVERIFY(form->x() < area.left);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(form->x(), area.left);
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0)); // the arrow
    CloseProgress();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestZolvFormProgress::stopAsksAndStoresTheAnswer_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes stops") << true;
    QTest::newRow("No goes on") << false;
}

void TestZolvFormProgress::stopAsksAndStoresTheAnswer()
{
    QFETCH(bool, yes);
    RecordingSounds silence;
    SetSoundService(&silence);
    OpenProgress({}, nullptr, pkWaitingPlain, 100, true);
    QString asked;
    QTimer::singleShot(0, this, [&asked, yes] {
        if (auto *box = qobject_cast<TfrmZolvMsg *>(QApplication::activeModalWidget())) {
            asked = box->btnClose->text();
            (yes ? box->btnOk : box->btnClose)->click();
        }
    });
    g_progressWindow->btnStop->click();
    SetSoundService(nullptr);
    QCOMPARE(asked, QStringLiteral("No")); // a question: Yes and No
    QCOMPARE(StopRequested, yes);
    QVERIFY(g_progressWindow); // the window stays open
    CloseProgress();
    OpenProgress({}, nullptr, pkWaitingPlain, 100, true);
    QVERIFY(!StopRequested);
}

QTEST_MAIN(TestZolvFormProgress)
#include "tst_progresswindow.moc"
