// SPDX-License-Identifier: MIT
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "core/language.h"
#include "dialogs/filepropertiesdialog.h"

class TestFilePropertiesDialog : public QObject
{
    Q_OBJECT

private slots:
    // Language 0 is English and 1 is Russian. The long names of 120 and 90 repeated letters are
    // too wide for the title to show whole.
    void titleKeepsTheWord_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("word");
        QTest::newRow("short name") << 0 << "24bit.bmp"
                                    << "Properties";
        QTest::newRow("long name")
            << 0 << QString(QStringLiteral("holiday-") + QString(120, u'x') + ".jpg")
            << "Properties";
        QTest::newRow("long name, Russian")
            << 1 << QString(QStringLiteral("отпуск-") + QString(90, u'ж') + ".jpg")
            << QString::fromUtf8("Свойства");
    }
    void titleKeepsTheWord()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, word);
        // g_currentLanguage is global; it is reset at the end so later rows and tests start in
        // English.
        g_currentLanguage = language;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        FilePropertiesDialog dialog(nullptr, path, 10, 20);
        const QString title = dialog.windowTitle();
        QVERIFY2(title.startsWith(word + QStringLiteral(": ")), qPrintable(title));
        // The title fits beside the title bar's buttons, so the window manager cuts nothing.
        QFont bold = dialog.font();
        bold.setBold(true);
        const int room =
            dialog.width() - 4 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(title) <= room, qPrintable(title));
        // Names under 20 characters must appear whole after the word. Long names are only held to
        // the prefix and the width limit.
        if (name.size() < 20)
            QCOMPARE(title, word + QStringLiteral(": ") + name);
        g_currentLanguage = 0;
    }
};

QTEST_MAIN(TestFilePropertiesDialog)
#include "tst_filepropertiesdialog.moc"
