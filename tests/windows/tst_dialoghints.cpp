// SPDX-License-Identifier: MIT
#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/filepropertiesdialog.h"
#include "dialogs/listwarningdialog.h"
#include "dialogs/messagebox.h"
#include "dialogs/shortcutswindow.h"
#include "windows/calculatorwindow.h"
#include "windows/formatoptionspanel.h"
#include "windows/optionsdialog.h"
#include "windows/targetsizedialog.h"

// Every window manager draws a dialog's title bar from its hints: type dialog, no minimise or
// maximise. Openbox draws the buttons all the same and only gives up maximise for a window
// that cannot change size, so the dialogs with a fixed border must say so.
class TestDialogHints : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file and the empty picture that the file properties dialog opens. Both go
    // away with the test object.
    QTemporaryDir m_dir;

    // Builds the window named by a data row with fixed arguments. An unknown name returns nullptr,
    // which fails the QVERIFY in dialogHints, so the names here must match the data rows.
    std::unique_ptr<QWidget> make(const QString &name)
    {
        const OwnerRect owner{100, 100, 400, 600};
        if (name == u"message box")
            return std::make_unique<MessageBox>(QStringLiteral("Text"), 0, false, owner);
        if (name == u"list warning")
            return std::make_unique<ListWarningDialog>(owner, QStringLiteral("Title"),
                                                       QStringLiteral("Text"));
        if (name == u"about") {
            AboutInputs inputs;
            inputs.version = QStringLiteral("1.3");
            inputs.year = QStringLiteral("2013");
            // A count of 0 seconds is passed to the about dialog.
            inputs.seconds = 0;
            return std::make_unique<AboutDialog>(inputs);
        }
        if (name == u"file properties")
            return std::make_unique<FilePropertiesDialog>(nullptr, m_dir.filePath("a.png"), 3, 2);
        if (name == u"target size")
            return std::make_unique<TargetSizeDialog>(owner);
        if (name == u"calculator")
            return std::make_unique<CalculatorWindow>(owner);
        if (name == u"options")
            return std::make_unique<OptionsDialog>(owner, nullptr);
        if (name == u"format parameters") {
            auto panel = std::make_unique<FormatOptionsPanel>();
            // In the panel test, format code 2 selects the JPEG quality; here it only gives the
            // panel something to show.
            panel->showImageParams(2);
            return panel;
        }
        if (name == u"shortcuts")
            return std::make_unique<ShortcutsWindow>(owner, QString(), QString(), QString());
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        g_programTitle = QStringLiteral("Quiltora");
        // Points the settings file into the temporary folder.
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QFile picture(m_dir.filePath(QStringLiteral("a.png")));
        // Opening for writing creates the empty a.png; the file is closed when `picture` goes out
        // of scope.
        QVERIFY(picture.open(QIODevice::WriteOnly));
    }

    void dialogHints_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<Qt::WindowFlags>("type");
        QTest::addColumn<bool>("fixedBorder");
        // Most rows expect the plain dialog type; the format panel alone expects a tool window.
        const Qt::WindowFlags dialog = Qt::Dialog;
        QTest::newRow("message box") << "message box" << dialog << true;
        QTest::newRow("about") << "about" << dialog << true;
        QTest::newRow("file properties") << "file properties" << dialog << true;
        QTest::newRow("target size") << "target size" << dialog << true;
        QTest::newRow("calculator") << "calculator" << dialog << true;
        QTest::newRow("format parameters, a tool window")
            << "format parameters" << Qt::WindowFlags(Qt::Tool) << true;
        QTest::newRow("list warning, sizeable") << "list warning" << dialog << false;
        QTest::newRow("options, sizeable") << "options" << dialog << false;
        QTest::newRow("shortcuts, sizeable") << "shortcuts" << dialog << false;
    }
    void dialogHints()
    {
        QFETCH(QString, dialog);
        QFETCH(Qt::WindowFlags, type);
        QFETCH(bool, fixedBorder);
        const auto window = make(dialog);
        QVERIFY(window);
        // Some lay themselves out at their first activation.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The checks wait until the window is active, because some dialogs only set their size
        // limits at their first activation.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const Qt::WindowFlags flags = window->windowFlags();
        // WindowType_Mask keeps only the type bits, separate from the button hints checked next.
        QCOMPARE(flags & Qt::WindowType_Mask, type);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // A fixed border means the minimum and maximum sizes are equal; the sizeable dialogs must
        // leave them different.
        QCOMPARE(window->minimumSize() == window->maximumSize(), fixedBorder);
    }
};

QTEST_MAIN(TestDialogHints)
#include "tst_dialoghints.moc"
