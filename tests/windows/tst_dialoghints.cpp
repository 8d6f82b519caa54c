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
#include "windows/optionsdialog.h"
#include "windows/targetsizedialog.h"

// Every window manager draws a dialog's title bar from its hints: type dialog, no minimise or
// maximise. Openbox draws the buttons all the same and only gives up maximise for a window
// that cannot change size, so the dialogs with a fixed border must say so.
class TestDialogHints : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    std::unique_ptr<QDialog> make(const QString &name)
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
        if (name == u"shortcuts")
            return std::make_unique<ShortcutsWindow>(owner, QString(), QString(), QString());
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        g_programTitle = QStringLiteral("Quiltora");
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QFile picture(m_dir.filePath(QStringLiteral("a.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
    }

    void dialogHints_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("fixedBorder");
        QTest::newRow("message box") << "message box" << true;
        QTest::newRow("about") << "about" << true;
        QTest::newRow("file properties") << "file properties" << true;
        QTest::newRow("target size") << "target size" << true;
        QTest::newRow("calculator") << "calculator" << true;
        QTest::newRow("list warning, sizeable") << "list warning" << false;
        QTest::newRow("options, sizeable") << "options" << false;
        QTest::newRow("shortcuts, sizeable") << "shortcuts" << false;
    }
    void dialogHints()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, fixedBorder);
        const auto window = make(dialog);
        QVERIFY(window);
        // Some lay themselves out at their first activation.
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->minimumSize() == window->maximumSize(), fixedBorder);
    }
};

QTEST_MAIN(TestDialogHints)
#include "tst_dialoghints.moc"
