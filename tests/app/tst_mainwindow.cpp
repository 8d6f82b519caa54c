// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "imaging/encode.h"
#include "look/pictureview.h"
#include "app/mainwindow.h"
#include "dialogs/messagetext.h"
#include "platform/terminationrequests.h"

#include <csignal>

#include <unistd.h>

namespace {

// Closes the next modal window (a message box) as the user's refusal would.
void dismissNextModal(int *count = nullptr)
{
    QTimer::singleShot(0, [count] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (count)
                ++*count;
            modal->close();
        } else {
            dismissNextModal(count);
        }
    });
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_chosen;

    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.save(path);
        return path;
    }

    std::unique_ptr<MainWindow> makeWindow()
    {
        auto window = std::make_unique<MainWindow>();
        window->setFileChooser([this]() -> std::optional<QStringList> {
            if (m_chosen.isEmpty())
                return std::nullopt;
            return m_chosen;
        });
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not exposed");
        (void)QTest::qWaitFor([&window] { return window->m_activated; });
        return window;
    }

    static QString menuText(MainWindow *w, const char *name)
    {
        auto *action = w->findChild<QAction *>(QString::fromLatin1(name));
        return action ? action->text() : QString();
    }

private slots:
    void initTestCase()
    {
        ProgramTitle = QStringLiteral("Quiltora");
        SetIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        Settings = TSettings();
        Settings.Message = 0; // no warnings unless a test asks for them
        CurrentLanguage = 0;
        m_chosen.clear();
    }

    void openAddsRowsAndTotals()
    {
        auto w = makeWindow();
        QVERIFY(w->m_activated);
        QVERIFY(!w->mnView->isEnabled());
        QVERIFY(!w->mnNew->isEnabled());
        m_chosen = {picture("a.png", 1200, 900)};
        w->mnOpenClick();
        QCOMPARE(w->ListView->count(), 1);
        QVERIFY(!w->mnView->isEnabled()); // one picture cannot be merged
        QVERIFY(w->mnNew->isEnabled());
        m_chosen = {picture("b.png", 1024, 2000)};
        w->mnOpenClick();
        QCOMPARE(w->ListView->count(), 2);
        QVERIFY(w->mnView->isEnabled());
        QVERIFY(w->btnView_E->isEnabled());
        QCOMPARE(w->ListView->currentRow(), 1);
        QCOMPARE(w->lblTotal->text(), QStringLiteral("2"));
        QCOMPARE(w->lblWidth->text(), QStringLiteral(" 1,024"));
        QCOMPARE(w->lblHeight->text(), QStringLiteral(" 900"));
        QCOMPARE(w->lblPicture->text(), QStringLiteral(" 1024 x 2000 "));
        QCOMPARE(w->pnlBody->currentWidget(), w->pnlWorkingPanel);
        QCOMPARE(w->_nbStatusBar->currentIndex(), 0);

        // Selecting the first row previews it.
        w->ListView->setCurrentRow(0);
        QCOMPARE(w->lblPicture->text(), QStringLiteral(" 1200 x 900 "));
        QCOMPARE(w->m_preview->picture()->width(), 1200);
        QCOMPARE(w->m_preview->picture()->height(), 900);

        // Delete: the totals read as after an Open.
        w->mnDeleteClick();
        QCOMPARE(w->ListView->count(), 1);
        QCOMPARE(w->lblWidth->text(), QStringLiteral(" 1,024"));
        QCOMPARE(w->lblHeight->text(), QStringLiteral(" 2,000"));
        w->mnDeleteClick();
        QCOMPARE(w->pnlBody->currentWidget(), w->lblInformation);
        QCOMPARE(w->lblTotal->text(), QStringLiteral("0 "));
        QCOMPARE(w->lblPicture->text(), QStringLiteral(" Picture "));
        QCOMPARE(w->_nbStatusBar->currentIndex(), 2);
        QVERIFY(!w->mnDelete->isEnabled());
    }

    void damagedFileKeepsEarlierList()
    {
        auto w = makeWindow();
        m_chosen = {picture("one.png", 100, 50), picture("two.png", 80, 60)};
        w->mnOpenClick();
        w->ListView->setCurrentRow(0);
        const QString damaged = m_dir.filePath(QStringLiteral("damaged.png"));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1a\n this is not a picture");
        }
        m_chosen = {picture("three.png", 70, 70), damaged, picture("four.png", 60, 60)};
        int messages = 0;
        dismissNextModal(&messages);
        w->mnOpenClick();
        QCOMPARE(messages, 1);
        QCOMPARE(w->pictureList().count(), 2);
        QCOMPARE(w->ListView->count(), 2);
        QCOMPARE(w->ListView->item(0)->text(), QStringLiteral("one.png"));
        QCOMPARE(w->pictureList().Selected(), std::optional<int>(0));
        QCOMPARE(w->pictureList().MinWidth(), 80);
        QCOMPARE(w->pnlBody->currentWidget(), w->pnlWorkingPanel);
    }

    void moveFollowsSelection()
    {
        auto w = makeWindow();
        m_chosen = {picture("m1.png", 10, 10), picture("m2.png", 20, 20),
                    picture("m3.png", 30, 30)};
        w->mnOpenClick();
        w->ListView->setCurrentRow(0);
        QVERIFY(!w->mnMoveUp->isEnabled());
        QVERIFY(w->mnMoveDown->isEnabled());
        w->mnMoveClick(1);
        QCOMPARE(w->ListView->item(1)->text(), QStringLiteral("m1.png"));
        QCOMPARE(w->pictureList().entry(1).FileName, QStringLiteral("m1.png"));
        QCOMPARE(w->ListView->currentRow(), 1);
        w->mnMoveClick(1);
        QVERIFY(!w->mnMoveDown->isEnabled());
        QVERIFY(w->mnMoveUp->isEnabled());
    }

    void takenAwayHighlightDisarmsDelete()
    {
        auto w = makeWindow();
        w->show();
        m_chosen = {picture("d1.png", 10, 10), picture("d2.png", 20, 20)};
        w->mnOpenClick();
        w->ListView->setCurrentRow(1);
        // Ctrl+click on the selected row takes the highlight away.
        const QRect row = w->ListView->visualItemRect(w->ListView->item(1));
        QTest::mouseClick(w->ListView->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          row.center());
        QVERIFY(w->ListView->selectedItems().isEmpty());
        QVERIFY(!w->pictureList().Selected());
        w->mnDeleteClick();
        QCOMPARE(w->pictureList().count(), 2);
        // A click gives it back, and Delete works again.
        QTest::mouseClick(w->ListView->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w->pictureList().Selected(), std::optional<int>(1));
        w->mnDeleteClick();
        QCOMPARE(w->pictureList().count(), 1);
    }

    void keyboardReachesTheMenuBar()
    {
        auto w = makeWindow();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F10);
        QTRY_VERIFY(w->menuBar()->activeAction());
        QCOMPARE(w->menuBar()->activeAction(), w->menuBar()->actions().first());
        QCOMPARE(w->menuBar()->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation), 1);
    }

    void languageSwitchRetexts()
    {
        auto w = makeWindow();
        w->SwitchLanguage(1);
        QCOMPARE(menuText(w.get(), "mnNew"), QStringLiteral("Новый        "));
        QCOMPARE(menuText(w.get(), "mnDelete"), QStringLiteral("Удалить"));
        QCOMPARE(w->lblPicture->text(), QStringLiteral(" Картина "));
        QCOMPARE(w->_Notebook->currentIndex(), 1);
        QVERIFY(!w->mnRussian->isEnabled());
        QVERIFY(w->mnEnglish->isEnabled());
        QVERIFY(w->mnRussian->isChecked());
        QVERIFY(!w->mnEnglish->isChecked());
        QCOMPARE(w->lblStatusStart->text(),
                 QStringLiteral("Файл не загружен (используйте меню Файл -> Открыть или кнопку "
                                "Открыть)"));
        // A shown picture size survives the switch.
        m_chosen = {picture("s.png", 64, 32)};
        w->mnOpenClick();
        const QString russianTip = w->lblPicture->toolTip();
        w->SwitchLanguage(0);
        QCOMPARE(w->lblPicture->text(), QStringLiteral(" 64 x 32 "));
        QVERIFY(w->lblPicture->toolTip() != russianTip);
        QCOMPARE(menuText(w.get(), "mnNew"), QStringLiteral("New"));
        QCOMPARE(w->_Notebook->currentIndex(), 0);
    }

    void listPopupHintsReachTheStatusLine()
    {
        auto w = makeWindow();
        w->show();
        emit w->pmListview->hovered(w->pmDelete);
        QCOMPARE(w->_nbStatusBar->currentIndex(), 1);
        QCOMPARE(w->lblHint->text(), w->pmDelete->statusTip());
        QVERIFY(!w->lblHint->text().isEmpty());
        emit w->pmListview->aboutToHide();
        QCOMPARE(w->_nbStatusBar->currentIndex(), 2);
    }

    void newAsksOnlyWithMessageOn()
    {
        auto w = makeWindow();
        m_chosen = {picture("n.png", 10, 10)};
        w->mnOpenClick();
        Settings.Message = 1;
        int asked = 0;
        dismissNextModal(&asked);
        w->mnNewClick(); // refused
        QCOMPARE(asked, 1);
        QCOMPARE(w->ListView->count(), 1);
        Settings.Message = 0;
        w->mnNewClick(); // no question
        QCOMPARE(w->ListView->count(), 0);
        QVERIFY(!w->mnNew->isEnabled());
    }

    void lineStripesOddRows()
    {
        auto w = makeWindow();
        m_chosen = {picture("r1.png", 10, 10), picture("r2.png", 10, 10)};
        w->mnOpenClick();
        Settings.Line = 1;
        w->ListView->clearSelection();
        w->ListView->setCurrentRow(-1);
        const QImage on = w->ListView->viewport()->grab().toImage();
        const QRect second = w->ListView->visualItemRect(w->ListView->item(1));
        const QRect first = w->ListView->visualItemRect(w->ListView->item(0));
        const QColor stripe = on.pixelColor(second.right() - 2, second.center().y());
        const QColor plain = on.pixelColor(first.right() - 2, first.center().y());
        QVERIFY(stripe != plain);
        Settings.Line = 0;
        w->ListView->viewport()->update();
        const QImage off = w->ListView->viewport()->grab().toImage();
        QCOMPARE(off.pixelColor(second.right() - 2, second.center().y()), plain);
    }

    void startFilesOpenInOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("named"); // in the one message, if any
        QTest::newRow("pictures in the given order")
            << QStringList{"s2.png", "s1.png"} << QStringList{"s2.png", "s1.png"}
            << QStringList{};
        QTest::newRow("folder, missing file and device skipped")
            << QStringList{"s2.png", "folder", "s1.png", "gone.png", "/dev/null"}
            << QStringList{"s2.png", "s1.png"}
            << QStringList{"/folder — a folder", "/gone.png — not found", "/dev/null — not a"};
        QTest::newRow("a file that is not a picture")
            << QStringList{"s1.png", "notes.txt"} << QStringList{} << QStringList{"notes.txt"};
    }
    void startFilesOpenInOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, named);
        picture("s1.png", 30, 20);
        picture("s2.png", 40, 20);
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture\n");
        notes.close();
        for (QString &name : names) {
            if (!name.startsWith(u'/'))
                name = m_dir.filePath(name);
        }

        // Every message box that opens is read and closed.
        QStringList messages;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&messages] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                QString shown;
                for (const TMessageText *text : modal->findChildren<TMessageText *>())
                    shown += text->text() + u'\n';
                messages << shown;
                modal->close();
            }
        });
        watcher.start(10);

        auto w = std::make_unique<MainWindow>();
        w->setStartFiles(names);
        w->show();
        w->activateWindow();
        QTRY_VERIFY(w->m_activated);
        QTRY_COMPARE(w->ListView->count(), rows.size());
        QTRY_COMPARE(messages.size(), named.isEmpty() ? 0 : 1);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(w->ListView->item(i)->text(), rows[i]);
        for (const QString &part : named)
            QVERIFY2(messages.value(0).contains(part), qPrintable(messages.value(0)));
    }

    void droppedFilesAreAdded()
    {
        auto w = makeWindow();
        auto *mime = new QMimeData;
        // Every format of the imaging table is taken, WebP too.
        const QString webp = m_dir.filePath(QStringLiteral("d3.webp"));
        imaging::writeWebp(imaging::Bitmap(25, 20), QFile::encodeName(webp).toStdString(), {});
        mime->setUrls({QUrl::fromLocalFile(picture("d1.png", 30, 20)),
                       QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("notes.txt"))),
                       QUrl::fromLocalFile(picture("d2.png", 40, 20)), QUrl::fromLocalFile(webp)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        w->dropEvent(&drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(w->pictureList().count(), 3);
        QCOMPARE(w->ListView->item(1)->text(), QStringLiteral("d2.png"));
        QCOMPARE(w->ListView->item(2)->text(), QStringLiteral("d3.webp"));
        delete mime;
    }

    void draggedRowReordersTheList()
    {
        auto w = makeWindow();
        m_chosen = {picture("g1.png", 10, 10), picture("g2.png", 20, 20),
                    picture("g3.png", 30, 30)};
        w->mnOpenClick();
        w->ListView->setCurrentRow(0);
        // What an internal drag of the first row below the last one does to the view.
        QVERIFY(w->ListView->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        w->ListView->setCurrentRow(2);
        QTRY_COMPARE(w->pictureList().entry(2).FileName, QStringLiteral("g1.png"));
        QCOMPARE(w->pictureList().entry(0).FileName, QStringLiteral("g2.png"));
        QCOMPARE(w->pictureList().Selected(), std::optional<int>(2));
    }

    void closeQueryAsksWithUnsavedList()
    {
        auto w = makeWindow();
        m_chosen = {picture("c.png", 10, 10)};
        w->mnOpenClick();
        Settings.Message = 1;
        int asked = 0;
        dismissNextModal(&asked);
        w->close();
        QCOMPARE(asked, 1);
        QVERIFY(w->isVisible());
    }

    void resizeToolHidesTheMainWindow()
    {
        auto w = makeWindow();
        w->move(120, 90);
        const QPoint place = w->pos();
        bool hiddenMeanwhile = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            hiddenMeanwhile = !w->isVisible();
            QApplication::activeModalWidget()->close();
        });
        w->mnResizeClick();
        QVERIFY(hiddenMeanwhile);
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), place);
    }

    void terminationSignalClosesWithoutQuestions()
    {
        // A session logout sends SIGTERM or SIGHUP, here while a question is open.
        auto w = makeWindow();
        m_chosen = {picture("t.png", 10, 10)};
        w->mnOpenClick();
        Settings.Message = 1;
        const QString work = m_dir.filePath(QStringLiteral("work/"));
        QVERIFY(QDir().mkpath(work));
        WorkFolder = work;
        QFile::remove(IniFilePath());
        WatchTerminationRequests(w.get(), [&w] { w->closeOnRequest(); });
        QDialog question(w.get());
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        question.exec();
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!QFileInfo::exists(work));
        QFile ini(IniFilePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("[Parameters]"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
