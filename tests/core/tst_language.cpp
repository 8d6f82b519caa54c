// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/language.h"

// Each private slot is a Qt test; a slot ending in _data supplies named rows that the slot of the
// same name reads with QFETCH, once per row.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Columns are the input, the expected upperFirst result and the expected lowerFirst result;
    // only the first character may change case.
    void caseOfFirstLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("latin") << "graphing calculator" << "Graphing calculator"
                               << "graphing calculator";
        QTest::newRow("latin capital") << "Graphing calculator" << "Graphing calculator"
                                       << "graphing calculator";
        QTest::newRow("cyrillic") << "графический" << "Графический" << "графический";
        QTest::newRow("cyrillic capital") << "Краткое" << "Краткое" << "краткое";
        // ё lies outside the contiguous а–я range in Unicode, so its two cases get rows of their
        // own.
        QTest::newRow("small yo") << "ёлка" << "Ёлка" << "ёлка";
        QTest::newRow("capital yo") << "Ёлка" << "Ёлка" << "ёлка";
        QTest::newRow("digit") << "1 file" << "1 file" << "1 file";
        QTest::newRow("space") << " file" << " file" << " file";
        // Only the first character is touched: upperFirst("aBC") is "ABC" and lowerFirst keeps
        // "BC" capital.
        QTest::newRow("later letters stay") << "aBC" << "ABC" << "aBC";
        // The row expects é to stay as it is in both directions, unlike the Latin and Cyrillic
        // rows above.
        QTest::newRow("other alphabet stays") << "éclair" << "éclair" << "éclair";
        // Empty text must come back empty without touching a first character that isn't there.
        QTest::newRow("empty") << "" << "" << "";
    }
    void caseOfFirstLetter()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(upperFirst(text), upper);
        QCOMPARE(lowerFirst(text), lower);
    }

    // clickHint puts a space in front and " |" at the end, so an empty hint gives "  |".
    // hintTooltip drops a trailing "|" and keeps the blank before it. hintStatus is empty for such
    // text, while text without "|" goes unchanged to both.
    void hints()
    {
        QCOMPARE(clickHint(QString()), QStringLiteral("  |"));
        QCOMPARE(clickHint(QStringLiteral(" click here to open source graphics file")),
                 QStringLiteral("  click here to open source graphics file |"));
        QCOMPARE(hintTooltip(QStringLiteral(" click here to close |")),
                 QStringLiteral(" click here to close "));
        QCOMPARE(hintStatus(QStringLiteral(" click here to close |")), QString());
        QCOMPARE(hintTooltip(QStringLiteral("create new list")), QStringLiteral("create new list"));
        QCOMPARE(hintStatus(QStringLiteral("create new list")), QStringLiteral("create new list"));
    }

    void lookupFollowsLanguage()
    {
        // An entry holds the English text at index 0 and the Russian at index 1; a toggle holds
        // off and on in English, then off and on in Russian, and the bool picks on.
        constexpr CatalogueText entry = {"Close", "Закрыть"};
        constexpr CatalogueToggleText toggle = {"“NO”", "“НЕТ”", "“YES”", "“ДА”"};
        g_currentLanguage = 0;
        QCOMPARE(uiText(entry), QStringLiteral("Close"));
        QCOMPARE(uiText(toggle, true), QStringLiteral("“YES”"));
        g_currentLanguage = 1;
        QCOMPARE(uiText(entry), QStringLiteral("Закрыть"));
        QCOMPARE(uiText(toggle, false), QStringLiteral("“НЕТ”"));
        // The explicit 0 overrides g_currentLanguage, which is still 1 here.
        QCOMPARE(uiText(entry, 0), QStringLiteral("Close"));
        // The global is put back so later tests start in English.
        g_currentLanguage = 0;
    }

    // dialogLanguage is 1 only when both g_currentLanguage and g_systemScript are 1: the pairs
    // (1,1), (1,0) and (0,1) give 1, 0 and 0.
    void picksDialogLanguage()
    {
        g_currentLanguage = 1;
        g_systemScript = 1;
        QCOMPARE(int(dialogLanguage()), 1);
        g_systemScript = 0;
        QCOMPARE(int(dialogLanguage()), 0);
        g_currentLanguage = 0;
        g_systemScript = 1;
        QCOMPARE(int(dialogLanguage()), 0);
    }

    // A locale counts as script 1 either by its language code, including Serbian marked @latin, or
    // by a Cyrillic 8-bit codepage suffix even with an English or German language; UTF-8 English,
    // German and "C" give 0.
    void systemScript_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("script");
        QTest::newRow("russian") << "ru_RU.UTF-8" << 1;
        QTest::newRow("ukrainian") << "uk_UA.UTF-8" << 1;
        QTest::newRow("belarusian") << "be_BY" << 1;
        QTest::newRow("bulgarian") << "bg_BG.UTF-8" << 1;
        QTest::newRow("serbian latin modifier") << "sr_RS.UTF-8@latin" << 1;
        QTest::newRow("macedonian") << "mk_MK" << 1;
        QTest::newRow("english koi8-r") << "en_US.KOI8-R" << 1;
        QTest::newRow("english cp1251") << "en_GB.CP1251" << 1;
        QTest::newRow("iso-8859-5") << "de_DE.ISO-8859-5" << 1;
        QTest::newRow("english utf-8") << "en_US.UTF-8" << 0;
        QTest::newRow("german") << "de_DE.UTF-8" << 0;
        QTest::newRow("C") << "C" << 0;
    }
    void systemScript()
    {
        QFETCH(QString, locale);
        QFETCH(int, script);
        QCOMPARE(int(systemScriptFor(locale)), script);
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Even the "C" locale groups thousands here: 22821 with 0 decimals becomes "22,821".
        QTest::newRow("C groups too") << "C" << 22821.0 << 0 << "22,821";
        QTest::newRow("english") << "en_US" << 1234567.0 << 0 << "1,234,567";
        QTest::newRow("english 2 decimals") << "en_US" << 2.54 << 2 << "2.54";
        // The given locale chooses both separators: 1234.5 with 2 decimals becomes "1.234,50" in
        // de_DE.
        QTest::newRow("german") << "de_DE" << 1234.5 << 2 << "1.234,50";
        QTest::newRow("small") << "en_US" << 50.0 << 0 << "50";
    }
    void numberFormats()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value, decimals, QLocale(locale)), text);
    }

    void lineBreaksForWidgets()
    {
        // Every CR LF pair and every lone CR becomes one LF: "a\r\rb\r\nc" gives "a\n\nb\nc", so a
        // CR followed by LF is counted once.
        QCOMPARE(displayText(QStringLiteral("a\r\rb\r\nc")), QStringLiteral("a\n\nb\nc"));
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestLanguage)
#include "tst_language.moc"
