// SPDX-License-Identifier: MIT
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "windows/formatoptionspanel.h"
#include "windows/savedialog.h"
#include "compose/saving.h"
#include "windows/targetsizedialog.h"
#include "windows/viewerwindow.h"
#include "core/language.h"
#include "core/progress.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "imaging/bitmap.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "look/hoverbutton.h"
#include "look/hovercheckbox.h"
#include "look/pictureview.h"
#include "look/textfit.h"
#include "../imaging/scrollpages.h"
#include "model/picturelist.h"
#include "dialogs/shareddialogs.h"

namespace {

// Plays the user on the shown save dialog instead of running it modally.
void whenSaveDialogShows(SharedDialogs &, std::function<int(QFileDialog *)> f)
{
    // Replaces the save dialog runner for one save. The dialog is shown rather than run modally,
    // and events are processed so its widgets exist. f plays the user, and its return code becomes
    // the dialog result. The runner is then reset, so later saves take the default path. The
    // SharedDialogs argument is unused.
    setSaveDialogRunner([f](QFileDialog *dialog) {
        dialog->show();
        QCoreApplication::processEvents();
        const int code = f(dialog);
        dialog->hide();
        setSaveDialogRunner({});
        return code;
    });
}

// Types a name into the dialog's file name field, as the user would.
void typeName(QFileDialog *dialog, const QString &name)
{
    // fileNameEdit is the object name of the name field in Qt's widget-based QFileDialog; on
    // failure, QVERIFY returns from this function.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
}

// Plays a save dialog that is confirmed once with name typed in folder, then cancelled;
// runs counts the showings.
void confirmOnceThenCancel(const QString &folder, const QString &name, int &runs)
{
    // Every showing after the first is rejected at once, so a save that asks again ends there.
    // runs is held by reference and must outlive the save. The runner is not reset here, so
    // callers clear it.
    setSaveDialogRunner([&runs, folder, name](QFileDialog *dialog) {
        if (++runs > 1)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->setDirectory(folder);
        // Queued filter events may still rewrite the suffix of a typed name: let them pass
        // first.
        QCoreApplication::processEvents();
        typeName(dialog, name);
        // Hidden before returning Accepted, as a closed dialog would be.
        dialog->hide();
        return int(QDialog::Accepted);
    });
}

// Answers the next message box with Yes or Close once it shows (looking for it for up to
// five seconds, while the caller waits in the save); counts the boxes answered.
void answerNextMessage(bool yes, int &answered)
{
    // The function lives in a shared_ptr, so each timer shot can re-arm it after answerNextMessage
    // has returned.
    auto poll = std::make_shared<std::function<void()>>();
    // 250 tries at 20 ms give the five seconds.
    auto tries = std::make_shared<int>(250);
    *poll = [yes, &answered, poll, tries] {
        // qobject_cast only matches a MessageBox or a subclass, so a file dialog that is still
        // open is passed over.
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            ++answered;
            (yes ? box->m_okButton : box->m_closeButton)->click();
            return;
        }
        // Polling stops after one answer or when the tries run out; answered is held by reference
        // and must outlive the polling.
        if (--*tries > 0)
            QTimer::singleShot(20, *poll);
    };
    QTimer::singleShot(20, *poll);
}

// A solid bitmap of the given size, filled with (200, 30, 30), for the save tests.
imaging::Bitmap bitmap(int width, int height)
{
    imaging::Bitmap b(width, height);
    b.fill(imaging::rgb(200, 30, 30));
    return b;
}

} // namespace

// Tests ViewerWindow composition, the target size dialog, the savePicture flow and the format
// options panel, reading their widgets directly.
class TestViewer : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests; rows that must not see each other's files use distinct names.
    QTemporaryDir m_dir;
    // Created in initTestCase once the application exists; 800 x 600 gives the viewer and the
    // dialogs an owner with a size.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<SharedDialogs> m_dialogs;
    // The tests see this panel react to filter choices in the save dialog, and store settings,
    // without it being passed to savePicture.
    std::unique_ptr<FormatOptionsPanel> m_params;

    // A uniform green picture of the given size; only its dimensions matter to the tests that use
    // it.
    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 90));
        image.save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(800, 600);
        m_dialogs = std::make_unique<SharedDialogs>(m_owner.get());
        // The save filter list is built with text widths measured in the application font.
        const QFont font = QApplication::font();
        m_dialogs->saveFilter =
            buildSaveFilter(7, [&font](const QString &t) { return measureTextWidth(t, font); });
        m_params = std::make_unique<FormatOptionsPanel>();
    }

    // Before each test: fresh settings, English, save filter index 2 and no last saved path. The
    // filter index counts from 1: index 2 is nameFilters()[1], JPEG, and a save through
    // filters[4], WebP, stores 5.
    void init()
    {
        g_settings = Settings();
        g_currentLanguage = 0;
        g_saveFilterIndex = 2;
        g_lastSavedPath.clear();
    }

    // Target size 50 comes from the list, as the height label shows. 100 x 50 stays 100 wide and
    // 2200 x 1000 scales to 2200 * 50 / 1000 = 110, so the row is 210 wide.
    void viewerComposesOnFirstShowing()
    {
        PictureList list;
        NoProgress none;
        QVERIFY(
            list.addFiles({picture("a.png", 100, 50), picture("b.png", 2200, 1000)}, nullptr, none)
                .added);
        g_targetSize = list.targetSizeFor(MergeDirection::Horizontal);
        ViewerWindow viewer(m_owner.get(), list, *m_dialogs);
        viewer.show();
        QTRY_VERIFY(!viewer.picture().isNull());
        QCOMPARE(viewer.picture().width(), 210);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("View the merged image horizontally"));
        QCOMPARE(viewer.m_widthValueLabel->text(), QStringLiteral("210"));
        QCOMPARE(viewer.m_heightValueLabel->text(), QStringLiteral("50"));

        // A larger target size groups its digits.
        g_targetSize = 1000;
        // At 1000 the widths become 2000 + 2200 = 4200, grouped by the English locale as "4,200".
        QVERIFY(viewer.compose());
        QCOMPARE(viewer.m_widthValueLabel->text(), QStringLiteral("4,200"));
        QCOMPARE(viewer.m_heightValueLabel->text(), QStringLiteral("1,000"));
        viewer.reject();
        // Closing without saving leaves viewerSaved false.
        QVERIFY(!viewer.viewerSaved());
    }

    // Scaled: 110 + 2 * 3 = 116 wide and 50 + 10 + 50 + 2 * 3 = 116 high. Own sizes: 2200 + 6 =
    // 2206 wide and 50 + 10 + 1000 + 6 = 1066 high.
    void viewerComposesWithTheLayout_data()
    {
        QTest::addColumn<bool>("scale");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("resizable");

        // Rows of one at height 50 (100 and 110 wide), 10 apart, in a border of 3.
        QTest::newRow("grid, scaled") << true << "116"
                                      << "116" << true;
        // 100 x 50 over 2200 x 1000, centred: the sheet as wide as the wider picture.
        QTest::newRow("grid, own sizes") << false << "2,206"
                                         << "1,066" << false;
    }
    void viewerComposesWithTheLayout()
    {
        QFETCH(bool, scale);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, resizable);

        // perLine 1 puts each picture on its own row. With scaling off, the Resize action is
        // disabled, and its status tip then names the reason.
        g_settings.perLine = 1;
        g_settings.align = 1;
        g_settings.scale = scale ? 1 : 0;
        g_settings.margin = 3;
        g_settings.gap = 10;
        PictureList list;
        NoProgress none;
        QVERIFY(
            list.addFiles({picture("a.png", 100, 50), picture("b.png", 2200, 1000)}, nullptr, none)
                .added);
        g_targetSize = list.targetSizeFor(MergeDirection::Horizontal);
        ViewerWindow viewer(m_owner.get(), list, *m_dialogs);
        viewer.show();
        QTRY_VERIFY(!viewer.picture().isNull());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("View the merged image horizontally"));
        QCOMPARE(viewer.m_widthValueLabel->text(), width);
        QCOMPARE(viewer.m_heightValueLabel->text(), height);
        QCOMPARE(viewer.m_resizeAction->isEnabled(), resizable);
        if (!resizable)
            QVERIFY(viewer.m_resizeAction->statusTip().contains(QLatin1String("scaling is off")));
        viewer.reject();
    }

    // With stitching on, the status line says what was removed, in the user's language, and
    // Show Seams marks where the pieces meet; off, neither shows.
    void viewerReportsStitchesAndMarksSeams()
    {
        // Each shot is 40 + 400 + 30 = 470 rows. Offsets 0 and 250 overlap by 150 page rows.
        const scrollpages::Chrome chrome{40, 30};
        const imaging::Bitmap page = scrollpages::textPage(200, 900, 41);
        QStringList paths;
        for (const int offset : {0, 250}) {
            const QString path = m_dir.filePath(QStringLiteral("scroll%1.png").arg(offset));
            imaging::writePng(scrollpages::screenshot(page, offset, 400, chrome, offset),
                              QFile::encodeName(path).toStdString(), 1);
            paths << path;
        }
        // The pass with stitching on uses Russian, so the stitch text is checked in that language;
        // the pass with it off uses English.
        for (const bool on : {true, false}) {
            g_settings.stitch = on ? 1 : 0;
            g_settings.direction = MergeDirection::Vertical;
            g_currentLanguage = on ? 1 : 0;
            PictureList list;
            NoProgress none;
            QVERIFY(list.addFiles(paths, nullptr, none).added);
            g_targetSize = 200;
            ViewerWindow viewer(m_owner.get(), list, *m_dialogs);
            viewer.show();
            QTRY_VERIFY(!viewer.picture().isNull());
            if (!on) {
                QVERIFY(viewer.m_stitchLabel->text().isEmpty());
                // Without stitching there is no Show Seams action at all, and the height is both
                // shots in full.
                QVERIFY(!viewer.m_seamsAction);
                QCOMPARE(viewer.picture().height(), 2 * 470);
                viewer.reject();
                continue;
            }
            // The second shot's header, the 150 repeated rows and the first one's footer.
            const int removed = 40 + 150 + 30;
            // 940 - 220 = 720 rows remain.
            QCOMPARE(viewer.picture().height(), 2 * 470 - removed);
            QCOMPARE(viewer.m_stitchLabel->text(),
                     QStringLiteral("Убрано перекрытий: 1, строк: %1").arg(removed));
            // Seam marks start hidden, and the action turns them on.
            QVERIFY(!viewer.m_pictureView->marksShown());
            viewer.m_seamsAction->trigger();
            QVERIFY(viewer.m_pictureView->marksShown());
            viewer.reject();
        }
    }

    // 1:1 until the user chooses Fit; the next viewer opens with the last of the two choices.
    void viewerOpensWithTheLastZoomChoice()
    {
        PictureList list;
        NoProgress none;
        QVERIFY(list.addFiles({picture("a.png", 3000, 2000), picture("b.png", 3000, 2000)}, nullptr,
                              none)
                    .added);
        g_targetSize = list.targetSizeFor(MergeDirection::Horizontal);
        // Opens a viewer and records whether it opened fitted and at what scale. It then picks a
        // zoom item by its Ctrl shortcut, followed by one Ctrl+Plus step. A timeout returns
        // (false, 0), so the comparison fails.
        const auto open = [&](Qt::Key key) {
            ViewerWindow viewer(m_owner.get(), list, *m_dialogs);
            viewer.show();
            if (!QTest::qWaitFor([&viewer] { return !viewer.picture().isNull(); }))
                return std::pair(false, 0.0);
            const bool fitted = viewer.m_pictureView->fitting();
            const double scale = viewer.m_pictureView->scale();
            // The Zoom menu's items by their keys, as the menu or the keyboard would.
            const auto press = [&viewer](QKeySequence keys) {
                // Triggers every window action bound to the keys, the way the menu or the keyboard
                // would.
                for (QAction *action : viewer.actions()) {
                    if (action->shortcuts().contains(keys))
                        action->trigger();
                }
            };
            if (key != Qt::Key_unknown) {
                press(QKeySequence(Qt::CTRL | key));
                press(QKeySequence(Qt::CTRL | Qt::Key_Plus)); // a step after it
            }
            viewer.reject();
            return std::pair(fitted, scale);
        };
        // The first viewer opens at 1:1. Choosing Ctrl+0 stores viewerFit 1, even after the zoom
        // step that follows, so only the Fit and 1:1 items set the stored choice.
        QCOMPARE(open(Qt::Key_0), std::pair(false, 1.0));
        QCOMPARE(g_settings.viewerFit, std::uint8_t(1));
        // The next viewer opens fitted, below scale 1, and its Ctrl+1 stores 1:1 for the third
        // viewer, which opens at 1.0 with no key pressed.
        const auto fitted = open(Qt::Key_1);
        QVERIFY(fitted.first);
        QVERIFY(fitted.second < 1.0);
        QCOMPARE(g_settings.viewerFit, std::uint8_t(0));
        QCOMPARE(open(Qt::Key_unknown), std::pair(false, 1.0));
    }

    // Vertical merging asks for the horizontal size; OK stays off while the field holds the size
    // already in force.
    void targetSizeDialog()
    {
        g_targetSize = 120;
        g_settings.direction = MergeDirection::Vertical;
        TargetSizeDialog dialog(OwnerRect{});
        dialog.show();
        QCOMPARE(dialog.m_resizeLabel->text(),
                 QStringLiteral("Size of image horizontally in pixels"));
        QCOMPARE(dialog.m_sizeEdit->text(), QStringLiteral("120"));
        QVERIFY(!dialog.m_okButton->isEnabled());
        dialog.m_sizeEdit->selectAll();
        // The hyphen is refused, so "1" replaces the selected 120 and OK turns on.
        QTest::keyClicks(dialog.m_sizeEdit, QStringLiteral("-1")); // hyphen refused first
        QCOMPARE(dialog.m_sizeEdit->text(), QStringLiteral("1"));
        QVERIFY(dialog.m_okButton->isEnabled());
        // 'a' is accepted into the text here, but "12a" is not a valid size, so OK turns off.
        QTest::keyClicks(dialog.m_sizeEdit, QStringLiteral("2a"));
        QCOMPARE(dialog.m_sizeEdit->text(), QStringLiteral("12a"));
        QVERIFY(!dialog.m_okButton->isEnabled());
        // setText bypasses key filtering; the stored 16 shows that "x10" is read as hexadecimal.
        dialog.m_sizeEdit->setText(QStringLiteral("x10"));
        QVERIFY(dialog.m_okButton->isEnabled());
        dialog.m_okButton->click();
        QCOMPARE(g_targetSize, 16);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Clicks on the caption or on the disabled OK neither close nor cancel. A click near the
    // working panel's corner rejects even with 60 typed, and the size stays at 50.
    void targetSizeBackgroundClickCancels()
    {
        g_targetSize = 50;
        TargetSizeDialog dialog(OwnerRect{});
        dialog.show();
        // The caption and the still disabled OK are not background.
        QTest::mouseClick(dialog.m_resizeLabel, Qt::LeftButton);
        QVERIFY(!dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        dialog.m_sizeEdit->setText(QStringLiteral("60"));
        QTest::mouseClick(dialog.m_workingPanel, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(g_targetSize, 50);
    }

    // JPEG (code 2) is the type at the start, from init's index 2. filterSelected is emitted by
    // hand so that listeners see each change. The typed photo.png is written as photo.jpg, the
    // chosen type's extension, and no .png file appears.
    void saveForcesTheExtensionAndShowsParameters()
    {
        const QString typed = m_dir.filePath(QStringLiteral("photo.png"));
        bool paramsShownForJpeg = false;
        bool paramsHiddenForBmp = false;
        whenSaveDialogShows(*m_dialogs, [&](QFileDialog *dialog) -> int {
            paramsShownForJpeg = m_params->formatCode() == 2;
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters[2]);
            emit dialog->filterSelected(filters[2]); // BMP
            paramsHiddenForBmp = !m_params->isVisible();
            dialog->selectNameFilter(filters[1]);
            emit dialog->filterSelected(filters[1]); // JPEG again
            dialog->setDirectory(m_dir.path());
            typeName(dialog, QStringLiteral("photo.png"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        QVERIFY(savePicture(bitmap(30, 20), m_owner.get(), *m_dialogs));
        QVERIFY(paramsShownForJpeg);
        QVERIFY(paramsHiddenForBmp);
        // The panel is hidden again once the save ends.
        QVERIFY(!m_params->isVisible());
        const QString written = m_dir.filePath(QStringLiteral("photo.jpg"));
        QCOMPARE(g_lastSavedPath, written);
        // The filter index stays 2, because JPEG was the last type chosen.
        QCOMPARE(g_saveFilterIndex, 2);
        QCOMPARE(imaging::decodeFile(written.toStdString()).width(), 30);
        QVERIFY(!QFile::exists(typed));
    }

    void cancelledSaveChangesNothing()
    {
        // A rejected dialog makes savePicture return false and leaves the filter index and the
        // last saved path as they were.
        whenSaveDialogShows(*m_dialogs, [](QFileDialog *) { return int(QDialog::Rejected); });
        QVERIFY(!savePicture(bitmap(5, 5), m_owner.get(), *m_dialogs));
        QCOMPARE(g_saveFilterIndex, 2);
        QVERIFY(g_lastSavedPath.isEmpty());
    }

    void failedWriteIsReportedAndKeepsNothing()
    {
        // The file the extension rule picks is a folder: the write must fail.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("blocked.png")));
        // PNG is chosen and blocked.jpg is typed, so the extension rule targets blocked.png, which
        // is the folder.
        whenSaveDialogShows(*m_dialogs, [this](QFileDialog *dialog) -> int {
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters[3]);
            emit dialog->filterSelected(filters[3]); // PNG
            dialog->setDirectory(m_dir.path());
            typeName(dialog, QStringLiteral("blocked.jpg"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        int messages = 0;
        // Polls every 20 ms for a modal window that is not a file dialog, then counts it and
        // closes it. It refers to itself by reference, so it lives in this test's frame.
        std::function<void()> dismiss = [&messages, &dismiss] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && !qobject_cast<QFileDialog *>(modal)) {
                ++messages;
                modal->close();
                return;
            }
            QTimer::singleShot(20, dismiss);
        };
        QTimer::singleShot(20, dismiss);
        const bool saved = savePicture(bitmap(5, 5), m_owner.get(), *m_dialogs);
        // If this check fails, its message shows the path that was recorded.
        QVERIFY2(!saved, qPrintable(g_lastSavedPath));
        QCOMPARE(messages, 1);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("blocked.png"))).isDir());
        // Only the folder remains: the failed write leaves no other entry named blocked*.
        const QStringList leftovers =
            QDir(m_dir.path()).entryList({QStringLiteral("blocked*")}, QDir::AllEntries);
        QCOMPARE(leftovers, QStringList{QStringLiteral("blocked.png")});
    }

    void extensionOntoExistingFileAsksFirst_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("declined: asked again, then cancelled") << false;
        QTest::newRow("confirmed: replaced") << true;
    }

    // Each row uses its own stem because the folder is shared, and the previous row's file would
    // still be there.
    void extensionOntoExistingFileAsksFirst()
    {
        QFETCH(bool, replace);
        // kept.jpg exists; the user types kept.png with JPEG selected.
        const QString stem = replace ? QStringLiteral("replaced") : QStringLiteral("kept");
        const QString existing = m_dir.filePath(stem + QStringLiteral(".jpg"));
        QVERIFY(QImage(7, 7, QImage::Format_RGB32).save(existing, "JPEG"));
        int runs = 0;
        // With JPEG selected from init, the typed .png name becomes the existing .jpg, which
        // raises the replace question.
        confirmOnceThenCancel(m_dir.path(), stem + QStringLiteral(".png"), runs);
        int questions = 0;
        // Declining shows the dialog again, and its second showing cancels. Confirming replaces
        // the file, so it then decodes 30 wide instead of 7.
        answerNextMessage(replace, questions);
        const bool saved = savePicture(bitmap(30, 20), m_owner.get(), *m_dialogs);
        // Cleared here, since the confirm-once runner does not reset itself.
        setSaveDialogRunner({});
        QCOMPARE(questions, 1);
        QCOMPARE(saved, replace);
        QCOMPARE(runs, replace ? 1 : 2);
        QCOMPARE(imaging::decodeFile(existing.toStdString()).width(), replace ? 30 : 7);
        QCOMPARE(g_lastSavedPath, replace ? existing : QString());
    }

    void missingFolderIsAskedAgain()
    {
        // The name points into a folder that does not exist. The message is answered with Close,
        // the dialog shows again and cancels, and the folder is never created.
        const QString missing = m_dir.filePath(QStringLiteral("missing/a.png"));
        int runs = 0;
        confirmOnceThenCancel(m_dir.path(), missing, runs);
        int messages = 0;
        answerNextMessage(false, messages);
        const bool saved = savePicture(bitmap(4, 4), m_owner.get(), *m_dialogs);
        setSaveDialogRunner({});
        QVERIFY(!saved);
        QCOMPARE(runs, 2);
        QCOMPARE(messages, 1);
        QVERIFY(g_lastSavedPath.isEmpty());
        QVERIFY(!QFileInfo::exists(QFileInfo(missing).absolutePath()));
    }

    // Code 4 shows the PNG options, with the combo at the stored level 6. Changes made while shown
    // are stored at once and flip the transparency tooltip.
    void parametersStoreRules()
    {
        g_settings.pngLevel = 6;
        // Starting JPEG quality at 100 lets the later 0 show that the bar stored it.
        g_settings.jpegQuality = 100;
        m_params->showImageParams(4);
        QVERIFY(m_params->isVisible());
        QCOMPARE(m_params->m_titleLabel->text(), QStringLiteral("Portable Network Graphics"));
        QCOMPARE(m_params->m_pngCombo->currentIndex(), 6);
        QCOMPARE(m_params->m_pngColorCheck->toolTip(), QStringLiteral(" click me to set “NO” "));
        m_params->m_pngCombo->setCurrentIndex(9);
        QCOMPARE(int(g_settings.pngLevel), 9);
        m_params->m_pngColorCheck->setChecked(false);
        QCOMPARE(int(g_settings.pngTransparency), 0);
        QCOMPARE(m_params->m_pngColorCheck->toolTip(), QStringLiteral(" click me to set “YES” "));
        // The quality scroll bar stores at once, also while hidden.
        m_params->hideImageParams();
        m_params->m_jpegQualityBar->setValue(0);
        QCOMPARE(int(g_settings.jpegQuality), 0);
        QCOMPARE(m_params->m_jpegLabel->text(), QStringLiteral("0"));
        // Hidden and not activated: the level list does not store.
        m_params->m_pngCombo->setCurrentIndex(3);
        QCOMPARE(int(g_settings.pngLevel), 9);
        m_params->showImageParams(3); // BMP has no parameters
        QVERIFY(!m_params->isVisible());
    }

    void webpParametersInBothLanguages()
    {
        // Code 5 shows the WebP options; the quality bar and the lossless and transparency checks
        // each store their own setting.
        g_settings.webpQuality = 90;
        m_params->showImageParams(5);
        QVERIFY(m_params->isVisible());
        QCOMPARE(m_params->m_titleLabel->text(), QStringLiteral("WebP Picture"));
        QCOMPARE(m_params->m_webpQualityBar->value(), 90);
        QCOMPARE(m_params->m_webpLosslessCheck->text(), QStringLiteral("Lossless compression"));
        m_params->m_webpQualityBar->setValue(35);
        QCOMPARE(int(g_settings.webpQuality), 35);
        QCOMPARE(m_params->m_webpLabel->text(), QStringLiteral("35"));
        m_params->m_webpLosslessCheck->setChecked(true);
        QCOMPARE(int(g_settings.webpLossless), 1);
        m_params->m_webpColorCheck->setChecked(false);
        QCOMPARE(int(g_settings.webpTransparency), 0);
        // The JPEG quality is its own setting.
        QCOMPARE(int(g_settings.jpegQuality), 100);
        m_params->hideImageParams();
        // Showing the panel again after switching to language 1 relabels it in Russian.
        g_currentLanguage = 1;
        m_params->showImageParams(5);
        QCOMPARE(m_params->m_webpLosslessCheck->text(), QStringLiteral("Сжатие без потерь"));
        QCOMPARE(m_params->m_webpColorCheck->text(),
                 QStringLiteral("Сохранить прозрачность цвета"));
        QCOMPARE(m_params->m_webpTitleLabel->text().trimmed(), QStringLiteral("Качество сжатия"));
        m_params->hideImageParams();
    }

    // filters[4] is WebP; the name typed without an extension is saved with .webp, and filter
    // index 5 is stored.
    void webpSavedAsTheEngineWritesIt()
    {
        // WebP is the fifth type, after the four classic ones; the file is the writer's own
        // bytes for the stored parameters, as quiltora-merge writes them.
        g_settings.webpQuality = 70;
        g_settings.webpLossless = 0;
        whenSaveDialogShows(*m_dialogs, [&](QFileDialog *dialog) -> int {
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters[4]);
            emit dialog->filterSelected(filters[4]);
            dialog->setDirectory(m_dir.path());
            typeName(dialog, QStringLiteral("merged"));
            QCoreApplication::processEvents();
            return int(QDialog::Accepted);
        });
        const imaging::Bitmap picture = bitmap(40, 30);
        QVERIFY(savePicture(picture, m_owner.get(), *m_dialogs));
        const QString written = m_dir.filePath(QStringLiteral("merged.webp"));
        QCOMPARE(g_lastSavedPath, written);
        QCOMPARE(g_saveFilterIndex, 5);
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written bytes must equal encodeWebp's output for quality 70 with lossless off.
        const auto expected = imaging::encodeWebp(picture, {70, false, true});
        QCOMPARE(file.readAll(), QByteArray(reinterpret_cast<const char *>(expected.data()),
                                            qsizetype(expected.size())));
    }
};

// QTEST_MAIN supplies main; the moc include covers the Q_OBJECT class in this file.
QTEST_MAIN(TestViewer)
#include "tst_viewerwindow.moc"
