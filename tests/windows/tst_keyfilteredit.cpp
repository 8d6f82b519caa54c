// SPDX-License-Identifier: MIT
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/sounds.h"
#include "windows/keyfilteredit.h"

// Tests the key filter that KeyFilterEdit installs on a QLineEdit: which keys it lets through,
// refuses with a beep or rewrites, and how it handles Enter and focus entry.
class TestKeyFilterEdit : public QObject
{
    Q_OBJECT

private:
    RecordingSounds m_sounds;

    // Each refused key plays the sound recorded as "system 0", so this count is the number of
    // refusals.
    int beeps() const { return int(m_sounds.played.count(QStringLiteral("system 0"))); }

private slots:
    void init()
    {
        // Cleared before each case, so beeps() counts only that case's sounds.
        m_sounds.played.clear();
        setSoundService(&m_sounds);
    }
    void cleanup() { setSoundService(nullptr); }

    // typedCode maps a key event to the character code the filter works with, or 0 when the key
    // types nothing. Ctrl with a letter gives the letter's control code, so Ctrl+C is 3 and Ctrl+Z
    // is 26.
    void typedCode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << int(u'5');
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << int(u'a');
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << 3;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << 22;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << "\x18" << 24;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "\x1a" << 26;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
        // Ctrl+Return carries "\r" as text but gives 0, so it is left free for shortcuts.
        QTest::newRow("Ctrl+Enter is a shortcut")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << "\r" << 0;
        QTest::newRow("left arrow types nothing") << int(Qt::Key_Left) << 0 << "" << 0;
        // Delete, Tab and Esc each carry a control character as text, yet give 0 and are not
        // treated as typing.
        QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << 0;
        QTest::newRow("Tab types nothing") << int(Qt::Key_Tab) << 0 << "\t" << 0;
        QTest::newRow("Esc types nothing") << int(Qt::Key_Escape) << 0 << "\x1b" << 0;
        QTest::newRow("Alt+letter types nothing")
            << int(Qt::Key_F) << int(Qt::AltModifier) << "f" << 0;
    }

    void typedCode()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, code);
        // The event is built with an explicit text, so the result depends on the key, the
        // modifiers and the text together.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(int(KeyFilterEdit::typedCode(event)), code);
    }

    void wholeNumberFieldBeepsAndSwallows()
    {
        QLineEdit edit;
        // numberFilter(0) allows no decimals: "a" is refused, and so are "." and ",". That makes
        // one beep, then three.
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(0));
        QTest::keyClicks(&edit, QStringLiteral("12a"));
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QCOMPARE(beeps(), 1);
        QTest::keyClick(&edit, Qt::Key_Period);
        QTest::keyClick(&edit, Qt::Key_Comma);
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QCOMPARE(beeps(), 3);
    }

    void clipboardKeysAreRefusedInNumberFields()
    {
        QLineEdit edit;
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(0));
        edit.setText(QStringLiteral("45"));
        edit.selectAll();
        // Cut is refused in a number field: the text stays and one beep is played.
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("45"));
        QCOMPARE(beeps(), 1);
    }

    void clipboardKeysPassInTextFields()
    {
        QLineEdit edit;
        KeyFilterEdit::install(&edit, KeyFilterEdit::textFilter());
        edit.setText(QStringLiteral("45"));
        edit.selectAll();
        // The text filter lets Ctrl+X through, so the field empties without a beep.
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString());
        QCOMPARE(beeps(), 0);
        QTest::keyClick(&edit, Qt::Key_Minus);
        QCOMPARE(beeps(), 1); // not as the first character
    }

    void editingKeysPassUntouched()
    {
        QLineEdit edit;
        // Arrows, Delete and Backspace pass untouched. From cursor 3, two Lefts reach 1, Delete
        // removes "2" to give "13", and Backspace removes "1" to give "3".
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(0));
        edit.setText(QStringLiteral("123"));
        edit.setCursorPosition(3);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("13"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("3"));
        QCOMPARE(beeps(), 0);
    }

    void commaEntersThePointOnce()
    {
        QLineEdit edit;
        // numberFilter(2) allows two decimals, and "," is entered as ".". A second separator is
        // refused whichever key types it, which accounts for two beeps.
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(2));
        QTest::keyClicks(&edit, QStringLiteral("2,"));
        QCOMPARE(edit.text(), QStringLiteral("2."));
        QTest::keyClicks(&edit, QStringLiteral(".,"));
        QCOMPARE(edit.text(), QStringLiteral("2."));
        QCOMPARE(beeps(), 2);
        // The third digit after the point is refused, leaving "2.50" and a third beep.
        QTest::keyClicks(&edit, QStringLiteral("505"));
        QCOMPARE(edit.text(), QStringLiteral("2.50"));
        QCOMPARE(beeps(), 3);
        edit.setCursorPosition(0);
        // Digits before the point are still accepted when the decimals are full.
        QTest::keyClick(&edit, Qt::Key_1);
        QCOMPARE(edit.text(), QStringLiteral("12.50"));
    }

    void replacedCharacterRespectsTheLimit()
    {
        QLineEdit edit;
        edit.setMaxLength(2);
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(2));
        // The comma would become "." as a third character, past the maximum length of 2, so it is
        // not inserted.
        QTest::keyClicks(&edit, QStringLiteral("12,"));
        QCOMPARE(edit.text(), QStringLiteral("12"));
    }

    void typingLimitBeepsForKeysOnly()
    {
        QLineEdit edit;
        KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(0));
        // The limit applies to keys: "4" and "5" are refused, making two beeps.
        setTypingLimit(&edit, 3);
        QTest::keyClicks(&edit, QStringLiteral("12345"));
        QCOMPARE(edit.text(), QStringLiteral("123"));
        QCOMPARE(beeps(), 2);
        // The program's own longer text stands whole, silently, and can be shortened.
        edit.setText(QStringLiteral("123456"));
        QCOMPARE(edit.text(), QStringLiteral("123456"));
        QCOMPARE(beeps(), 2);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("12345"));
    }

    void entryByTabCanLeaveTheTextUnselected()
    {
        QWidget form;
        auto *before = new QLineEdit(&form);
        auto *edit = new QLineEdit(&form);
        edit->setText(QStringLiteral("640"));
        // With selection on entry turned off, tabbing in leaves the cursor at the end, position 3,
        // instead of selecting "640".
        KeyFilterEdit::install(edit)->setSelectOnEntry(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // Focus moves through the event loop, so both checks are retried until they hold.
        QTRY_VERIFY(edit->hasFocus());
        QTRY_VERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 3);
    }

    void enterGoesToTheHandlerOnly()
    {
        QLineEdit edit;
        auto *filter = KeyFilterEdit::install(&edit, KeyFilterEdit::numberFilter(0));
        int entered = 0;
        // The filter consumes Return: the handler runs once, returnPressed is never emitted, and
        // no beep is played.
        filter->setEnterHandler([&entered] { ++entered; });
        bool returned = false;
        connect(&edit, &QLineEdit::returnPressed, this, [&returned] { returned = true; });
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(entered, 1);
        QVERIFY(!returned);
        QCOMPARE(beeps(), 0);
    }
};

QTEST_MAIN(TestKeyFilterEdit)
#include "tst_keyfilteredit.moc"
