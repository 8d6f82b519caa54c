// SPDX-License-Identifier: MIT
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/language.h"
#include "core/settings.h"
#include "platform/sounds.h"
#include "windows/calculatorwindow.h"

class TestCalculator : public QObject
{
    Q_OBJECT

private:
    RecordingSounds m_sounds;

    // Types into a field as the user does, after clearing it.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

private slots:
    void initTestCase() { SetSoundService(&m_sounds); }
    void cleanupTestCase() { SetSoundService(nullptr); }

    void init()
    {
        Settings = TSettings();
        CurrentLanguage = 0;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void converts_data()
    {
        QTest::addColumn<bool>("pixelToCm");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<QString>("result");
        QTest::newRow("300 px at 300 dpi") << true << "300"
                                           << "300"
                                           << "2.54";
        QTest::newRow("1 px rounds to 0.01") << true << "1"
                                             << "300"
                                             << "0.01";
        QTest::newRow("grouped result") << true << "1000000"
                                        << "1"
                                        << "2,540,000.00";
        QTest::newRow("1 cm at 96 dpi") << false << "1"
                                        << "96"
                                        << "38";
        QTest::newRow("1.27 cm at 1 dpi lands below the half") << false << "1.27"
                                                               << "1"
                                                               << "0";
        QTest::newRow("empty resolution counts as 1") << false << "2.54"
                                                      << ""
                                                      << "1";
    }

    void converts()
    {
        QFETCH(bool, pixelToCm);
        QFETCH(QString, size);
        QFETCH(QString, dpi);
        QFETCH(QString, result);
        CalculatorWindow calc({});
        calc.FormActivate();
        if (!pixelToCm)
            QTest::mouseClick(calc.btnCmPixel, Qt::LeftButton);
        QCOMPARE(calc.mode(), pixelToCm ? 1 : 0);
        retype(calc.edDpi, dpi);
        retype(calc.edSize, size);
        QCOMPARE(calc.edResult->text(), result);
        calc.reject();
    }

    void zeroResolutionLeavesTheResult()
    {
        CalculatorWindow calc({});
        calc.FormActivate();
        retype(calc.edSize, QStringLiteral("300"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2.54"));
        calc.edDpi->setText(QStringLiteral("0"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2.54"));
        retype(calc.edSize, QStringLiteral("600"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2.54"));
        calc.reject();
    }

    void modeSwitchExchangesWithoutConverting()
    {
        CalculatorWindow calc({});
        calc.FormActivate();
        retype(calc.edSize, QStringLiteral("300"));
        QTest::mouseClick(calc.btnCmPixel, Qt::LeftButton);
        QCOMPARE(calc.mode(), 0);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2.54"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("300"));
        QCOMPARE(calc.edSize->selectedText(), QStringLiteral("2.54"));
        // Clicking the pressed mode again changes nothing.
        QTest::mouseClick(calc.btnCmPixel, Qt::LeftButton);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2.54"));
        // Centimetres take two decimals now.
        calc.edSize->setFocus();
        calc.edSize->end(false);
        QTest::keyClick(calc.edSize, Qt::Key_5);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2.54"));
        QTest::mouseClick(calc.btnPixelCm, Qt::LeftButton);
        QCOMPARE(calc.edSize->text(), QStringLiteral("300"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2.54"));
        QTest::keyClick(calc.edSize, Qt::Key_Period);
        QVERIFY(m_sounds.played.contains(QStringLiteral("system 0")));
        calc.reject();
    }

    void modeSwitchKeepsResultsLongerThanTheTypingLimit()
    {
        CalculatorWindow calc({});
        calc.FormActivate();
        retype(calc.edDpi, QStringLiteral("1"));
        retype(calc.edSize, QStringLiteral("1000"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2,540.00"));
        QTest::mouseClick(calc.btnCmPixel, Qt::LeftButton);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2,540.00"));
        // The limit still holds for typing; shortening the long text is allowed.
        calc.edSize->setFocus();
        calc.edSize->end(false);
        QTest::keyClick(calc.edSize, Qt::Key_Backspace);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2,540.0"));
        calc.edSize->selectAll();
        QTest::keyClicks(calc.edSize, QStringLiteral("123456789"));
        QCOMPARE(calc.edSize->text(), QStringLiteral("1234567"));
        calc.reject();
    }

    void typingAtOnceReplacesTheZeroAndLongResultsShowTheirStart()
    {
        CalculatorWindow calc({});
        calc.show();
        calc.FormActivate();
        QTest::keyClicks(calc.edSize, QStringLiteral("9999999"));
        QCOMPARE(calc.edSize->text(), QStringLiteral("9999999"));
        retype(calc.edDpi, QStringLiteral("1"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("25,399,997.46"));
        QCOMPARE(calc.edResult->cursorPosition(), 0);
        calc.reject();
    }

    void editsBeforeActivationDoNotConvert()
    {
        CalculatorWindow calc({});
        calc.edSize->setText(QStringLiteral("300"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("0"));
        calc.reject();
    }

    void enterMovesTheFocus()
    {
        CalculatorWindow calc({});
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.FormActivate();
        calc.edSize->setFocus();
        QTRY_VERIFY(calc.edSize->hasFocus());
        QTest::keyClick(calc.edSize, Qt::Key_Return);
        QVERIFY(!calc.edSize->hasFocus());
        QVERIFY(calc.isVisible());
        calc.reject();
    }

    void storesTheResolutionAtClose_data()
    {
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<int>("stored");
        QTest::newRow("typed value") << "96" << 96;
        QTest::newRow("empty stores 1") << "" << 1;
        QTest::newRow("0 as typed") << "0" << 0;
        QTest::newRow("above the INI range as typed") << "99999" << 99999;
    }

    void storesTheResolutionAtClose()
    {
        QFETCH(QString, dpi);
        QFETCH(int, stored);
        CalculatorWindow calc({});
        QCOMPARE(calc.edDpi->text(), QStringLiteral("300"));
        calc.FormActivate();
        calc.edDpi->setText(dpi);
        calc.reject();
        QCOMPARE(Settings.DPI, stored);
    }

    // The key filter enters "." while German shows ","; both read back, and the value a
    // mode switch carries converts again.
    void germanNumberFormatRoundTrips()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CalculatorWindow calc({});
        calc.FormActivate();
        retype(calc.edSize, QStringLiteral("1000000"));
        retype(calc.edDpi, QStringLiteral("1"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2.540.000,00"));
        retype(calc.edSize, QStringLiteral("300"));
        retype(calc.edDpi, QStringLiteral("300"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("2,54"));
        QTest::mouseClick(calc.btnCmPixel, Qt::LeftButton);
        QCOMPARE(calc.edSize->text(), QStringLiteral("2,54"));
        retype(calc.edDpi, QStringLiteral("600"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("600"));
        retype(calc.edSize, QStringLiteral("2.54"));
        QCOMPARE(calc.edResult->text(), QStringLiteral("600"));
        calc.reject();
    }
};

QTEST_MAIN(TestCalculator)
#include "tst_calculatorwindow.moc"
