// SPDX-License-Identifier: MIT
#include <QTest>

#include "tools/numericentry.h"

namespace {

// Types keys into a field as the key filter lets them through; counts the beeps.
struct Field
{
    // Text of the simulated field, built up key by key.
    QString text;
    // Position where the next accepted key is inserted, and left of which Backspace deletes.
    int caret = 0;
    // Number of keys the filter refused.
    int beeps = 0;

    // Feeds keys one at a time through numberKeyFilter, or through textKeyFilter when textFilter
    // is set, in which case decimals is unused. A filter may rewrite the key it is given, as when
    // a comma comes back as a point, so the key that passed is the one inserted.
    void type(const QString &keys, int decimals, bool textFilter = false)
    {
        for (QChar key : keys) {
            const bool passed = textFilter ? textKeyFilter(text, caret, key)
                                           : numberKeyFilter(text, caret, key, decimals);
            if (!passed) {
                // A refused key must come back as a null character, so a caller that inserts the
                // key anyway adds nothing.
                QVERIFY(key.isNull());
                ++beeps;
                continue;
            }
            // Backspace passes the filter, and the field then does the deletion itself; at caret 0
            // it does nothing.
            if (key == QChar(keycode::Backspace)) {
                if (caret > 0)
                    text.remove(--caret, 1);
                continue;
            }
            text.insert(caret++, key);
        }
    }
};

} // namespace

class TestNumericEntry : public QObject
{
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        // With 0 decimals only digits pass, so a point or a comma beeps and the digits around it
        // join, as in 1.5 becoming 15.
        QTest::newRow("whole: letter beeps") << "" << 0 << 0 << "12a" << "12" << 1;
        QTest::newRow("whole: point refused") << "" << 0 << 0 << "1.5" << "15" << 1;
        QTest::newRow("whole: comma refused") << "" << 0 << 0 << "1,5" << "15" << 1;
        // QChar(22) is Ctrl+V and QChar(8) is Backspace; the number filter refuses the first but
        // passes the second.
        QTest::newRow("whole: ctrl+v beeps") << "" << 0 << 0 << QString(QChar(22)) << "" << 1;
        QTest::newRow("whole: backspace") << "12" << 2 << 0 << QString(QChar(8)) << "1" << 0;
        // With decimals allowed a comma is turned into a point, and any second separator beeps, so
        // 2.,. ends as 2. with two beeps.
        QTest::newRow("decimal: comma becomes point") << "" << 0 << 2 << "2," << "2." << 0;
        QTest::newRow("decimal: second separator refused")
            << "" << 0 << 2 << "2.,." << "2." << 2;
        QTest::newRow("decimal: third decimal refused") << "" << 0 << 2 << "2.545" << "2.54" << 1;
        // A separator is refused wherever it would come first, both in an empty field and at caret
        // 0 before 25.
        QTest::newRow("decimal: separator at start refused") << "" << 0 << 2 << ".5" << "5" << 1;
        QTest::newRow("decimal: separator at caret 0 of a text")
            << "25" << 0 << 2 << "." << "25" << 1;
        // Digits left of the point still pass when the decimals are full; only a digit right of
        // the point beyond the second decimal beeps.
        QTest::newRow("decimal: digit left of the point")
            << "2.54" << 0 << 2 << "1" << "12.54" << 0;
        QTest::newRow("decimal: digit in the full decimals")
            << "2.54" << 3 << 2 << "1" << "2.54" << 1;
        // A minus sign is refused, so a negative number cannot be typed.
        QTest::newRow("decimal: letters and minus refused")
            << "" << 0 << 2 << "-x1" << "1" << 2;
        QTest::newRow("decimal: ctrl+c refused") << "1" << 1 << 2 << QString(QChar(3)) << "1" << 1;
    }
    void typing()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(int, decimals);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        // Aggregate initialisation sets text and caret, and beeps starts at 0.
        Field field{start, caret};
        field.type(keys, decimals);
        QCOMPARE(field.text, result);
        QCOMPARE(field.beeps, beeps);
    }

    // The filter is given the caret and the text but no selection length, so it judges a key that
    // would replace the selected decimals as a third decimal and refuses it.
    void selectionStartIsTheCaret()
    {
        // "2.54" with both decimals selected: the selection starts right of the point.
        QChar key = u'7';
        QVERIFY(!numberKeyFilter(QStringLiteral("2.54"), 2, key, 2));
        QVERIFY(key.isNull());
    }

    void textFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        // Space and hyphen are refused only as the first character; after a digit they pass with
        // colon, and letters pass anywhere, whereas $, Cyrillic letters and the point are always
        // refused.
        QTest::newRow("space first refused") << "" << 0 << " 1" << "1" << 1;
        QTest::newRow("hyphen first refused") << "" << 0 << "-1" << "1" << 1;
        QTest::newRow("separators after a digit") << "" << 0 << "1- :2" << "1- :2" << 0;
        QTest::newRow("letters anywhere") << "" << 0 << "x10" << "x10" << 0;
        QTest::newRow("dollar refused") << "" << 0 << "$10" << "10" << 1;
        QTest::newRow("cyrillic refused") << "1" << 1 << "ж" << "1" << 1;
        QTest::newRow("point refused") << "1" << 1 << "." << "1" << 1;
    }
    void textFilter()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        Field field{start, caret};
        field.type(keys, 0, true);
        QCOMPARE(field.text, result);
        QCOMPARE(field.beeps, beeps);
    }

    // The text filter lets Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Enter and Backspace through unchanged,
    // unlike the number filter.
    void textFilterLetsClipboardKeysThrough()
    {
        for (char16_t code : {keycode::CtrlC, keycode::CtrlV, keycode::CtrlX, keycode::CtrlZ,
                              keycode::Enter, keycode::Backspace}) {
            QChar key(code);
            QVERIFY(textKeyFilter(QString(), 0, key));
            QCOMPARE(key, QChar(code));
        }
    }

    // The button is enabled only when the text reads as a positive size different from the target;
    // x10 is read as 16, leading spaces are skipped, and empty, partly numeric, zero or negative
    // text disables it.
    void targetSizeOk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("unchanged") << "120" << 120 << false;
        QTest::newRow("other value") << "121" << 120 << true;
        QTest::newRow("empty") << "" << 120 << false;
        QTest::newRow("12a") << "12a" << 120 << false;
        QTest::newRow("x10 reads 16") << "x10" << 120 << true;
        QTest::newRow("x10 equals 16") << "x10" << 16 << false;
        QTest::newRow("zero") << "0" << 120 << false;
        QTest::newRow("negative pasted") << "-5" << 120 << false;
        QTest::newRow("leading spaces") << "  99" << 120 << true;
        QTest::newRow("largest typed") << "99999" << 120 << true;
    }
    void targetSizeOk()
    {
        QFETCH(QString, text);
        QFETCH(int, target);
        QFETCH(bool, enabled);
        QCOMPARE(targetSizeOkEnabled(text, target), enabled);
    }
};

QTEST_APPLESS_MAIN(TestNumericEntry)
#include "tst_numericentry.moc"
