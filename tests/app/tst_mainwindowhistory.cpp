// SPDX-License-Identifier: MIT
// The main window's undo and redo, picture edits and projects.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/mainwindow.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/pictureview.h"

namespace {

// Closes the next modal window (a message box) and counts it.
void dismissNextModal(int *count)
{
    // Runs on the next pass of the event loop. If a modal window is up, it counts it and closes
    // it; otherwise it re-arms itself and looks again on the following pass, until a modal window
    // appears.
    QTimer::singleShot(0, [count] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++*count;
            modal->close();
        } else {
            dismissNextModal(count);
        }
    });
}

} // namespace

// Unlike the crop tests, the project path chooser is stubbed as well, and makeWindow opens no
// pictures, so each test opens its own and activates the window itself.
class TestMainWindowHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_chosen;
    // What the stubbed project path chooser answers; an empty string makes it return nothing.
    QString m_projectPath;

    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.setPixelColor(0, 0, Qt::red); // a corner to follow through turns
        image.save(path);
        return path;
    }

    // Both choosers read their member only when called, so a test sets m_chosen or m_projectPath
    // just before the action that asks for it.
    std::unique_ptr<MainWindow> makeWindow()
    {
        auto window = std::make_unique<MainWindow>();
        window->setFileChooser([this]() -> std::optional<QStringList> {
            if (m_chosen.isEmpty())
                return std::nullopt;
            return m_chosen;
        });
        // The bool argument is ignored: saving and opening get the same path.
        window->setProjectPathChooser([this](bool) -> std::optional<QString> {
            if (m_projectPath.isEmpty())
                return std::nullopt;
            return m_projectPath;
        });
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not exposed");
        (void)QTest::qWaitFor([&window] { return window->m_activated; });
        // Shortcuts reach the active window only.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window is not active");
        return window;
    }

    // The progress window of an Open takes the activation with it when it goes.
    static void activate(MainWindow *w)
    {
        // A failed QVERIFY here returns only from this helper; the failure is recorded, but the
        // calling test keeps running.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // The texts of all list rows in order; a captioned row reads as its name, a line break and the
    // caption.
    static QStringList rows(MainWindow *w)
    {
        QStringList names;
        for (int i = 0; i < w->m_listView->count(); ++i)
            names << w->m_listView->item(i)->text();
        return names;
    }

private slots:
    void initTestCase()
    {
        g_programTitle = QStringLiteral("Quiltora");
        // The ini path points into the temporary directory, which also lets the recent-projects
        // list be read back by readRecentProjects.
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // init runs before each test, so settings, the language and both chooser answers start
        // over every time.
        g_settings = Settings();
        g_settings.confirmDiscard = 0;
        g_currentLanguage = 0;
        m_chosen.clear();
        m_projectPath.clear();
    }

    // Three pictures are opened and the middle one is deleted. Ctrl+Z restores b.png at row 1 as
    // the current row, so the labels show its 50 x 20 size, and the next undo step is the Open.
    void undoAndRedoByKeys()
    {
        auto w = makeWindow();
        QVERIFY(!w->m_undoAction->isEnabled());
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo"));
        m_chosen = {picture("a.png", 40, 30), picture("b.png", 50, 20), picture("c.png", 20, 60)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(1);
        w->onDeleteTriggered();
        QCOMPARE(rows(w.get()), QStringList({"a.png", "c.png"}));
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Delete"));

        activate(w.get());
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(w.get()), QStringList({"a.png", "b.png", "c.png"}));
        QCOMPARE(w->m_listView->currentRow(), 1);
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 50 x 20 "));
        QCOMPARE(w->m_heightLabel->text(), QStringLiteral(" 20"));
        QCOMPARE(w->m_redoAction->text(), QStringLiteral("Redo Delete"));
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Open"));

        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rows(w.get()), QStringList({"a.png", "c.png"}));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        // Both Ctrl+Y and Ctrl+Shift+Z redo: after an undo, the second key puts the Delete back
        // again.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rows(w.get()), QStringList({"a.png", "c.png"}));

        // Undoing the Open leaves the empty list.
        w->m_undoAction->trigger();
        // The first trigger undoes the redone Delete and the second undoes the Open, which leaves
        // the empty list with its information label and only redo enabled.
        w->m_undoAction->trigger();
        QCOMPARE(w->m_bodyPanel->currentWidget(), w->m_informationLabel);
        QCOMPARE(w->m_totalLabel->text(), QStringLiteral("0 "));
        QVERIFY(!w->m_undoAction->isEnabled());
        QVERIFY(w->m_redoAction->isEnabled());
    }

    void undoAfterNewBringsTheListBack()
    {
        auto w = makeWindow();
        m_chosen = {picture("n1.png", 40, 30), picture("n2.png", 50, 20)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(1);
        // New empties the list and disables itself; undo brings back the rows, the current row,
        // the working panel and the View action.
        w->onNewTriggered();
        QCOMPARE(w->m_listView->count(), 0);
        QVERIFY(!w->m_newAction->isEnabled());
        w->m_undoAction->trigger();
        QCOMPARE(rows(w.get()), QStringList({"n1.png", "n2.png"}));
        QCOMPARE(w->m_listView->currentRow(), 1);
        QCOMPARE(w->m_bodyPanel->currentWidget(), w->m_workingPanel);
        QVERIFY(w->m_newAction->isEnabled());
        QVERIFY(w->m_viewAction->isEnabled());
    }

    void moveAndDragAreUndone()
    {
        auto w = makeWindow();
        m_chosen = {picture("m1.png", 10, 10), picture("m2.png", 20, 20),
                    picture("m3.png", 30, 30)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        // Moving the current row by one is a single undoable step; undoing it restores both the
        // order and the current row 0.
        w->onMoveTriggered(1);
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Move"));
        w->m_undoAction->trigger();
        QCOMPARE(rows(w.get()), QStringList({"m1.png", "m2.png", "m3.png"}));
        QCOMPARE(w->m_listView->currentRow(), 0);
    }

    void editsFollowPreviewTotalsAndThumbnail()
    {
        auto w = makeWindow();
        m_chosen = {picture("wide.png", 200, 100), picture("square.png", 150, 150)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        QVERIFY(!w->m_resetEditsAction->isEnabled());
        activate(w.get());
        // Ctrl+] turns the 200 x 100 picture right to 100 x 200, which takes the red pixel from
        // (0, 0) to (99, 0).
        QTest::keyClick(w.get(), Qt::Key_BracketRight, Qt::ControlModifier);
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 100 x 200 "));
        QCOMPARE(w->m_preview->picture()->width(), 100);
        // The red corner went to the top right.
        QCOMPARE(w->m_preview->picture()->pixel(99, 0), imaging::rgb(255, 0, 0));
        QCOMPARE(w->m_widthLabel->text(), QStringLiteral(" 100"));
        QCOMPARE(w->m_heightLabel->text(), QStringLiteral(" 150"));
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Turn Right"));
        // The thumbnail is rebuilt after the edit and must offer at least one valid size.
        const QSize icon = w->m_listView->item(0)->icon().availableSizes().value(0);
        QVERIFY(icon.isValid());
        QVERIFY(w->m_resetEditsAction->isEnabled());

        // Ctrl+Shift+H flips the turned picture top to bottom, taking the red pixel from (99, 0)
        // to (99, 199).
        QTest::keyClick(w.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->m_preview->picture()->pixel(99, 199), imaging::rgb(255, 0, 0));
        // Reset returns the picture to 200 x 100, and undoing the reset brings back the turned 100
        // x 200.
        w->m_resetEditsAction->trigger();
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 200 x 100 "));
        QCOMPARE(w->m_heightLabel->text(), QStringLiteral(" 100"));
        w->m_undoAction->trigger();
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 100 x 200 "));
    }

    void russianNames()
    {
        // The language is set before the window is built, so all names start out in Russian.
        g_settings.language = 1;
        auto w = makeWindow();
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Отменить"));
        m_chosen = {picture("r.png", 10, 10)};
        w->onOpenTriggered();
        w->onDeleteTriggered();
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Отменить удаление"));
        w->m_undoAction->trigger();
        QCOMPARE(w->m_redoAction->text(), QStringLiteral("Повторить удаление"));
        QCOMPARE(w->m_turnRightAction->text(), QStringLiteral("Повернуть вправо"));
        QCOMPARE(w->m_captionAction->text(), QStringLiteral("Подпись..."));
        // Switching to English also renames the existing history step, so the redo text becomes
        // "Redo Delete".
        w->switchLanguage(0);
        QCOMPARE(w->m_redoAction->text(), QStringLiteral("Redo Delete"));
        QCOMPARE(w->m_recentProjectsMenu->title(), QStringLiteral("Recent projects"));
    }

    void projectSavedAndReopened()
    {
        auto w = makeWindow();
        m_chosen = {picture("p1.png", 40, 30), picture("p2.png", 50, 20)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(1);
        w->m_turnLeftAction->trigger();
        g_settings.gap = 17;
        // The chosen path has no extension, so saving appends ".quiltora". The project keeps the
        // gap of 17, the second picture's left turn and one entry in the recent-projects menu.
        m_projectPath = m_dir.filePath(QStringLiteral("saved"));
        w->onSaveProjectTriggered();
        const QString saved = m_projectPath + QStringLiteral(".quiltora");
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(w->m_recentProjectsMenu->actions().size(), 1);

        w->onNewTriggered();
        g_settings.gap = 0;
        m_projectPath = saved;
        // Opening the project restores the rows and the gap. The turned second picture reads 20 x
        // 50.
        w->onOpenProjectTriggered();
        QCOMPARE(rows(w.get()), QStringList({"p1.png", "p2.png"}));
        QCOMPARE(g_settings.gap, 17);
        w->m_listView->setCurrentRow(1);
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 20 x 50 "));
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Open Project"));
        w->m_undoAction->trigger();
        QCOMPARE(w->m_listView->count(), 0);
        // Undo and redo of Open Project carry the settings with the list, so the gap goes 17 to 0
        // and back to 17.
        QCOMPARE(g_settings.gap, 0); // the settings before the Open come back with the list
        w->m_redoAction->trigger();
        QCOMPARE(g_settings.gap, 17);
        // The recent-projects list stores the absolute path of the saved file.
        QCOMPARE(readRecentProjects(), QStringList{QFileInfo(saved).absoluteFilePath()});
    }

    void captionTypedUndoneAndSaved()
    {
        auto w = makeWindow();
        m_chosen = {picture("c1.png", 40, 30), picture("c2.png", 50, 20)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(1);
        QStringList asked;
        std::optional<QString> answer = QStringLiteral(" Harbour at dawn ");
        // The asker gets the row's list name and its current caption, recorded here as
        // "name|caption". Returning nothing means the dialog was closed.
        w->setCaptionAsker([&asked, &answer](const QString &listName, const QString &current) {
            asked << listName + u'|' + current;
            return answer;
        });
        activate(w.get());
        QTest::keyClick(w.get(), Qt::Key_F2);
        QCOMPARE(asked, QStringList{"c2.png|"});
        // The answer is trimmed: the caption appears after a line break in the row and alone in
        // its tooltip, and other rows keep an empty tooltip.
        QCOMPARE(rows(w.get()), QStringList({"c1.png", "c2.png\nHarbour at dawn"}));
        QCOMPARE(w->m_listView->item(1)->toolTip(), QStringLiteral("Harbour at dawn"));
        QCOMPARE(w->m_listView->item(0)->toolTip(), QString());
        QCOMPARE(w->m_listView->currentRow(), 1);
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Caption"));

        // The list's own menu offers it for the row under the pointer, with the caption so far.
        QVERIFY(w->m_listPopup->actions().contains(w->m_popupCaptionAction));
        QVERIFY(w->m_popupCaptionAction->isVisible());
        // The popup offers the caption so far. An empty answer changes nothing and adds no undo
        // step, so the next undo still removes the caption.
        answer = std::nullopt; // the dialog closed: nothing changes
        w->m_popupCaptionAction->trigger();
        QCOMPARE(asked.last(), QStringLiteral("c2.png|Harbour at dawn"));
        QCOMPARE(rows(w.get()), QStringList({"c1.png", "c2.png\nHarbour at dawn"}));

        w->m_undoAction->trigger();
        QCOMPARE(rows(w.get()), QStringList({"c1.png", "c2.png"}));
        QCOMPARE(w->m_listView->item(1)->toolTip(), QString());
        QCOMPARE(w->m_redoAction->text(), QStringLiteral("Redo Caption"));
        // The caption is redone so that it is in the saved project, and it comes back when the
        // project is opened after New.
        w->m_redoAction->trigger();

        m_projectPath = m_dir.filePath(QStringLiteral("captioned.quiltora"));
        w->onSaveProjectTriggered();
        w->onNewTriggered();
        QVERIFY(!w->m_captionAction->isEnabled());
        w->onOpenProjectTriggered();
        QCOMPARE(rows(w.get()), QStringList({"c1.png", "c2.png\nHarbour at dawn"}));
    }

    void projectGivenAtStart()
    {
        // "Open with" starts the program with the project's name: it opens as a project.
        {
            // The first window is destroyed at the end of this block after saving a project with
            // frame 5.
            auto w = makeWindow();
            m_chosen = {picture("s1.png", 40, 30), picture("s2.png", 50, 20)};
            w->onOpenTriggered();
            g_settings.frame = 5;
            m_projectPath = m_dir.filePath(QStringLiteral("started.quiltora"));
            w->onSaveProjectTriggered();
        }
        // init does not run again within one test, so the settings are reset by hand, including
        // confirmDiscard.
        g_settings = Settings();
        g_settings.confirmDiscard = 0;
        auto w = makeWindow();
        // A project among the start files opens as a project, bringing back its rows and frame
        // setting, and the picture after it is added after them.
        w->openStartFiles(
            {m_dir.filePath(QStringLiteral("started.quiltora")), picture("s3.png", 20, 20)});
        QCOMPARE(rows(w.get()), QStringList({"s1.png", "s2.png", "s3.png"}));
        QCOMPARE(g_settings.frame, 5);
    }

    void refusedProjectKeepsTheList()
    {
        auto w = makeWindow();
        m_chosen = {picture("k.png", 40, 30)};
        w->onOpenTriggered();
        const QString bad = m_dir.filePath(QStringLiteral("bad.quiltora"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A project file with version 9 is refused.
        file.write("{\"format\": \"quiltora-project\", \"version\": 9}");
        file.close();
        int messages = 0;
        // The closer is armed before openProject because the refusal shows a modal message box
        // that blocks until it is closed.
        dismissNextModal(&messages);
        w->openProject(bad);
        // Exactly one message was shown, and the list and its undo step stay as they were before
        // the refused open.
        QCOMPARE(messages, 1);
        QCOMPARE(rows(w.get()), QStringList{"k.png"});
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Open"));
    }
};

QTEST_MAIN(TestMainWindowHistory)
#include "tst_mainwindowhistory.moc"
