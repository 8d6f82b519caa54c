// SPDX-License-Identifier: MIT
#include <QStringDecoder>
#include <QTest>

#include "core/language.h"
#include "dialogs/aboutinfo.h"
#include "dialogs/descriptionpage.h"
#include "dialogs/shortcutrows.h"

class TestHelpContent : public QObject
{
    Q_OBJECT

private slots:
    // Type 586 is named "Intel Pentium"; other types (0, 8664) fall back to the model string. An
    // FPU adds «CoProcessor». More than one processor adds " N CPU" after a double space. wow64
    // adds the "(64) " prefix. The clock is shown in GHz with two decimals: 3190 MHz gives 3.19.
    void formatsProcessorLine_data()
    {
        QTest::addColumn<bool>("wow64");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fpu");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("line");
        QTest::newRow("classic four-way 64-bit")
            << true << 586 << true << 4 << 3190.0 << "(64) Intel Pentium, «CoProcessor»,  4 CPU, 3.19 GHz";
        QTest::newRow("one processor, no fpu")
            << false << 0 << false << 1 << 2000.0 << "Model X, CPU, 2.00 GHz";
        QTest::newRow("unknown type uses the model")
            << false << 8664 << true << 2 << 3200.0 << "Model X, «CoProcessor»,  2 CPU, 3.20 GHz";
        QTest::newRow("no clock") << false << 0 << false << 1 << 0.0 << "Model X, CPU, 0.00 GHz";
    }
    void formatsProcessorLine()
    {
        QFETCH(bool, wow64);
        QFETCH(int, type);
        QFETCH(bool, fpu);
        QFETCH(int, count);
        QFETCH(double, mhz);
        QFETCH(QString, line);
        SystemFacts facts;
        facts.wow64 = wow64;
        facts.processorType = type;
        facts.processorModel = QStringLiteral("Model X");
        facts.hasFpu = fpu;
        facts.processorCount = count;
        // The C locale fixes the decimal point, so the expected strings don't depend on the
        // machine's locale.
        QCOMPARE(processorLine(facts, mhz, QLocale::c()), line);
    }

    void formatsVersionLine()
    {
        SystemFacts facts;
        facts.major = 6;
        facts.minor = 1;
        facts.build = 7601;
        facts.servicePack = QStringLiteral(" Service Pack 1 ");
        // The service pack text is trimmed. When it is empty, the space before it still remains:
        // "6.1.7601 ".
        QCOMPARE(versionLine(facts), QStringLiteral("6.1.7601 Service Pack 1"));
        facts.servicePack.clear();
        QCOMPARE(versionLine(facts), QStringLiteral("6.1.7601 "));
    }

    void descriptionPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::newRow("english") << 0 << "<B>Note</B>";
        QTest::newRow("russian") << 1 << "<B>Примечание</B>";
    }
    // The picture path's "&" must appear as "&amp;" inside the IMG source, and the charset is
    // declared as windows-1251.
    void descriptionPage()
    {
        QFETCH(int, language);
        QFETCH(QString, heading);
        const QByteArray bytes =
            buildDescriptionPage(QStringLiteral("/tmp/a&b/Quiltora.jpg"),
                                 QStringLiteral("Quiltora"), std::uint8_t(language));
        QVERIFY(bytes.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"
                                 "<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                 "charset=windows-1251\"></HEAD><BODY text=blue bgcolor=\"#FFFFE1\">"
                                 "<TABLE><TR><TD><IMG SRC=\"/tmp/a&amp;b/Quiltora.jpg\" WIDTH=\"32\" "
                                 "HEIGHT=\"32\" BORDER=\"0\"></TD><TD> <FONT SIZE=\"+3\" "
                                 "COLOR=\"maroon\"><B>Quiltora</B></FONT></TD></TR></TABLE>"));
        QVERIFY(bytes.endsWith("</TD></TR></TABLE></BODY></HTML>"));
        // One byte a character: the page is in windows-1251, not UTF-8.
        QStringDecoder decoder("windows-1251");
        QVERIFY(decoder.isValid());
        const QString text = decoder.decode(bytes);
        // Equal lengths mean each byte decoded to one character, which a UTF-8 page with Cyrillic
        // text would not give.
        QCOMPARE(text.size(), bytes.size());
        QVERIFY(text.contains(heading));
    }

    void shortcutRows_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("exitAction");
        QTest::addColumn<QString>("newAction");
        QTest::addColumn<QString>("arrowKeys");
        QTest::newRow("english")
            << 0 << "Close the program and “Exit”" << "Create new list" << "Arrows";
        QTest::newRow("russian, leading space trimmed")
            << 1 << "Закрыть программу и “Выйти”" << "Создать новый список" << "Стрелки";
    }
    // The hints passed in are trimmed and get a capital first letter: " graphing calculator "
    // becomes "Graphing calculator", and the lower-case Russian hint becomes "Создать новый
    // список".
    void shortcutRows()
    {
        QFETCH(int, language);
        QFETCH(QString, exitAction);
        QFETCH(QString, newAction);
        QFETCH(QString, arrowKeys);
        g_currentLanguage = std::uint8_t(language);
        const QString newHint = language ? QStringLiteral("создать новый список")
                                         : QStringLiteral("create new list");
        const auto rows = keyboardShortcutRows(newHint, QStringLiteral("browsing merged images"),
                                               QStringLiteral(" graphing calculator "));
        // Reset before any comparison, because a failing QCOMPARE returns at once and would leave
        // the global language set for later tests.
        g_currentLanguage = 0;
        QCOMPARE(rows.size(), 40);
        QCOMPARE(rows[1], (ShortcutRow{QStringLiteral("Alt+F4"), exitAction}));
        // Default-constructed rows are the blank separators between groups, here at indexes 2, 13,
        // 21 and 34.
        QCOMPARE(rows[2], ShortcutRow{});
        QCOMPARE(rows[5].action, QStringLiteral("Graphing calculator"));
        QCOMPARE(rows[6].action, QStringLiteral("Browsing merged images"));
        QCOMPARE(rows[7], (ShortcutRow{QStringLiteral("Ctrl+N"), newAction}));
        QCOMPARE(rows[12].key, QStringLiteral("Ctrl+Up"));
        QCOMPARE(rows[13], ShortcutRow{});
        QCOMPARE(rows[18].key, QStringLiteral("Ctrl+M"));
        QCOMPARE(rows[20].key, QStringLiteral("Ctrl+V"));
        QCOMPARE(rows[21], ShortcutRow{});
        QCOMPARE(rows[22].key, QStringLiteral("Ctrl+Z"));
        // The crop frame's keys come last.
        QCOMPARE(rows[34], ShortcutRow{});
        QCOMPARE(rows[35].key, QStringLiteral("Enter"));
        QCOMPARE(rows[37].key, arrowKeys);
    }

    void shortcutTint()
    {
        // With true, the Alt+F4 and Ctrl+Del rows at indexes 1 and 3 are tinted, while row 0 and
        // the blank row 2 are not. With false, even row 1 is not tinted.
        QVERIFY(!shortcutRowTinted(0, true));
        QVERIFY(shortcutRowTinted(1, true));  // Alt+F4
        QVERIFY(!shortcutRowTinted(2, true)); // the blank row
        QVERIFY(shortcutRowTinted(3, true));  // Ctrl+Del
        QVERIFY(!shortcutRowTinted(1, false));
    }
};

QTEST_APPLESS_MAIN(TestHelpContent)
#include "tst_helpcontent.moc"
