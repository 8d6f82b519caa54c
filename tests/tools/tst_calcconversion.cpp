// SPDX-License-Identifier: MIT
#include <QTest>

#include "tools/calcconversion.h"

// Checks convertLength, which turns a typed length and resolution into a locale-formatted pixel or
// centimetre text, and dpiToStore, which turns the resolution text into the stored number.
class TestCalcConversion : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the locale name, the CalcMode as an int, the length and resolution as typed,
    // and the expected text; centimetre results carry two decimals and pixel results none.
    void convert_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<QString>("result");
        const int toCm = int(CalcMode::PixelToCm);
        const int toPx = int(CalcMode::CmToPixel);
        // 300 px at 300 dpi is one inch, so 2.54 cm.
        QTest::newRow("300 px at 300 dpi") << "en_US" << toCm << "300" << "300" << "2.54";
        // 1 / 300 * 2.54 = 0.00847 cm, shown as 0.01.
        QTest::newRow("1 px at 300 dpi") << "en_US" << toCm << "1" << "300" << "0.01";
        // 1000000 px at 1 dpi is 2540000 cm, grouped with commas in en_US.
        QTest::newRow("grouped result") << "en_US" << toCm << "1000000" << "1" << "2,540,000.00";
        // 9999999 * 2.54 = 25399997.46, so lengths longer than the field normally takes still
        // convert exactly.
        QTest::newRow("beyond the typing limit")
            << "en_US" << toCm << "9999999" << "1" << "25,399,997.46";
        QTest::newRow("2.54 cm at 300 dpi") << "en_US" << toPx << "2.54" << "300" << "300";
        // 96 / 2.54 = 37.8 px, shown as 38.
        QTest::newRow("1 cm at 96 dpi") << "en_US" << toPx << "1" << "96" << "38";
        // These three rows pin down what happens at nominal halves: 0.5 px gives 0, 1.5 px gives 1
        // and 2.5 px gives 2.
        QTest::newRow("1.27 cm at 1 dpi lands below the half") << "en_US" << toPx << "1.27" << "1"
                                                               << "0";
        QTest::newRow("3.81 cm at 1 dpi") << "en_US" << toPx << "3.81" << "1" << "1";
        QTest::newRow("6.35 cm at 1 dpi") << "en_US" << toPx << "6.35" << "1" << "2";
        // An empty resolution is read as 1 dpi, so 100 px gives 100 * 2.54 = 254.00 cm; an empty
        // length is read as 0.
        QTest::newRow("empty resolution counts as 1") << "en_US" << toCm << "100" << "" << "254.00";
        QTest::newRow("empty length") << "en_US" << toCm << "" << "300" << "0.00";
        // The length field also accepts text in the form the result is shown in, group separators
        // included.
        QTest::newRow("grouped length reads back") << "en_US" << toPx << "2,540,000.00" << "1"
                                                   << "1000000";
        QTest::newRow("german result") << "de_DE" << toCm << "300" << "300" << "2,54";
        QTest::newRow("german grouped") << "de_DE" << toCm << "1000000" << "1" << "2.540.000,00";
        // Under de_DE both a typed point and the shown comma are taken as the decimal separator
        // for 2.54, yet in the grouped row the dots are read as group separators.
        QTest::newRow("german typed point") << "de_DE" << toPx << "2.54" << "300" << "300";
        QTest::newRow("german shown comma reads back") << "de_DE" << toPx << "2,54" << "300"
                                                       << "300";
        QTest::newRow("german grouped reads back") << "de_DE" << toPx << "2.540.000,00" << "1"
                                                   << "1000000";
    }
    void convert()
    {
        QFETCH(QString, locale);
        QFETCH(int, mode);
        QFETCH(QString, size);
        QFETCH(QString, dpi);
        QFETCH(QString, result);
        // Every row must produce a value; only a zero resolution may give none.
        const auto text = convertLength(CalcMode(mode), size, dpi, QLocale(locale));
        QVERIFY(text.has_value());
        QCOMPARE(*text, result);
    }

    // A resolution of 0 yields an empty optional rather than a text.
    void zeroResolutionLeavesTheResult()
    {
        QVERIFY(!convertLength(CalcMode::PixelToCm, QStringLiteral("300"), QStringLiteral("0"),
                               QLocale::c())
                     .has_value());
    }

    // An empty or non-numeric text is stored as 1, a typed 0 stays 0 and digits are stored as
    // typed.
    void dpiStored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dpi");
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("as typed") << "99999" << 99999;
        QTest::newRow("not a number") << "9a" << 1;
    }
    void dpiStored()
    {
        QFETCH(QString, text);
        QFETCH(int, dpi);
        QCOMPARE(dpiToStore(text), dpi);
    }
};

QTEST_APPLESS_MAIN(TestCalcConversion)
#include "tst_calcconversion.moc"
