// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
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
    // Polls one event-loop turn at a time until a modal widget exists, then closes it and counts
    // it. It closes only one modal, so each expected message needs its own call, made before the
    // command that shows it.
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
    // Holds what the fake file chooser returns; an empty list stands for a cancelled dialog.
    QStringList m_chosen;

    // Writes a solid picture of the given size into the shared temporary folder, with the format
    // taken from the name's suffix, and returns its path. A second call with the same name
    // overwrites the file.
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
        // Replacing the chooser lets onOpenTriggered run without a real file dialog.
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
        // Settings go to a file in the temporary folder, and the US English locale makes sizes
        // read with commas, as in 1,024.
        g_programTitle = QStringLiteral("Quiltora");
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // Each test starts from default settings and English.
        g_settings = Settings();
        g_settings.confirmDiscard = 0; // no warnings unless a test asks for them
        g_currentLanguage = 0;
        m_chosen.clear();
    }

    void openAddsRowsAndTotals()
    {
        auto w = makeWindow();
        QVERIFY(w->m_activated);
        // With an empty list neither View nor New is enabled.
        QVERIFY(!w->m_viewAction->isEnabled());
        QVERIFY(!w->m_newAction->isEnabled());
        m_chosen = {picture("a.png", 1200, 900)};
        w->onOpenTriggered();
        QCOMPARE(w->m_listView->count(), 1);
        QVERIFY(!w->m_viewAction->isEnabled()); // one picture cannot be merged
        QVERIFY(w->m_newAction->isEnabled());
        m_chosen = {picture("b.png", 1024, 2000)};
        w->onOpenTriggered();
        QCOMPARE(w->m_listView->count(), 2);
        QVERIFY(w->m_viewAction->isEnabled());
        QVERIFY(w->m_viewEnglishButton->isEnabled());
        QCOMPARE(w->m_listView->currentRow(), 1);
        QCOMPARE(w->m_totalLabel->text(), QStringLiteral("2"));
        // The totals show the smallest width and height among the pictures: min(1200, 1024) = 1024
        // and min(900, 2000) = 900, each with a leading space and thousands separators.
        QCOMPARE(w->m_widthLabel->text(), QStringLiteral(" 1,024"));
        QCOMPARE(w->m_heightLabel->text(), QStringLiteral(" 900"));
        // The status line as it reads, its colons and comma included.
        QString statusLine;
        // The labels are read in layout order to rebuild the status line as a whole.
        const QLayout *info = w->m_widthLabel->parentWidget()->layout();
        for (int i = 0; i < info->count(); ++i)
            if (const auto *label = qobject_cast<QLabel *>(info->itemAt(i)->widget()))
                statusLine += label->text();
        QVERIFY2(statusLine.contains(QStringLiteral(": 1,024, ")) &&
                     statusLine.contains(QStringLiteral(": 900")),
                 qPrintable(statusLine));
        // The picture label shows the selected picture's size without separators; after an Open
        // the new row is the selected one.
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 1024 x 2000 "));
        QCOMPARE(w->m_bodyPanel->currentWidget(), w->m_workingPanel);
        QCOMPARE(w->m_statusPages->currentIndex(), 0);

        // Selecting the first row previews it.
        w->m_listView->setCurrentRow(0);
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 1200 x 900 "));
        QCOMPARE(w->m_preview->picture()->width(), 1200);
        QCOMPARE(w->m_preview->picture()->height(), 900);

        // Delete: the totals read as after an Open.
        w->onDeleteTriggered();
        QCOMPARE(w->m_listView->count(), 1);
        QCOMPARE(w->m_widthLabel->text(), QStringLiteral(" 1,024"));
        QCOMPARE(w->m_heightLabel->text(), QStringLiteral(" 2,000"));
        w->onDeleteTriggered();
        QCOMPARE(w->m_bodyPanel->currentWidget(), w->m_informationLabel);
        QCOMPARE(w->m_totalLabel->text(), QStringLiteral("0 "));
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" Picture "));
        // Status page 0 holds the totals, page 1 the hints, and page 2 the text shown with an
        // empty list.
        QCOMPARE(w->m_statusPages->currentIndex(), 2);
        QVERIFY(!w->m_deleteAction->isEnabled());
    }

    void damagedFileKeepsEarlierList()
    {
        auto w = makeWindow();
        m_chosen = {picture("one.png", 100, 50), picture("two.png", 80, 60)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        const QString damaged = m_dir.filePath(QStringLiteral("damaged.png"));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1a\n this is not a picture");
        }
        m_chosen = {picture("three.png", 70, 70), damaged, picture("four.png", 60, 60)};
        int messages = 0;
        // The dismissal is armed first because onOpenTriggered blocks inside the message box.
        dismissNextModal(&messages);
        w->onOpenTriggered();
        // A single failure among three files adds none of them; the earlier two rows and the
        // selection stay, so the smallest width is still min(100, 80) = 80.
        QCOMPARE(messages, 1);
        QCOMPARE(w->pictureList().count(), 2);
        QCOMPARE(w->m_listView->count(), 2);
        QCOMPARE(w->m_listView->item(0)->text(), QStringLiteral("one.png"));
        QCOMPARE(w->pictureList().selected(), std::optional<int>(0));
        QCOMPARE(w->pictureList().minWidth(), 80);
        QCOMPARE(w->m_bodyPanel->currentWidget(), w->m_workingPanel);
    }

    void moveFollowsSelection()
    {
        auto w = makeWindow();
        m_chosen = {picture("m1.png", 10, 10), picture("m2.png", 20, 20),
                    picture("m3.png", 30, 30)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        QVERIFY(!w->m_moveUpAction->isEnabled());
        QVERIFY(w->m_moveDownAction->isEnabled());
        // An argument of 1 moves the selected row one place down; at the top, Move Up is disabled.
        w->onMoveTriggered(1);
        QCOMPARE(w->m_listView->item(1)->text(), QStringLiteral("m1.png"));
        QCOMPARE(w->pictureList().entry(1).fileName, QStringLiteral("m1.png"));
        QCOMPARE(w->m_listView->currentRow(), 1);
        w->onMoveTriggered(1);
        // After two moves m1.png is in the last row, so only Move Up is left.
        QVERIFY(!w->m_moveDownAction->isEnabled());
        QVERIFY(w->m_moveUpAction->isEnabled());
    }

    void takenAwayHighlightDisarmsDelete()
    {
        auto w = makeWindow();
        w->show();
        m_chosen = {picture("d1.png", 10, 10), picture("d2.png", 20, 20)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(1);
        // Ctrl+click on the selected row takes the highlight away.
        const QRect row = w->m_listView->visualItemRect(w->m_listView->item(1));
        QTest::mouseClick(w->m_listView->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          row.center());
        QVERIFY(w->m_listView->selectedItems().isEmpty());
        QVERIFY(!w->pictureList().selected());
        // With no selection, Delete removes nothing.
        w->onDeleteTriggered();
        QCOMPARE(w->pictureList().count(), 2);
        // A click gives it back, and Delete works again.
        QTest::mouseClick(w->m_listView->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w->pictureList().selected(), std::optional<int>(1));
        w->onDeleteTriggered();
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
        // F10 makes the first menu active, and the style hint of 1 shows that Alt navigation of
        // the menu bar is on.
        QCOMPARE(w->menuBar()->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation), 1);
    }

    void languageSwitchRetexts()
    {
        auto w = makeWindow();
        // In Russian, New carries eight trailing spaces, the chosen language's action is checked
        // and disabled, and the language pages show page 1.
        w->switchLanguage(1);
        QCOMPARE(menuText(w.get(), "newAction"), QStringLiteral("Новый        "));
        QCOMPARE(menuText(w.get(), "deleteAction"), QStringLiteral("Удалить"));
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" Картина "));
        QCOMPARE(w->m_languagePages->currentIndex(), 1);
        QVERIFY(!w->m_russianAction->isEnabled());
        QVERIFY(w->m_englishAction->isEnabled());
        QVERIFY(w->m_russianAction->isChecked());
        QVERIFY(!w->m_englishAction->isChecked());
        QCOMPARE(w->m_statusStartLabel->text(),
                 QStringLiteral("Файл не загружен (используйте меню Файл -> Открыть или кнопку "
                                "Открыть)"));
        // A shown picture size survives the switch.
        m_chosen = {picture("s.png", 64, 32)};
        w->onOpenTriggered();
        const QString russianTip = w->m_pictureLabel->toolTip();
        // Switching back keeps the picture's size text and replaces only its words: the tooltip
        // changes while the size stays.
        w->switchLanguage(0);
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 64 x 32 "));
        QVERIFY(w->m_pictureLabel->toolTip() != russianTip);
        QCOMPARE(menuText(w.get(), "newAction"), QStringLiteral("New"));
        QCOMPARE(w->m_languagePages->currentIndex(), 0);
    }

    void listPopupHintsReachTheStatusLine()
    {
        auto w = makeWindow();
        w->show();
        // The hovered signal is emitted by hand; the action's status tip must show on the hint
        // page, index 1.
        emit w->m_listPopup->hovered(w->m_popupDeleteAction);
        QCOMPARE(w->m_statusPages->currentIndex(), 1);
        QCOMPARE(w->m_hintLabel->text(), w->m_popupDeleteAction->statusTip());
        QVERIFY(!w->m_hintLabel->text().isEmpty());
        emit w->m_listPopup->aboutToHide();
        // When the popup hides, the status line goes back to page 2, since the list is empty.
        QCOMPARE(w->m_statusPages->currentIndex(), 2);
    }

    void newAsksOnlyWithMessageOn()
    {
        auto w = makeWindow();
        m_chosen = {picture("n.png", 10, 10)};
        w->onOpenTriggered();
        g_settings.confirmDiscard = 1;
        int asked = 0;
        // A closed question counts as a refusal, so the one row stays.
        dismissNextModal(&asked);
        w->onNewTriggered(); // refused
        QCOMPARE(asked, 1);
        QCOMPARE(w->m_listView->count(), 1);
        g_settings.confirmDiscard = 0;
        // With confirmDiscard off, the list clears without asking, and New turns disabled with
        // nothing left to clear.
        w->onNewTriggered(); // no question
        QCOMPARE(w->m_listView->count(), 0);
        QVERIFY(!w->m_newAction->isEnabled());
    }

    void lineStripesOddRows()
    {
        auto w = makeWindow();
        m_chosen = {picture("r1.png", 10, 10), picture("r2.png", 10, 10)};
        w->onOpenTriggered();
        g_settings.stripedRows = 1;
        // No row is current or selected, so no highlight can hide the stripe colour.
        w->m_listView->clearSelection();
        w->m_listView->setCurrentRow(-1);
        const QImage on = w->m_listView->viewport()->grab().toImage();
        const QRect second = w->m_listView->visualItemRect(w->m_listView->item(1));
        const QRect first = w->m_listView->visualItemRect(w->m_listView->item(0));
        // Pixels are taken two pixels inside each row's right edge, at the row's middle; row 1 is
        // the odd, striped one.
        const QColor stripe = on.pixelColor(second.right() - 2, second.center().y());
        const QColor plain = on.pixelColor(first.right() - 2, first.center().y());
        QVERIFY(stripe != plain);
        g_settings.stripedRows = 0;
        // The viewport is repainted with stripes off, after which row 1 must match row 0.
        w->m_listView->viewport()->update();
        const QImage off = w->m_listView->viewport()->grab().toImage();
        QCOMPARE(off.pixelColor(second.right() - 2, second.center().y()), plain);
    }

    void startFilesOpenInOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("named"); // in the one message, if any
        QTest::addColumn<int>("language");
        QTest::newRow("pictures in the given order")
            << QStringList{"s2.png", "s1.png"} << QStringList{"s2.png", "s1.png"} << QStringList{}
            << 0;
        // Names starting with / are taken as they are; the others are placed in the temporary
        // folder.
        QTest::newRow("folder, missing file and device skipped")
            << QStringList{"s2.png", "folder", "s1.png", "gone.png", "/dev/null"}
            << QStringList{"s2.png", "s1.png"}
            << QStringList{"/folder — a folder", "/gone.png — not found", "/dev/null — not a"} << 0;
        // The good pictures are kept; the others named with their reasons in one message.
        QTest::newRow("a file that is not a picture")
            << QStringList{"s1.png", "notes.txt"} << QStringList{"s1.png"}
            << QStringList{"notes.txt — not a picture of a type the program opens"} << 0;
        QTest::newRow("a damaged picture between good ones")
            << QStringList{"s1.png", "broken.heic", "cut.png", "s2.png"}
            << QStringList{"s1.png", "s2.png"}
            << QStringList{"broken.heic — damaged HEIF file",
                           "cut.png — the file is cut short (truncated)"}
            << 0;
        QTest::newRow("reasons in Russian")
            << QStringList{"cut.png", "s2.png", "gone.png"} << QStringList{"s2.png"}
            << QStringList{"cut.png — файл обрезан (неполный)", "gone.png — не найден"} << 1;
    }
    void startFilesOpenInOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, named);
        QFETCH(int, language);
        // Both the language in use and the saved choice are set to the row's language.
        g_currentLanguage = std::uint8_t(language);
        g_settings.language = std::uint8_t(language);
        picture("s1.png", 30, 20);
        const QString s2 = picture("s2.png", 40, 20);
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture\n");
        notes.close();
        // An ISO box header naming HEIF and nothing after it.
        QFile broken(m_dir.filePath(QStringLiteral("broken.heic")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The explicit length of 24 keeps the zero bytes, where a plain C string would end.
        broken.write(QByteArray("\0\0\0\x18"
                                "ftypheic\0\0\0\0mif1heic",
                                24));
        broken.close();
        // The first half of a PNG.
        QFile whole(s2);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile cut(m_dir.filePath(QStringLiteral("cut.png")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // cut.png holds the first half of s2.png's bytes.
        cut.write(whole.readAll().left(int(whole.size() / 2)));
        cut.close();
        for (QString &name : names) {
            if (!name.startsWith(u'/'))
                name = m_dir.filePath(name);
        }

        // Every message box that opens is read and closed.
        QStringList messages;
        QTimer watcher;
        // Polls every 10 ms, reads the text of each MessageText in the open modal and closes it.
        // The start files open after the window shows, so the message can come at any later turn.
        connect(&watcher, &QTimer::timeout, [&messages] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                QString shown;
                for (const MessageText *text : modal->findChildren<MessageText *>())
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
        // QTRY waits through later event-loop turns until the rows appear.
        QTRY_COMPARE(w->m_listView->count(), rows.size());
        // All failures of the start files share one message; none is shown when every file opens.
        QTRY_COMPARE(messages.size(), named.isEmpty() ? 0 : 1);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(w->m_listView->item(i)->text(), rows[i]);
        for (const QString &part : named)
            QVERIFY2(messages.value(0).contains(part), qPrintable(messages.value(0)));
    }

    // The open dialog's rule stays: one file that fails puts the list back. Its message keeps
    // "path, Error loading" and names the reason on the line after.
    void openFailureNamesItsReason()
    {
        auto w = makeWindow();
        const QString good = picture("o1.png", 30, 20);
        QFile cut(m_dir.filePath(QStringLiteral("o2.png")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The explicit length of 16 keeps the zero bytes of the header.
        cut.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)); // ends in its header
        cut.close();
        QStringList messages;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&messages] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                for (const MessageText *text : modal->findChildren<MessageText *>())
                    messages << text->text();
                modal->close();
            }
        });
        watcher.start(10);
        m_chosen = {good, cut.fileName()};
        w->onOpenTriggered();
        QTRY_COMPARE(messages.size(), 1);
        // The path, Error loading and the reason are separated by \r.
        QCOMPARE(messages.first(),
                 cut.fileName() + QStringLiteral("\rError loading\rthe file is cut short "
                                                 "(truncated)"));
        // The good o1.png is dropped too, so the list is empty with a count of 0.
        QCOMPARE(w->m_listView->count(), 0);
    }

    void droppedFilesAreAdded()
    {
        auto w = makeWindow();
        auto *mime = new QMimeData;
        // Every format of the imaging table is taken, WebP too.
        const QString webp = m_dir.filePath(QStringLiteral("d3.webp"));
        // The WebP is written through imaging::writeWebp from a 25 x 20 Bitmap.
        imaging::writeWebp(imaging::Bitmap(25, 20), QFile::encodeName(webp).toStdString(), {});
        mime->setUrls({QUrl::fromLocalFile(picture("d1.png", 30, 20)),
                       QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("notes.txt"))),
                       QUrl::fromLocalFile(picture("d2.png", 40, 20)), QUrl::fromLocalFile(webp)});
        // The drop event is built by hand and passed straight to dropEvent; it does not take
        // ownership of the mime data, which is deleted at the end.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        w->dropEvent(&drop);
        QVERIFY(drop.isAccepted());
        // Of the four URLs, the three pictures are added in drop order and notes.txt is left out.
        QTRY_COMPARE(w->pictureList().count(), 3);
        QCOMPARE(w->m_listView->item(1)->text(), QStringLiteral("d2.png"));
        QCOMPARE(w->m_listView->item(2)->text(), QStringLiteral("d3.webp"));
        delete mime;
    }

    void pasteTakesWhatTheClipboardHolds_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("rows"); // after the Paste; p0.png was opened before it
        QTest::addColumn<int>("messages");
        // A pasted picture without a file gets the name Clipboard 1; a 0 x 0 image gives one
        // message, and copied files that include a non-picture add nothing.
        QTest::newRow("image") << "image" << true << QStringList{"p0.png", "Clipboard 1"} << 0;
        QTest::newRow("image of 0 x 0") << "empty image" << true << QStringList{"p0.png"} << 1;
        QTest::newRow("text") << "text" << false << QStringList{"p0.png"} << 0;
        QTest::newRow("copied files")
            << "files" << true << QStringList{"p0.png", "c1.png", "c2.png"} << 0;
        QTest::newRow("copied files, one not a picture")
            << "files and text" << true << QStringList{"p0.png"} << 1;
    }
    void pasteTakesWhatTheClipboardHolds()
    {
        QFETCH(QString, content);
        QFETCH(bool, enabled);
        QFETCH(QStringList, rows);
        QFETCH(int, messages);
        auto w = makeWindow();
        m_chosen = {picture("p0.png", 40, 30)};
        w->onOpenTriggered();

        auto *mime = new QMimeData;
        if (content == QLatin1String("image")) {
            QImage image(30, 20, QImage::Format_ARGB32);
            image.fill(QColor(200, 40, 40));
            mime->setImageData(image);
        } else if (content == QLatin1String("empty image")) {
            mime->setImageData(QImage());
        } else if (content == QLatin1String("text")) {
            mime->setText(QStringLiteral("some words"));
        } else {
            QList<QUrl> urls{QUrl::fromLocalFile(picture("c1.png", 30, 20))};
            if (content == QLatin1String("files"))
                urls << QUrl::fromLocalFile(picture("c2.png", 50, 20));
            else
                urls << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("notes.txt")));
            QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("not a picture\n");
            notes.close();
            mime->setUrls(urls);
        }
        // The command follows the clipboard as it changes.
        w->m_pasteAction->setEnabled(!enabled);
        // The clipboard takes ownership of mime.
        QApplication::clipboard()->setMimeData(mime);
        QTRY_COMPARE(w->m_pasteAction->isEnabled(), enabled);

        int shown = 0;
        // A dismissal is armed only when a message is expected, since the message box blocks the
        // trigger.
        if (messages)
            dismissNextModal(&shown);
        w->m_pasteAction->trigger();
        QCOMPARE(shown, messages);
        QCOMPARE(w->m_listView->count(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(w->pictureList().entry(i).fileName, rows[i]);
        if (rows.size() > 1)
            QCOMPARE(w->m_listView->currentRow(), 1); // the first added row is shown
        // Clearing the clipboard keeps the next data row from seeing this row's content.
        QApplication::clipboard()->clear();
    }

    void pastedPictureShowsItsProperties()
    {
        auto w = makeWindow();
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QApplication::clipboard()->setImage(image);
        QTRY_VERIFY(w->m_pasteAction->isEnabled());
        w->pasteFromClipboard();
        QVERIFY(w->m_propertiesAction->isEnabled());
        QString title;
        QStringList facts;
        // Runs inside the Properties dialog's own loop, reads its title and every label and field
        // of its form, then closes it.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            title = modal->windowTitle();
            const auto *form = modal->findChild<QFormLayout *>();
            for (int row = 0; form && row < form->rowCount(); ++row) {
                for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole})
                    facts << qobject_cast<QLabel *>(form->itemAt(row, role)->widget())->text();
            }
            modal->close();
        });
        w->onPropertiesTriggered();
        QCOMPARE(title, QStringLiteral("Properties: Clipboard 1"));
        // No file behind it: no folder, bytes or dates, but its size and 24 bits of colour.
        QCOMPARE(facts, (QStringList{"Name:", "Clipboard 1", "Picture:", "30 x 20", "Bit depth:",
                                     "24"}));
        QApplication::clipboard()->clear();
    }

    void fitToggleFollowsTheMenuItem()
    {
        auto w = makeWindow();
        // The fit button exists on both language pages; clicking one checks the menu item, the
        // other page's button and fitPreview together.
        QVERIFY(!w->m_fitEnglishButton->isChecked());
        QTest::mouseClick(w->m_fitEnglishButton, Qt::LeftButton);
        QVERIFY(w->m_fitPreviewAction->isChecked());
        QVERIFY(w->m_fitRussianButton->isChecked());
        QCOMPARE(int(g_settings.fitPreview), 1);
        // Triggering the action unchecks both buttons and saves 0.
        w->m_fitPreviewAction->trigger(); // Ctrl+0
        QVERIFY(!w->m_fitEnglishButton->isChecked());
        QVERIFY(!w->m_fitRussianButton->isChecked());
        QCOMPARE(int(g_settings.fitPreview), 0);
    }

    void thumbnailRowsShareOneHeight()
    {
        // Wide and tall pictures, at the usual size and after LargeThumbnails goes on and off.
        auto w = makeWindow();
        m_chosen = {picture("h.png", 64, 16), picture("v.png", 16, 64)};
        w->onOpenTriggered();
        const auto rowHeight = [&w](int row) {
            return w->m_listView->visualItemRect(w->m_listView->item(row)).height();
        };
        const int usual = rowHeight(0);
        // The 64 x 16 and 16 x 64 rows must match at the usual size.
        QCOMPARE(rowHeight(1), usual);
        g_settings.largeThumbnails = 1;
        // applyThumbnailSize is called after each change of largeThumbnails; the new row height
        // may appear a loop turn later, hence QTRY.
        w->applyThumbnailSize();
        QTRY_VERIFY(rowHeight(0) >= 48);
        QCOMPARE(rowHeight(1), rowHeight(0));
        g_settings.largeThumbnails = 0;
        w->applyThumbnailSize();
        QTRY_COMPARE(rowHeight(0), usual);
    }

    void draggedRowReordersTheList()
    {
        auto w = makeWindow();
        m_chosen = {picture("g1.png", 10, 10), picture("g2.png", 20, 20),
                    picture("g3.png", 30, 30)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        // What an internal drag of the first row below the last one does to the view.
        QVERIFY(w->m_listView->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        // The current row follows the moved row, as a real drag would leave it.
        w->m_listView->setCurrentRow(2);
        QTRY_COMPARE(w->pictureList().entry(2).fileName, QStringLiteral("g1.png"));
        QCOMPARE(w->pictureList().entry(0).fileName, QStringLiteral("g2.png"));
        // The list's own order and selection must catch up with the model, possibly on a later
        // turn.
        QCOMPARE(w->pictureList().selected(), std::optional<int>(2));
    }

    void closeQueryAsksWithUnsavedList()
    {
        auto w = makeWindow();
        m_chosen = {picture("c.png", 10, 10)};
        w->onOpenTriggered();
        g_settings.confirmDiscard = 1;
        int asked = 0;
        dismissNextModal(&asked);
        // close asks first because confirmDiscard is 1; the dismissed question refuses, so the
        // window stays visible.
        w->close();
        QCOMPARE(asked, 1);
        QVERIFY(w->isVisible());
    }

    void resizeToolHidesTheMainWindow()
    {
        auto w = makeWindow();
        w->move(120, 90);
        // The position is read back after the move, since the window manager may adjust it.
        const QPoint place = w->pos();
        bool hiddenMeanwhile = false;
        QTimer::singleShot(0, [&] {
            // Waits inside the resize dialog's loop until it becomes the active modal, records
            // whether the main window was hidden, then closes the dialog.
            QTRY_VERIFY(QApplication::activeModalWidget());
            hiddenMeanwhile = !w->isVisible();
            QApplication::activeModalWidget()->close();
        });
        w->onResizeTriggered();
        QVERIFY(hiddenMeanwhile);
        QVERIFY(w->isVisible());
        // After the dialog, the window is shown again at the same place.
        QCOMPARE(w->pos(), place);
    }

    void terminationSignalClosesWithoutQuestions()
    {
        // A session logout sends SIGTERM or SIGHUP, here while a question is open.
        auto w = makeWindow();
        m_chosen = {picture("t.png", 10, 10)};
        w->onOpenTriggered();
        g_settings.confirmDiscard = 1;
        const QString work = m_dir.filePath(QStringLiteral("work/"));
        QVERIFY(QDir().mkpath(work));
        // The prepared work folder and the removed ini file let the test see that closing removed
        // the one and wrote the other.
        g_workFolder = work;
        QFile::remove(iniFilePath());
        // A termination request calls closeOnRequest, which closes the window without the question
        // that confirmDiscard would bring.
        watchTerminationRequests(w.get(), [&w] { w->closeOnRequest(); });
        QDialog question(w.get());
        // The signal is sent from inside the question's own event loop, so the close must happen
        // while a modal is open.
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        question.exec();
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!QFileInfo::exists(work));
        QFile ini(iniFilePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The rewritten ini holds a Parameters section.
        QVERIFY(ini.readAll().contains("[Parameters]"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
