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

class TestProgressWindow : public QObject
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

void TestProgressWindow::initTestCase()
{
    // The cursors are installed once so that the override cursors checked in the drag test exist.
    installCursors();
    g_currentLanguage = 0;
}

void TestProgressWindow::cleanup()
{
    // Closes a progress window that a test or a failed check left open, so every test starts
    // without g_progressWindow.
    if (g_progressWindow)
        closeProgress();
    g_currentLanguage = 0;
}

void TestProgressWindow::counts_data()
{
    // Remaining is count minus steps and may go negative. The gauge text is the truncated
    // percentage, so 13 of 1234 is the first step count to show 1%.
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

void TestProgressWindow::counts()
{
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, remaining);
    QFETCH(QString, gauge);
    // The arguments are an empty owner rectangle, no owner widget, the loading kind, the count and
    // no Stop button.
    openProgress({}, nullptr, ProgressLoading, count, false);
    QVERIFY(g_progressWindow);
    for (int i = 0; i < steps; ++i)
        stepProgress();
    // The file label shows the remaining count formatted with formatNumber.
    QCOMPARE(g_progressWindow->m_fileLabel->text(), formatNumber(remaining, 0));
    QCOMPARE(g_progressWindow->m_gauge->percentText(), gauge);
    // Even after more steps than the count, the gauge's progress does not pass its maximum.
    QVERIFY(g_progressWindow->m_gauge->progress() <= g_progressWindow->m_gauge->maxValue());
    // 1234 with a digit group separator is five characters long.
    if (count == 1234 && steps == 0)
        QCOMPARE(g_progressWindow->m_fileLabel->text().size(), 5); // grouped: 1,234
    QCOMPARE(g_progressWindow->m_fileTitleLabel->text(),
             QStringLiteral("Remained for processing: "));
    closeProgress();
    // Closing clears the global pointer.
    QVERIFY(!g_progressWindow);
}

void TestProgressWindow::windowEnabledAgainWhenWorkThrows()
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    try {
        // The session opens the window and disables the owner. When the exception unwinds the
        // scope, its end has to close the window, enable the owner again and drop the override
        // cursor, as the checks after the catch require.
        ProgressSession progress(WindowConventions::ownerRectOf(&owner), &owner, ProgressLoading, 3,
                                 false);
        QVERIFY(!owner.isEnabled());
        QVERIFY(g_progressWindow && g_progressWindow->isVisible());
        progress.step();
        // The throw leaves the try block while the session is still open.
        throw std::runtime_error("decoder failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(owner.isEnabled());
    QVERIFY(!g_progressWindow);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The window deleted while the work ran is no trouble either.
    auto *doomed = new QWidget;
    // The owner is deleted while the window is open, and closeProgress runs afterwards.
    openProgress({}, doomed, ProgressLoading, 1, false);
    delete doomed;
    closeProgress();
}

void TestProgressWindow::belongsToTheModalWindowItOpensFrom()
{
    // Modality lets input reach the windows of the modal one only: Stop must stay clickable.
    QDialog modal;
    modal.resize(400, 300);
    QWindow *transient = nullptr;
    // The timer fires inside modal.exec(), so the progress window opens while the dialog is the
    // active modal window.
    QTimer::singleShot(0, &modal, [&] {
        openProgress(WindowConventions::ownerRectOf(&modal), &modal, ProgressWaitingPlain, 10,
                     true);
        // The transient parent is read before closing, since closing destroys the window.
        transient = g_progressWindow->windowHandle()->transientParent();
        closeProgress();
        // Rejecting ends exec() so the checks below can run.
        modal.reject();
    });
    modal.exec();
    QVERIFY(transient);
    QCOMPARE(transient, modal.windowHandle());
}

void TestProgressWindow::titles_data()
{
    // information tells whether the information panel is visible. Kind 9 takes the title passed by
    // the caller, and kind 12 keeps the label's text as set in the form's design.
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
    QTest::newRow("12 the design text") << 12 << 0 << "titleLabel" << true;
}

void TestProgressWindow::titles()
{
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(bool, information);
    g_currentLanguage = static_cast<std::uint8_t>(language);
    // The trailing title is passed for every row, and only the kind-9 row expects it to appear.
    openProgress({}, nullptr, static_cast<std::uint8_t>(kind), 10, false,
                 QStringLiteral("Composing"));
    ProgressWindow *form = g_progressWindow;
    QCOMPARE(form->m_titleLabel->text(), title);
    QCOMPARE(form->m_informationPanel->isVisible(), information);
    // Kind 0 shows the plain progress bar on page 0, and every other kind shows the gauge on page
    // 1.
    QCOMPARE(!form->m_gauge->isHidden(), kind != 0);
    QCOMPARE(!form->m_progressBar->isHidden(), kind == 0);
    QCOMPARE(form->pgcPages->currentIndex(), kind == 0 ? 0 : 1);
    if (kind == 6)
        QCOMPARE(form->m_titleLabel->font().pointSize(), 26);
    // Kinds without the information panel show a blue, vertically centred title.
    if (!information) {
        QCOMPARE(form->m_titleLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(form->m_titleLabel->alignment() & Qt::AlignVCenter);
    }
}

void TestProgressWindow::plainKindShowsStopAtLowerRight()
{
    openProgress({}, nullptr, ProgressWaitingPlain, 100, true);
    ProgressWindow *form = g_progressWindow;
    QVERIFY(form->m_stopButton->isVisible());
    // Maps the Stop button into form coordinates so that its position can be compared with the
    // form's size.
    const QRect stop(form->m_stopButton->mapTo(form, QPoint(0, 0)), form->m_stopButton->size());
    // Its right edge lies in the right quarter and its bottom in the lower half, with the whole
    // button inside the form.
    QVERIFY(stop.right() > form->width() * 3 / 4);
    QVERIFY(stop.bottom() > form->height() / 2);
    QVERIFY(form->rect().contains(stop));
    // Opening the window does not request a stop.
    QVERIFY(!g_stopRequested);
}

void TestProgressWindow::shareShowsBarAndStopUnderTheTitle()
{
    // A save that lasts: the waiting window gains a bar, the title and the Stop stay.
    openProgress({}, nullptr, ProgressWaitingPlain, 100, true);
    ProgressWindow *form = g_progressWindow;
    const QString title = form->m_titleLabel->text();
    // Before any share is shown, the gauge is hidden or the information panel is not visible.
    QVERIFY(form->m_gauge->isHidden() || !form->m_informationPanel->isVisible());
    showProgressShare(0.25);
    // A later share replaces the earlier one, so the gauge has to reflect 0.4.
    showProgressShare(0.4);
    QVERIFY(form->m_gauge->isVisible());
    QVERIFY(form->m_stopButton->isVisible());
    // Progress in tenths of the maximum has to be 4, whatever the maximum is.
    QCOMPARE(form->m_gauge->progress() * 10 / form->m_gauge->maxValue(), 4);
    QCOMPARE(form->m_titleLabel->text(), title);
    const QRect gauge(form->m_gauge->mapTo(form, QPoint(0, 0)), form->m_gauge->size());
    const QRect stop(form->m_stopButton->mapTo(form, QPoint(0, 0)), form->m_stopButton->size());
    // The gauge and Stop must not overlap, both must fit inside the form, and the gauge must start
    // below the title's top.
    QVERIFY(!gauge.intersects(stop));
    QVERIFY(form->rect().contains(gauge) && form->rect().contains(stop));
    QVERIFY(gauge.top() > form->m_titleLabel->mapTo(form, QPoint(0, 0)).y());
}

void TestProgressWindow::sizeFollowsDpi()
{
    openProgress({}, nullptr, ProgressLoading, 1, false);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // The window's design size of 436 by 121 is scaled with the same scaleForDpi the layout tests
    // cover; at 96 dpi it stays 436 by 121.
    QCOMPARE(g_progressWindow->size(), QSize(scaleForDpi(436, dpi), scaleForDpi(121, dpi)));
    QVERIFY(g_progressWindow->windowFlags() & Qt::FramelessWindowHint);
}

void TestProgressWindow::smallOwnerGivesWorkAreaCentre()
{
    // A 50 by 50 owner is smaller than the window, so the window is centred in the work area
    // instead.
    openProgress({10, 10, 50, 50}, nullptr, ProgressLoading, 1, false);
    const WorkArea area = WindowConventions::workAreaFor(g_progressWindow);
    const QSize size = g_progressWindow->size();
    QCOMPARE(g_progressWindow->pos(), QPoint(area.left + (area.width - size.width()) / 2,
                                             area.top + (area.height - size.height()) / 2));
}

void TestProgressWindow::dragPullsBackIntoWorkArea()
{
    openProgress({}, nullptr, ProgressLoading, 1, false);
    ProgressWindow *form = g_progressWindow;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const WorkArea area = WindowConventions::workAreaFor(form);
    QWidget *title = form->m_titleLabel;
    // Pressing on the title starts a drag and sets the move cursor as the override.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), programCursor(CursorMove).hotSpot());
    // The event is built and sent directly so that it can carry a global position 3000 pixels left
    // of the press and 10 up.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20),
                     title->mapToGlobal(QPointF(20, 20)) + QPointF(-3000, -10), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &move);
    // While the drag is in progress, the window can move outside the work area.
    QVERIFY(form->x() < area.left);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(20, 20));
    // On release, the window is pulled back so that its left edge meets the work area's left edge.
    QCOMPARE(form->x(), area.left);
    // After the drag, the override cursor is the arrow, whose hot spot is 0,0, for as long as the
    // window is open.
    QCOMPARE(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0)); // the arrow
    closeProgress();
    // Closing the window removes the override cursor.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestProgressWindow::stopAsksAndStoresTheAnswer_data()
{
    QTest::addColumn<bool>("showStop");
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asks");
    // asks means a question box is expected to appear. Esc asks only when a Stop button is shown.
    QTest::newRow("Yes stops") << true << false << true << true;
    QTest::newRow("No goes on") << true << false << false << true;
    QTest::newRow("Esc asks as Stop does, Yes stops") << true << true << true << true;
    QTest::newRow("Esc asks as Stop does, No goes on") << true << true << false << true;
    QTest::newRow("Esc without a Stop asks nothing") << false << true << true << false;
}

void TestProgressWindow::stopAsksAndStoresTheAnswer()
{
    QFETCH(bool, showStop);
    QFETCH(bool, byEsc);
    QFETCH(bool, yes);
    QFETCH(bool, asks);
    // The recorder takes the question box's sound, so the test makes no noise.
    RecordingSounds silence;
    setSoundService(&silence);
    openProgress({}, nullptr, ProgressWaitingPlain, 100, showStop);
    QString asked;
    QObject answering; // ends the answer with the row when nothing asked
    // The timer runs inside the question box's modal loop, records the right-hand caption and
    // answers. When no box comes up it does nothing, and it ends with answering at the close of
    // this row.
    QTimer::singleShot(0, &answering, [&asked, yes] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            asked = box->m_closeButton->text();
            (yes ? box->m_okButton : box->m_closeButton)->click();
        }
    });
    if (byEsc)
        QTest::keyClick(g_progressWindow, Qt::Key_Escape);
    else
        g_progressWindow->m_stopButton->click();
    setSoundService(nullptr);
    QCOMPARE(asked, asks ? QStringLiteral("No") : QString()); // a question: Yes and No
    // A stop is requested only when the question was asked and answered Yes. Either way the window
    // stays open.
    QCOMPARE(g_stopRequested, asks && yes);
    QVERIFY(g_progressWindow); // the window stays open
    closeProgress();
    // Opening a new window clears the earlier stop request.
    openProgress({}, nullptr, ProgressWaitingPlain, 100, true);
    QVERIFY(!g_stopRequested);
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
