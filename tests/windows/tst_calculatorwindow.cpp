// SPDX-License-Identifier: MIT
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/language.h"
#include "core/settings.h"
#include "platform/sounds.h"
#include "windows/calculatorwindow.h"

// Drives CalculatorWindow through its line edits as a user would. It checks the converted result,
// the mode switch, the typing limit, number formatting in two locales and the resolution written
// back at close.
class TestCalculator : public QObject
{
    Q_OBJECT

private:
    // Collects the names of the sounds that were played. A refused key is recorded as "system 0".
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
    // Installed for the whole run and removed at its end, so no sound goes through the member
    // after the test object is gone.
    void initTestCase() { setSoundService(&m_sounds); }
    void cleanupTestCase() { setSoundService(nullptr); }

    void init()
    {
        // Fresh settings give a resolution of 300 and English. The US locale makes results use ","
        // for grouping and "." for decimals, as the expected strings do.
        g_settings = Settings();
        g_currentLanguage = 0;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The starting mode converts cm = px / dpi × 2.54; the other mode converts px = cm / 2.54 ×
    // dpi. Centimetres show two decimals and pixels are whole.
    void converts_data()
    {
        QTest::addColumn<bool>("pixelToCm");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<QString>("result");
        QTest::newRow("300 px at 300 dpi") << true << "300"
                                           << "300"
                                           << "2.54";
        // 1 / 300 × 2.54 = 0.00847, which shows as 0.01 with two decimals.
        QTest::newRow("1 px rounds to 0.01") << true << "1"
                                             << "300"
                                             << "0.01";
        // 1000000 × 2.54 = 2540000, shown with grouping and two decimals.
        QTest::newRow("grouped result") << true << "1000000"
                                        << "1"
                                        << "2,540,000.00";
        // 1 / 2.54 × 96 = 37.8, rounded to 38 whole pixels.
        QTest::newRow("1 cm at 96 dpi") << false << "1"
                                        << "96"
                                        << "38";
        // 1.27 / 2.54 × 1 is exactly half a pixel on paper. The expected 0 means the computed
        // value falls just under 0.5 before rounding.
        QTest::newRow("1.27 cm at 1 dpi lands below the half") << false << "1.27"
                                                               << "1"
                                                               << "0";
        // An empty resolution converts as 1: 2.54 / 2.54 × 1 = 1.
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
        calc.onActivated();
        // Mode 1 is pixels to centimetres, the starting mode; the click switches to mode 0.
        if (!pixelToCm)
            QTest::mouseClick(calc.m_cmToPixelButton, Qt::LeftButton);
        QCOMPARE(calc.mode(), pixelToCm ? 1 : 0);
        // The resolution is typed first, so the conversion triggered by the size uses this row's
        // dpi.
        retype(calc.m_dpiEdit, dpi);
        retype(calc.m_sizeEdit, size);
        QCOMPARE(calc.m_resultEdit->text(), result);
        calc.reject();
    }

    // A resolution of 0 stops conversion: the result keeps its last value, 2.54. Even a new size
    // of 600 leaves it unchanged instead of dividing by zero.
    void zeroResolutionLeavesTheResult()
    {
        CalculatorWindow calc({});
        calc.onActivated();
        retype(calc.m_sizeEdit, QStringLiteral("300"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2.54"));
        calc.m_dpiEdit->setText(QStringLiteral("0"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2.54"));
        retype(calc.m_sizeEdit, QStringLiteral("600"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2.54"));
        calc.reject();
    }

    // Switching mode swaps the size and result texts as they stand, without recomputing them. The
    // new size is left selected so that typing replaces it.
    void modeSwitchExchangesWithoutConverting()
    {
        CalculatorWindow calc({});
        calc.onActivated();
        retype(calc.m_sizeEdit, QStringLiteral("300"));
        QTest::mouseClick(calc.m_cmToPixelButton, Qt::LeftButton);
        QCOMPARE(calc.mode(), 0);
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2.54"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("300"));
        QCOMPARE(calc.m_sizeEdit->selectedText(), QStringLiteral("2.54"));
        // Clicking the pressed mode again changes nothing.
        QTest::mouseClick(calc.m_cmToPixelButton, Qt::LeftButton);
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2.54"));
        // Centimetres take two decimals now.
        calc.m_sizeEdit->setFocus();
        // With the cursor after "2.54", a third decimal is refused and the text does not change.
        calc.m_sizeEdit->end(false);
        QTest::keyClick(calc.m_sizeEdit, Qt::Key_5);
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2.54"));
        QTest::mouseClick(calc.m_pixelToCmButton, Qt::LeftButton);
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("300"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2.54"));
        // A decimal point is refused in pixel mode. The check only needs at least one "system 0"
        // beep from this test.
        QTest::keyClick(calc.m_sizeEdit, Qt::Key_Period);
        QVERIFY(m_sounds.played.contains(QStringLiteral("system 0")));
        calc.reject();
    }

    // 1000 px at 1 dpi gives 2,540.00, which is eight characters. That is longer than the
    // seven-character typing limit shown below, yet the swap carries it over whole.
    void modeSwitchKeepsResultsLongerThanTheTypingLimit()
    {
        CalculatorWindow calc({});
        calc.onActivated();
        retype(calc.m_dpiEdit, QStringLiteral("1"));
        retype(calc.m_sizeEdit, QStringLiteral("1000"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2,540.00"));
        QTest::mouseClick(calc.m_cmToPixelButton, Qt::LeftButton);
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2,540.00"));
        // The limit still holds for typing; shortening the long text is allowed.
        calc.m_sizeEdit->setFocus();
        calc.m_sizeEdit->end(false);
        QTest::keyClick(calc.m_sizeEdit, Qt::Key_Backspace);
        // Backspace removes the last 0; shortening past the limit is allowed.
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2,540.0"));
        calc.m_sizeEdit->selectAll();
        QTest::keyClicks(calc.m_sizeEdit, QStringLiteral("123456789"));
        // Only seven of the nine typed digits are kept, so seven characters is the typing limit.
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("1234567"));
        calc.reject();
    }

    // Activation leaves the size field's "0" selected, so the first digit replaces it without
    // clearing.
    void typingAtOnceReplacesTheZeroAndLongResultsShowTheirStart()
    {
        CalculatorWindow calc({});
        calc.show();
        calc.onActivated();
        QTest::keyClicks(calc.m_sizeEdit, QStringLiteral("9999999"));
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("9999999"));
        retype(calc.m_dpiEdit, QStringLiteral("1"));
        // 9999999 × 2.54 = 25,399,997.46. Cursor position 0 keeps the start of the long number in
        // view.
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("25,399,997.46"));
        QCOMPARE(calc.m_resultEdit->cursorPosition(), 0);
        calc.reject();
    }

    // Rows: 9999999 × 2.54 = 25,399,997.46 cm; 31000 / 3 × 2.54 ≈ 26,246.67 cm; and 9999999 / 2.54
    // × 3000 ≈ 11811022441 px, eleven digits.
    void longResultsAreNeverCut_data()
    {
        QTest::addColumn<bool>("pixelToCm");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("dpi");
        QTest::newRow("centimetres with grouping") << true << "9999999"
                                                   << "1";
        QTest::newRow("26,246.6 cm") << true << "31000"
                                     << "3";
        QTest::newRow("eleven-digit pixels") << false << "9999999"
                                             << "3000";
    }
    void longResultsAreNeverCut()
    {
        QFETCH(bool, pixelToCm);
        QFETCH(QString, size);
        QFETCH(QString, dpi);
        CalculatorWindow calc({});
        calc.show();
        calc.onActivated();
        if (!pixelToCm)
            calc.m_cmToPixelButton->click();
        retype(calc.m_sizeEdit, size);
        retype(calc.m_dpiEdit, dpi);
        const QString shown = calc.m_resultEdit->text();
        // At least eight characters, which rules out a row passing on a short or empty result.
        QVERIFY(shown.size() >= 8);
        // Measured in the field's own current font, which may have been made smaller, the text
        // must fit within 6 pixels less than the width, so no digit is clipped.
        QVERIFY2(calc.m_resultEdit->fontMetrics().horizontalAdvance(shown) <=
                     calc.m_resultEdit->width() - 6,
                 qPrintable(shown));
        calc.reject();
    }

    // Without onActivated, a size change does not convert, and the result keeps its starting "0".
    void editsBeforeActivationDoNotConvert()
    {
        CalculatorWindow calc({});
        calc.m_sizeEdit->setText(QStringLiteral("300"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("0"));
        calc.reject();
    }

    void enterMovesTheFocus()
    {
        CalculatorWindow calc({});
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.onActivated();
        calc.m_sizeEdit->setFocus();
        // Focus reaches the field through the window system, so the check is retried until it
        // arrives.
        QTRY_VERIFY(calc.m_sizeEdit->hasFocus());
        QTest::keyClick(calc.m_sizeEdit, Qt::Key_Return);
        // Return moves the focus on instead of accepting or closing the dialog.
        QVERIFY(!calc.m_sizeEdit->hasFocus());
        QVERIFY(calc.isVisible());
        calc.reject();
    }

    // An empty field is stored as 1, the value the conversion uses for it. 0 and 99999 are stored
    // exactly as typed.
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
        // The resolution starts at 300 from the defaults set in init().
        QCOMPARE(calc.m_dpiEdit->text(), QStringLiteral("300"));
        calc.onActivated();
        // setText puts the value in directly, without going through the key filter.
        calc.m_dpiEdit->setText(dpi);
        calc.reject();
        QCOMPARE(g_settings.dpi, stored);
    }

    // The key filter enters "." while German shows ","; both read back, and the value a
    // mode switch carries converts again.
    void germanNumberFormatRoundTrips()
    {
        // German groups with "." and uses "," for decimals, so 1000000 × 2.54 shows as
        // 2.540.000,00.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CalculatorWindow calc({});
        calc.onActivated();
        retype(calc.m_sizeEdit, QStringLiteral("1000000"));
        retype(calc.m_dpiEdit, QStringLiteral("1"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2.540.000,00"));
        retype(calc.m_sizeEdit, QStringLiteral("300"));
        retype(calc.m_dpiEdit, QStringLiteral("300"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("2,54"));
        QTest::mouseClick(calc.m_cmToPixelButton, Qt::LeftButton);
        // The swap carries the German text "2,54", and a new resolution converts it back: 2.54 /
        // 2.54 × 600 = 600.
        QCOMPARE(calc.m_sizeEdit->text(), QStringLiteral("2,54"));
        retype(calc.m_dpiEdit, QStringLiteral("600"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("600"));
        // The filter types "." here, and the value still reads as 2.54, giving the same 600.
        retype(calc.m_sizeEdit, QStringLiteral("2.54"));
        QCOMPARE(calc.m_resultEdit->text(), QStringLiteral("600"));
        calc.reject();
    }
};

QTEST_MAIN(TestCalculator)
#include "tst_calculatorwindow.moc"
