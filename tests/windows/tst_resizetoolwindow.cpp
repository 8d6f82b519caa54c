// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "imaging/bitmap.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "dialogs/messagetext.h"
#include "look/shadowlabel.h"
#include "look/ballswitch.h"
#include "platform/sounds.h"
#include "tools/resizerule.h"
#include "windows/resizetoolwindow.h"
#include "dialogs/shareddialogs.h"

namespace {

// Closes the next modal window (a message box) and counts it; text gets its message.
void dismissNextModal(int *count, QString *text = nullptr)
{
    // The zero-delay timer fires once the event loop runs, and that includes the nested loop of a
    // box raised by the call that follows. Until a MessageBox is active, it re-arms itself through
    // a fresh call, so it waits as long as needed.
    QTimer::singleShot(0, [count, text] {
        QWidget *modal = QApplication::activeModalWidget();
        // inherits() compares class names through the meta-object, so subclasses of MessageBox
        // also match and no header for the class is needed here.
        if (modal && modal->inherits("MessageBox")) {
            ++*count;
            if (text) {
                // The texts of all MessageText children are appended with no separator, so any
                // line breaks come from the texts themselves; failedOpenReturnsToNoPicture splits
                // them on carriage returns.
                for (const MessageText *message : modal->findChildren<MessageText *>())
                    *text += message->text();
            }
            // Closing ends the box's modal loop, so the call under test can return.
            modal->close();
        } else {
            dismissNextModal(count, text);
        }
    });
}

} // namespace

// Drives ResizeToolWindow by reading and poking its widgets directly; each test builds its own
// window through makeTool and starts from the state init resets.
class TestResizeTool : public QObject
{
    Q_OBJECT

private:
    // Holds the generated pictures; names repeat across tests and data rows, so picture() simply
    // overwrites an earlier file of the same name.
    QTemporaryDir m_dir;
    // Owner of every tool window and of the shared dialogs; it is never shown itself.
    QWidget m_owner;
    // Built in initTestCase, after QTEST_MAIN has created the application, and released in
    // cleanupTestCase.
    std::unique_ptr<SharedDialogs> m_dialogs;
    // Installed as the sound service, so tests can count played sounds by name.
    RecordingSounds m_sounds;

    // A picture whose every column and row differs, so dropped detail shows.
    QString picture(const char *name, int width, int height)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        // Example: pixel (300, 2) gets red 44, green 2 and blue (2100 + 26) % 256 = 78;
        // neighbouring columns always differ in red and neighbouring rows in green.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
        // The format follows the .png suffix; whether the save succeeded is not checked.
        image.save(path);
        return path;
    }

    // Activation runs as it would when the window first shows; with openDialogAtStart set it asks
    // for a file, as dialogSettingOpensAtOnce shows, so other tests leave that setting as init
    // resets it.
    std::unique_ptr<ResizeToolWindow> makeTool()
    {
        auto tool = std::make_unique<ResizeToolWindow>(&m_owner, *m_dialogs);
        tool->onActivated();
        return tool;
    }

    // Select-all plus Backspace empties the field. keyClicks then sends each character as its own
    // key press, so refused keys are filtered one at a time, and Return commits. An empty text
    // leaves the field cleared before Return.
    static void typeSize(ResizeToolWindow &tool, const QString &text)
    {
        tool.m_modifiedEdit->selectAll();
        QTest::keyClick(tool.m_modifiedEdit, Qt::Key_Backspace);
        QTest::keyClicks(tool.m_modifiedEdit, text);
        QTest::keyClick(tool.m_modifiedEdit, Qt::Key_Return);
    }

    // True only when the menu action and both language buttons are enabled, so a false result only
    // shows that at least one of them is off.
    static bool saveEnabled(const ResizeToolWindow &tool)
    {
        return tool.m_saveAction->isEnabled() && tool.m_saveEnglishButton->isEnabled() &&
               tool.m_saveRussianButton->isEnabled();
    }

private slots:
    void initTestCase()
    {
        // The English United States locale gives the comma digit grouping that the size labels are
        // compared against, such as "1,000 x 750".
        g_programTitle = QStringLiteral("Quiltora");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_dialogs = std::make_unique<SharedDialogs>(&m_owner);
        // Routes every played sound to m_sounds for the whole run.
        setSoundService(&m_sounds);
    }
    void cleanupTestCase()
    {
        // Unhooked before m_sounds is destroyed along with the test object.
        setSoundService(nullptr);
        m_dialogs.reset();
    }

    void init()
    {
        // Runs before each test: fresh settings, language 0 (English, as the titles show) and no
        // remembered resize picture.
        g_settings = Settings();
        g_currentLanguage = 0;
        g_resizePictureFileName.clear();
    }

    // With nothing open, the body shows the information label, saving and properties are off, the
    // status bar is on page 2 and the English buttons on page 0.
    void startsWithoutPicture()
    {
        auto tool = makeTool();
        QCOMPARE(tool->m_bodyPanel->currentWidget(), tool->m_informationLabel);
        QVERIFY(!saveEnabled(*tool));
        QVERIFY(!tool->m_propertiesAction->isEnabled());
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 2);
        QCOMPARE(tool->m_buttonsPages->currentIndex(), 0);
        QCOMPARE(tool->windowTitle(), QStringLiteral("Changing the image size"));
    }

    // Sizes keep the opened picture's ratio: width 334 on 1000 x 750 gives 334 * 750 / 1000 =
    // 250.5, shown as 250.
    void resizesByWidthAndByHeight()
    {
        auto tool = makeTool();
        tool->openFile(picture("wide.png", 1000, 750));
        QCOMPARE(tool->m_bodyPanel->currentWidget(), tool->m_generalPanel);
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("1,000 x 750"));
        QCOMPARE(tool->m_modifiedEdit->text(), QStringLiteral("1000"));
        QVERIFY(saveEnabled(*tool));
        QVERIFY(tool->m_propertiesAction->isEnabled());
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 0);

        typeSize(*tool, QStringLiteral("334"));
        QCOMPARE(tool->displayed().width(), 334);
        QCOMPARE(tool->displayed().height(), 250);
        QCOMPARE(tool->m_modifiedImage->size(), QSize(334, 250));
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("334 x 250"));
        QCOMPARE(tool->m_modifiedEdit->text(), QStringLiteral("334"));

        // Switching to height shows the computed height.
        QTest::mouseClick(tool->m_heightLabel, Qt::LeftButton);
        // Clicking the height caption flips the switch, and the field then shows the height that
        // the current target implies.
        QVERIFY(tool->m_heightSwitch->isChecked());
        QCOMPARE(tool->m_modifiedEdit->text(), QStringLiteral("250"));
        // Height 1 gives width 1000 / 750 = 1.33, shown as 1.
        typeSize(*tool, QStringLiteral("1"));
        QCOMPARE(tool->targetWidth(), 1);
        QCOMPARE(tool->targetHeight(), 1);
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("1 x 1"));

        // Back on width, the field shows the current width 1. Typing 500 then gives 375, computed
        // from 1000 x 750 and not from the 1 x 1 target.
        QTest::mouseClick(tool->m_widthLabel, Qt::LeftButton);
        QVERIFY(!tool->m_heightSwitch->isChecked());
        QCOMPARE(tool->m_modifiedEdit->text(), QStringLiteral("1"));
        typeSize(*tool, QStringLiteral("500"));
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("500 x 375"));
    }

    // A shrink to 100 followed by a grow to 800 must match a single resample of the original to
    // 800 x 600; had the second step started from 100 x 75, the lost detail would make the pixels
    // differ.
    void everyResizeStartsFromTheOpenedPicture()
    {
        const QString path = picture("detail.png", 400, 300);
        auto tool = makeTool();
        tool->openFile(path);
        // The reference is built from the file as saved, with the alpha byte of each pixel forced
        // to full.
        imaging::Bitmap source(400, 300);
        const QImage image(path);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                source.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);

        typeSize(*tool, QStringLiteral("100"));
        typeSize(*tool, QStringLiteral("800"));
        const imaging::Bitmap expected = resampleBitmap(source, {800, 600});
        const imaging::Bitmap &shown = tool->displayed();
        QCOMPARE(shown.width(), 800);
        QCOMPARE(shown.height(), 600);
        // A grid every 5 columns and 7 rows samples the result.
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 5)
                QCOMPARE(shown.pixel(x, y), expected.pixel(x, y));
    }

    // Row examples: width 1 on 3 x 1 gives height 1 / 3, shown as 0; a typed 0 and an empty field
    // both give 0 x 0.
    void zeroSideDisablesSave_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("size");
        QTest::newRow("3 x 1 at width 1") << 3 << 1 << "1"
                                          << "1 x 0";
        QTest::newRow("typed 0") << 30 << 10 << "0"
                                 << "0 x 0";
        QTest::newRow("cleared field") << 30 << 10 << ""
                                       << "0 x 0";
    }

    void zeroSideDisablesSave()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, typed);
        QFETCH(QString, size);
        auto tool = makeTool();
        tool->openFile(picture("thin.png", width, height));
        typeSize(*tool, typed);
        QCOMPARE(tool->m_sizeLabel->text(), size);
        QVERIFY(!saveEnabled(*tool));
        // Width 6 yields a non-zero height in every row (6 / 3 = 2), so saving comes back.
        typeSize(*tool, QStringLiteral("6"));
        QVERIFY(saveEnabled(*tool));
    }

    // 'a' and '.' are refused, each with the "system 0" sound, and the target width follows the
    // text without Return being pressed.
    void fieldTakesWholeNumbersOnly()
    {
        auto tool = makeTool();
        tool->openFile(picture("keys.png", 40, 30));
        m_sounds.played.clear();
        tool->m_modifiedEdit->clear();
        QTest::keyClicks(tool->m_modifiedEdit, QStringLiteral("1a2."));
        QCOMPARE(tool->m_modifiedEdit->text(), QStringLiteral("12"));
        QCOMPARE(m_sounds.played.count(QStringLiteral("system 0")), 2);
        QCOMPARE(tool->targetWidth(), 12);
    }

    // 999999 brings one message; the picture, the label and the save state stay at the last good
    // size, and a later 500 still works.
    void tooLargeIsReportedAndTheToolStaysUsable()
    {
        auto tool = makeTool();
        tool->openFile(picture("big.png", 1000, 750));
        int messages = 0;
        // Armed before typing, since the message box runs modally inside typeSize.
        dismissNextModal(&messages);
        typeSize(*tool, QStringLiteral("999999"));
        QCOMPARE(messages, 1);
        QCOMPARE(tool->displayed().width(), 1000);
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("1,000 x 750"));
        QVERIFY(saveEnabled(*tool));
        typeSize(*tool, QStringLiteral("500"));
        QCOMPARE(tool->m_sizeLabel->text(), QStringLiteral("500 x 375"));
    }

    void failedOpenReturnsToNoPicture()
    {
        auto tool = makeTool();
        tool->openFile(picture("good.png", 20, 10));
        // The file starts with the PNG signature followed by text that is not image data, so it
        // cannot be loaded.
        const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n not really");
        file.close();
        int messages = 0;
        QString text;
        dismissNextModal(&messages, &text);
        tool->openFile(broken);
        QCOMPARE(messages, 1);
        // The path, "Error loading" and the reason, each on its line.
        const QStringList lines = text.split(u'\r');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], broken);
        QCOMPARE(lines[1], QStringLiteral("Error loading"));
        QVERIFY(!lines[2].isEmpty());
        // The failed open falls back to the no-picture state even though a good picture was open
        // before it.
        QCOMPARE(tool->m_bodyPanel->currentWidget(), tool->m_informationLabel);
        QVERIFY(!saveEnabled(*tool));
        QVERIFY(!tool->m_propertiesAction->isEnabled());
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 2);
        // The failed path is still remembered as the resize picture.
        QCOMPARE(g_resizePictureFileName, broken);
    }

    // chooseFile is replaced before activation, so no real dialog opens; the empty path it returns
    // acts as a cancel and leaves the information label showing.
    void dialogSettingOpensAtOnce()
    {
        g_settings.openDialogAtStart = 1;
        auto tool = std::make_unique<ResizeToolWindow>(&m_owner, *m_dialogs);
        int asked = 0;
        tool->chooseFile = [&asked] {
            ++asked;
            return QString();
        };
        tool->onActivated();
        QCOMPARE(asked, 1);
        QCOMPARE(tool->m_bodyPanel->currentWidget(), tool->m_informationLabel);
    }

    // Shortening depends on the label's real width, so the window is shown and QTRY waits for
    // layout. At 400 wide the path is shortened and the full name goes into the tooltip; at 1200
    // it fits and the tooltip is cleared.
    void pathIsShortenedWithItsFullNameAsHint()
    {
        const QString path = m_dir.filePath(
            QStringLiteral("a-rather-long-folder-name/another-long-folder-name/picture.png"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage(8, 8, QImage::Format_RGB32).save(path);
        auto tool = makeTool();
        tool->resize(400, 300);
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool.get()));
        tool->openFile(path);
        QTRY_VERIFY(tool->m_pathLabel->text() != path);
        QVERIFY(tool->m_pathLabel->toolTip().contains(path));
        tool->resize(1200, 300);
        QTRY_COMPARE(tool->m_pathLabel->text(), path);
        QVERIFY(tool->m_pathLabel->toolTip().isEmpty());
        // reject closes the shown window before it is destroyed.
        tool->reject();
    }

    // Language 1 is Russian: the Russian button page is 1, and the open action's text ends in
    // eight padding spaces.
    void russianButtonsFollowTheirTwins()
    {
        g_currentLanguage = 1;
        g_settings.language = 1;
        auto tool = makeTool();
        QCOMPARE(tool->m_buttonsPages->currentIndex(), 1);
        QCOMPARE(tool->m_saveRussianButton->text(), QStringLiteral("Сохранить"));
        QVERIFY(tool->m_openAction->text().endsWith(QStringLiteral("        ")));
        tool->openFile(picture("ru.png", 20, 10));
        QVERIFY(tool->m_saveRussianButton->isEnabled());
        QCOMPARE(tool->windowTitle(), QStringLiteral("Изменение размера изображения"));
    }

    // A non-empty status tip switches to hint page 1. An empty one returns to page 2 while no
    // picture is open, or to page 0 once one is.
    void hintsShowOnTheHintPage()
    {
        auto tool = makeTool();
        QStatusTipEvent tip(QStringLiteral("open source graphics file"));
        QApplication::sendEvent(tool.get(), &tip);
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 1);
        QCOMPARE(tool->m_hintLabel->text(), QStringLiteral("open source graphics file"));
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(tool.get(), &none);
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 2);
        tool->openFile(picture("hint.png", 20, 10));
        QApplication::sendEvent(tool.get(), &tip);
        QApplication::sendEvent(tool.get(), &none);
        QCOMPARE(tool->m_statusBarPages->currentIndex(), 0);
    }

    // Properties on a file removed after it was opened raise exactly one message.
    void propertiesOfAVanishedFile()
    {
        auto tool = makeTool();
        const QString path = picture("gone.png", 20, 10);
        tool->openFile(path);
        QFile::remove(path);
        int messages = 0;
        dismissNextModal(&messages);
        tool->onPropertiesTriggered();
        QCOMPARE(messages, 1);
    }

    // The shared open dialog is set to several files beforehand. The first zero timer closes the
    // modal window so showResizeTool returns, and the second records the dialog's mode from inside
    // that call. That mode must be single-file, and the several-files mode must be back
    // afterwards.
    void singleFileOpenWhileShown()
    {
        m_dialogs->openDialog->setFileMode(QFileDialog::ExistingFiles);
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        QFileDialog::FileMode during = QFileDialog::AnyFile;
        QTimer::singleShot(0, [this, &during] { during = m_dialogs->openDialog->fileMode(); });
        showResizeTool(&m_owner, *m_dialogs);
        QCOMPARE(during, QFileDialog::ExistingFile);
        QCOMPARE(m_dialogs->openDialog->fileMode(), QFileDialog::ExistingFiles);
    }
};

// QTEST_MAIN supplies main and the application; the moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_MAIN(TestResizeTool)
#include "tst_resizetoolwindow.moc"
