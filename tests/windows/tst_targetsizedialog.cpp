// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "core/settings.h"
#include "look/hoverbutton.h"
#include "model/picturelist.h"
#include "platform/sounds.h"
#include "windows/targetsizedialog.h"

// The viewer's size dialog from the keyboard alone.
class TestTargetSizeDialog : public QObject
{
    Q_OBJECT

private slots:
    // Sounds go to m_sounds so each row can check what was played.
    void initTestCase() { setSoundService(&m_sounds); }
    void cleanupTestCase() { setSoundService(nullptr); }
    // Runs before each row: clears the recorded sounds and sets the horizontal direction the
    // dialog reads.
    void init()
    {
        m_sounds.played.clear();
        g_settings.direction = MergeDirection::Horizontal;
    }

    // A result of -1 means the dialog stays open. Typing 120, the size already in force, closes
    // the dialog as Rejected with nothing changed. A 0 or an empty field beeps with "system 0" and
    // keeps 120.
    void enterInTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("targetSize");
        QTest::addColumn<QString>("sound");
        QTest::newRow("Return applies")
            << "100" << int(Qt::Key_Return) << int(QDialog::Accepted) << 100 << "";
        QTest::newRow("keypad Enter applies")
            << "75" << int(Qt::Key_Enter) << int(QDialog::Accepted) << 75 << "";
        QTest::newRow("the size in force closes")
            << "120" << int(Qt::Key_Return) << int(QDialog::Rejected) << 120 << "";
        QTest::newRow("0 beeps and stays") << "0" << int(Qt::Key_Return) << -1 << 120 << "system 0";
        QTest::newRow("empty beeps and stays")
            << "" << int(Qt::Key_Return) << -1 << 120 << "system 0";
    }
    void enterInTheField()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, targetSize);
        QFETCH(QString, sound);
        // Every row starts from 120, the size that the "in force" row types again.
        g_targetSize = 120;
        TargetSizeDialog dialog(OwnerRect{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *field = dialog.sizeField();
        // Focus starts in the size field.
        QCOMPARE(QApplication::focusWidget(), field);
        // The field opens selected: typing replaces the size.
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        // Qt::Key_Enter is sent with the keypad modifier, the way a real keypad Enter arrives.
        const Qt::KeyboardModifiers keypad =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(field, Qt::Key(key), keypad);
        if (result < 0) {
            QVERIFY(dialog.isVisible());
        } else {
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), result);
        }
        QCOMPARE(g_targetSize, targetSize);
        // Sounds are joined by commas, so an empty expected string means that none played.
        QCOMPARE(m_sounds.played.join(QLatin1Char(',')), sound);
    }

    // Tab order runs field, OK, Close; Backtab goes back, and Return on the focused OK accepts the
    // typed 100.
    void tabReachesOk()
    {
        g_targetSize = 120;
        TargetSizeDialog dialog(OwnerRect{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(dialog.sizeField(), QStringLiteral("100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.m_okButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.m_closeButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.m_okButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(g_targetSize, 100);
    }

private:
    RecordingSounds m_sounds;
};

// QTEST_MAIN supplies main; the moc include covers the Q_OBJECT class in this file.
QTEST_MAIN(TestTargetSizeDialog)
#include "tst_targetsizedialog.moc"
