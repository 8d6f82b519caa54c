// SPDX-License-Identifier: MIT
// The main window's crop frame on the preview and its edit buttons.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/mainwindow.h"
#include "core/edittexts.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/cropoverlay.h"
#include "look/pictureview.h"
#include "windows/cropdialog.h"

// Registering imaging::Rect as a metatype lets it be held in a QVariant, which Qt's meta-type
// machinery needs before the type can go into test data or signal arguments.
Q_DECLARE_METATYPE(imaging::Rect)

namespace QTest {
// QTest prints both sides of a failing QCOMPARE through toString, so a rectangle {5, 6, 10, 20}
// reads "5,6 10x20". The text is copied with qstrdup because QTest frees the returned buffer with
// delete[].
template <> char *toString(const imaging::Rect &r)
{
    return qstrdup(QByteArray::number(r.x) + ',' + QByteArray::number(r.y) + ' ' +
                   QByteArray::number(r.width) + 'x' + QByteArray::number(r.height));
}
} // namespace QTest

class TestMainWindowCrop : public QObject
{
    Q_OBJECT

private:
    // Holds the generated pictures and the ini file, so nothing lands outside it; the directory
    // and its contents go away with the test object.
    QTemporaryDir m_dir;
    // What the stubbed file chooser answers. An empty list makes the chooser return nothing, as if
    // the dialog had been cancelled.
    QStringList m_chosen;

    // Writes a solid-colour picture of the given size into the temporary directory and returns its
    // path; the extension in the name decides the saved format.
    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.save(path);
        return path;
    }

    // Installs the file chooser before anything can ask for files, shows the window and waits
    // until it is exposed and has set m_activated. Only then are the pictures opened. The window
    // is activated a second time afterwards because keyboard shortcuts reach only the active
    // window. Failed waits only warn, so a test goes on and fails later on its own checks.
    std::unique_ptr<MainWindow> makeWindow(const QStringList &pictures)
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
        // Set just before onOpenTriggered because the chooser reads m_chosen at the moment it is
        // called.
        m_chosen = pictures;
        if (!pictures.isEmpty())
            window->onOpenTriggered();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window is not active");
        return window;
    }

    // The crop stored in the list entry, or a value-initialised Rect when the picture has no crop.
    static imaging::Rect cropOf(MainWindow *w, int index)
    {
        return w->m_list.entry(index).edits.crop().value_or(imaging::Rect{});
    }

    // The size of the image the preview actually shows, which follows the picture's turns and
    // crop.
    static QSize previewSize(MainWindow *w)
    {
        return {w->m_preview->picture()->width(), w->m_preview->picture()->height()};
    }

private slots:
    void initTestCase()
    {
        // The ini path points into the temporary directory so the settings the tests write stay
        // out of the user's own. The US English locale pins number formatting in the labels.
        g_programTitle = QStringLiteral("Quiltora");
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // init runs before every test function, so each starts from default settings, the first
        // language and an empty chooser answer.
        g_settings = Settings();
        g_settings.confirmDiscard = 0;
        g_currentLanguage = 0;
        m_chosen.clear();
    }

    // A 40 x 30 picture turned right becomes 30 x 40, and the frame works in those turned
    // coordinates. From {5, 6, 10, 20}, Right moves the frame one step to x 6 and Shift+Down moves
    // it ten steps to y 16. Return accepts it, giving the crop {6, 16, 10, 20} and a 10 x 20
    // preview.
    void frameOfATurnedPictureCropsByKeys()
    {
        auto w = makeWindow({picture("wide.png", 40, 30)});
        w->m_listView->setCurrentRow(0);
        w->m_turnRightAction->trigger();
        // With no frame shown, Ctrl+Shift+X opens the crop frame.
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->cropFrameShown());
        // The frame stands on the turned picture and starts as all of it.
        QCOMPARE(previewSize(w.get()), QSize(30, 40));
        QCOMPARE(w->m_cropOverlay->frame(), (imaging::Rect{0, 0, 30, 40}));
        // The second status page holds the hint text for the frame.
        QCOMPARE(w->m_statusPages->currentIndex(), 1);
        QCOMPARE(w->m_hintLabel->text(), uiText(edittexts::CropFrameHint));
        QVERIFY(w->m_cropOverlay->hasFocus());

        w->m_cropOverlay->setFrame({5, 6, 10, 20});
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Right);
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Return);
        QVERIFY(!w->cropFrameShown());
        QCOMPARE(cropOf(w.get(), 0), (imaging::Rect{6, 16, 10, 20}));
        QCOMPARE(previewSize(w.get()), QSize(10, 20));
        QCOMPARE(w->m_pictureLabel->text(), QStringLiteral(" 10 x 20 "));
        QCOMPARE(w->m_undoAction->text(), QStringLiteral("Undo Crop"));
        QCOMPARE(w->m_statusPages->currentIndex(), 0);

        // One step: the turn stays, the crop goes.
        w->m_undoAction->trigger();
        // Undo removed only the crop; the turn right is still stored as one quarter turn.
        QVERIFY(!w->m_list.entry(0).edits.crop());
        QCOMPARE(w->m_list.entry(0).edits.quarterTurns(), 1);
    }

    // A picture in a profile other than sRGB is previewed converted, frame or no frame: this
    // one's profile turns its stored blue at the top into red.
    void previewShowsThePicturesColours()
    {
        const QString rotated = QStringLiteral(
            QUILTORA_TESTIMAGES_DIR "/jpeg/icc-red-at-12-oclock-with-color-profile.jpg");
        // The picture comes from a directory fixed at build time, so the test is skipped rather
        // than failed when that directory is absent.
        if (!QFile::exists(rotated))
            QSKIP("skipped: the shared test pictures are missing");
        auto w = makeWindow({rotated});
        w->m_listView->setCurrentRow(0);
        // Reads the pixel at (400, 100) as red, green and blue bytes taken from bits 16, 8 and 0.
        // It counts as red when red is above 200, green below 60 and blue below 128.
        const auto redAtTop = [&w] {
            const imaging::Pixel p = w->m_preview->picture()->pixel(400, 100);
            return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 128;
        };
        QVERIFY(redAtTop());
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->cropFrameShown());
        QVERIFY(redAtTop());
        // The list keeps the pixels as stored, for the sheet to convert once.
        const imaging::Pixel stored = w->m_list.entry(0).picture.pixel(400, 100);
        // In the stored pixels the red byte at the same spot is below 60, so only the preview
        // carries the converted colours.
        QVERIFY(((stored >> 16) & 0xFF) < 60);
    }

    void escapeLeavesTheCropAsItWas()
    {
        auto w = makeWindow({picture("e.png", 40, 30)});
        w->m_listView->setCurrentRow(0);
        // The crop is set directly, and the frame then opens on the whole 40 x 30 picture with its
        // starting frame at that crop.
        w->applyCrop(0, {2, 3, 20, 10});
        const QString undoBefore = w->m_undoAction->text();
        w->m_cropAction->trigger();
        QCOMPARE(previewSize(w.get()), QSize(40, 30));
        QCOMPARE(w->m_cropOverlay->frame(), (imaging::Rect{2, 3, 20, 10}));
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Left);
        // Escape throws away the Left move to x 1. The crop, the 20 x 10 preview and the undo text
        // all stay as they were, so no history step was added.
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Escape);
        QVERIFY(!w->cropFrameShown());
        QVERIFY(w->isVisible()); // Esc in the frame does not ask to close the program
        QCOMPARE(cropOf(w.get(), 0), (imaging::Rect{2, 3, 20, 10}));
        QCOMPARE(previewSize(w.get()), QSize(20, 10));
        QCOMPARE(w->m_undoAction->text(), undoBefore);
        QCOMPARE(w->m_statusPages->currentIndex(), 0);
    }

    void anotherSelectionEndsTheFrame()
    {
        // Changing the current row closes the frame without cropping the first picture; the
        // preview moves on to the 50 x 20 second picture.
        auto w = makeWindow({picture("a.png", 40, 30), picture("b.png", 50, 20)});
        w->m_listView->setCurrentRow(0);
        w->m_cropAction->trigger();
        QVERIFY(w->cropFrameShown());
        w->m_listView->setCurrentRow(1);
        QVERIFY(!w->cropFrameShown());
        QCOMPARE(previewSize(w.get()), QSize(50, 20));
        QCOMPARE(w->m_statusPages->currentIndex(), 0);
        QVERIFY(!w->m_list.entry(0).edits.crop());
    }

    void cropKeyInTheFrameAsksForNumbers_data()
    {
        QTest::addColumn<bool>("accept");
        // The test runs once with the number dialog rejected and once with it accepted.
        QTest::newRow("closed: the frame stays") << false;
        QTest::newRow("OK: crops to the numbers") << true;
    }

    void cropKeyInTheFrameAsksForNumbers()
    {
        QFETCH(bool, accept);
        auto w = makeWindow({picture("n.png", 40, 30)});
        w->m_listView->setCurrentRow(0);
        w->m_cropAction->trigger();
        w->m_cropOverlay->setFrame({1, 2, 30, 20});
        std::optional<imaging::Rect> seeded;
        // With the frame open, Ctrl+Shift+X runs the modal CropDialog, and keyClick does not
        // return until the dialog closes. The zero-delay timer is queued first so that it fires
        // inside the dialog's event loop and finds the dialog as the active modal widget. It
        // records the dialog's starting rectangle, which must be the current frame. If no dialog
        // is found, seeded stays empty and the QVERIFY fails.
        QTimer::singleShot(0, [&seeded, accept] {
            auto *dialog = qobject_cast<CropDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seeded = dialog->rectangle();
            if (accept) {
                dialog->setRectangle({4, 5, 6, 7});
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(seeded);
        QCOMPARE(*seeded, (imaging::Rect{1, 2, 30, 20}));
        // Accepting applies the typed numbers and closes the frame. Rejecting leaves the frame
        // open with no crop stored.
        QCOMPARE(w->cropFrameShown(), !accept);
        if (accept) {
            QCOMPARE(cropOf(w.get(), 0), (imaging::Rect{4, 5, 6, 7}));
            QCOMPARE(previewSize(w.get()), QSize(6, 7));
        } else {
            QVERIFY(!w->m_list.entry(0).edits.crop());
            QCOMPARE(w->m_cropOverlay->frame(), (imaging::Rect{1, 2, 30, 20}));
        }
    }

    void editButtonsFollowTheSelection()
    {
        auto w = makeWindow({});
        QCOMPARE(w->m_editButtons.size(), 6);
        for (QToolButton *b : std::as_const(w->m_editButtons))
            QVERIFY(!b->isEnabled());
        m_chosen = {picture("s.png", 40, 30)};
        w->onOpenTriggered();
        w->m_listView->setCurrentRow(0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w->m_editButtons.at(i)->isEnabled());
        QVERIFY(!w->m_editButtons.at(5)->isEnabled()); // nothing to reset yet
        // Turn left, then Reset, by the buttons.
        QTest::mouseClick(w->m_editButtons.at(0), Qt::LeftButton);
        // One turn to the left is stored as three quarter turns, where one turn to the right gives
        // 1.
        QCOMPARE(w->m_list.entry(0).edits.quarterTurns(), 3);
        QVERIFY(w->m_editButtons.at(5)->isEnabled());
        QTest::mouseClick(w->m_editButtons.at(5), Qt::LeftButton);
        QVERIFY(w->m_list.entry(0).edits.isIdentity());
        // The crop button shows the frame.
        QTest::mouseClick(w->m_editButtons.at(4), Qt::LeftButton);
        QVERIFY(w->cropFrameShown());
        // The frame is closed first so that clearing the selection is what disables the buttons.
        QTest::keyClick(w->m_cropOverlay, Qt::Key_Escape);

        w->m_listView->clearSelection();
        for (QToolButton *b : std::as_const(w->m_editButtons))
            QVERIFY(!b->isEnabled());
    }

    void editButtonTooltipsNameTheirKeys_data()
    {
        // Language 0 is English and 1 is Russian. The expected tooltips keep their exact leading
        // and trailing spaces and end with the shortcut key.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("turnLeft");
        QTest::addColumn<QString>("crop");
        QTest::newRow("English")
            << 0
            << QStringLiteral(
                   "  click here to turn the selected picture counter-clockwise (Ctrl+[) ")
            << QStringLiteral(
                   "  click here to crop the selected picture with a frame on the preview "
                   "(Ctrl+Shift+X) ");
        QTest::newRow("Russian")
            << 1
            << QStringLiteral("  нажмите здесь, чтобы повернуть выбранное изображение против "
                              "часовой стрелки (Ctrl+[) ")
            << QStringLiteral("  нажмите здесь, чтобы обрезать выбранное изображение рамкой на "
                              "просмотре (Ctrl+Shift+X) ");
    }

    void editButtonTooltipsNameTheirKeys()
    {
        QFETCH(int, language);
        QFETCH(QString, turnLeft);
        QFETCH(QString, crop);
        auto w = makeWindow({});
        // Switching the language on an open window has to relabel the edit buttons and the crop
        // actions as well.
        w->switchLanguage(language);
        QCOMPARE(w->m_editButtons.at(0)->toolTip(), turnLeft);
        QCOMPARE(w->m_editButtons.at(4)->toolTip(), crop);
        QCOMPARE(w->m_cropAction->text(), uiText(edittexts::Crop));
        QCOMPARE(w->m_cropNumbersAction->text(), uiText(edittexts::CropNumbers));
    }

    void narrowWindowDropsEditButtonsFirst()
    {
        auto w = makeWindow({picture("w.png", 40, 30)});
        // At the minimum window size the edit-button panel shrinks below 24 pixels and hides every
        // button, while the English-open button stays visible. QTRY waits for the layout to
        // settle.
        w->resize(w->minimumSize());
        QTRY_VERIFY(w->m_editButtonsPanel->width() < 24);
        for (QToolButton *b : std::as_const(w->m_editButtons))
            QVERIFY(b->isHidden());
        QVERIFY(!w->m_openEnglishButton->isHidden());
        // Widening the window again brings the buttons back, down to the last one.
        w->resize(666, 443);
        QTRY_VERIFY(!w->m_editButtons.last()->isHidden());
    }
};

QTEST_MAIN(TestMainWindowCrop)
#include "tst_mainwindowcrop.moc"
