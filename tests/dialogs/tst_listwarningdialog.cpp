// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/listwarningdialog.h"
#include "look/hoverbutton.h"
#include "look/shadowlabel.h"
#include "look/ballswitch.h"
#include "look/textfit.h"

namespace {
// The dialog texts used by most tests. Their wording does not affect what is checked, except in
// the width test, which passes its own texts.
const QString Title = QStringLiteral("List is not empty!!!");
const QString Message = QStringLiteral("Are you sure you want to delete all items?");
} // namespace

class TestListWarningDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void messageRules_data();
    void messageRules();
    void labelTogglesLikeTheSwitch();
    void keyboardAnswers_data();
    void keyboardAnswers();
    void hints_data();
    void hints();
    void width();
    void switchHiddenWhenMessageOff();
    void entryOperation();
};

// Runs before every test. confirmDiscard 1 keeps the switch panel shown, and fixed caption and
// edge sizes keep the width arithmetic the same on every machine.
void TestListWarningDialog::init()
{
    g_settings.confirmDiscard = 1;
    g_settings.language = g_currentLanguage = 0;
    g_captionHeight = 18;
    g_edgeWidth = g_edgeHeight = 2;
}

// confirmDiscard drops to 0 only when the switch is off and Yes is pressed. Cancel, Esc and the
// close box leave it at 1 and give result false.
void TestListWarningDialog::messageRules_data()
{
    QTest::addColumn<bool>("switchOff");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("message");
    QTest::newRow("switch off, Yes: Message off") << true << "yes" << true << 0;
    QTest::newRow("switch on, Yes: Message stays on") << false << "yes" << true << 1;
    QTest::newRow("switch off, Cancel: Message untouched") << true << "cancel" << false << 1;
    QTest::newRow("switch off, Esc: Message untouched") << true << "esc" << false << 1;
    QTest::newRow("switch off, close box: Message untouched") << true << "close" << false << 1;
}

void TestListWarningDialog::messageRules()
{
    QFETCH(bool, switchOff);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(int, message);
    ListWarningDialog dialog({}, Title, Message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The switch starts on whatever confirmDiscard held before. Here it is always 1, because init
    // sets it.
    QVERIFY(dialog.m_showAgainSwitch->isChecked()); // on for every showing
    if (switchOff)
        QTest::mouseClick(dialog.m_showAgainSwitch, Qt::LeftButton);
    QCOMPARE(dialog.m_showAgainSwitch->isChecked(), !switchOff);
    if (answer == QLatin1String("yes"))
        QTest::mouseClick(dialog.m_yesButton, Qt::LeftButton);
    else if (answer == QLatin1String("cancel"))
        QTest::mouseClick(dialog.m_cancelButton, Qt::LeftButton);
    else if (answer == QLatin1String("esc"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(int(g_settings.confirmDiscard), message);
}

// Clicking the caption label toggles the switch exactly as clicking the switch does. Three clicks
// leave it off, so Yes then writes 0.
void TestListWarningDialog::labelTogglesLikeTheSwitch()
{
    ListWarningDialog dialog({}, Title, Message);
    dialog.show();
    QTest::mouseClick(dialog.m_showLabel, Qt::LeftButton);
    QVERIFY(!dialog.m_showAgainSwitch->isChecked());
    QTest::mouseClick(dialog.m_showLabel, Qt::LeftButton);
    QVERIFY(dialog.m_showAgainSwitch->isChecked());
    QTest::mouseClick(dialog.m_showLabel, Qt::LeftButton);
    QTest::mouseClick(dialog.m_yesButton, Qt::LeftButton);
    QCOMPARE(int(g_settings.confirmDiscard), 0);
}

void TestListWarningDialog::keyboardAnswers_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("message");
    // Ctrl+N over a list, then Return: the list is cleared.
    QTest::newRow("Return presses Yes, focused at the start") << "Return" << true << 1;
    QTest::newRow("Space on Yes") << "Space" << true << 1;
    QTest::newRow("Tab to Cancel, Return") << "Tab Return" << false << 1;
    QTest::newRow("Right to Cancel, Space") << "Right Space" << false << 1;
    QTest::newRow("Shift+Tab to the switch, Space turns it off, Tab, Return")
        << "Backtab Space Tab Return" << true << 0;
    QTest::newRow("switch turned off, then Cancel: Message untouched")
        << "Backtab Space Tab Tab Return" << false << 1;
}

// Each key in the row's space-separated list goes to whichever widget holds focus at that moment.
// Focus starts on Yes, so a bare Return answers Yes.
void TestListWarningDialog::keyboardAnswers()
{
    QFETCH(QString, keys);
    QFETCH(bool, result);
    QFETCH(int, message);
    ListWarningDialog dialog({}, Title, Message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.m_yesButton);
    const QHash<QString, Qt::Key> named = {{QStringLiteral("Return"), Qt::Key_Return},
                                           {QStringLiteral("Space"), Qt::Key_Space},
                                           {QStringLiteral("Tab"), Qt::Key_Tab},
                                           {QStringLiteral("Backtab"), Qt::Key_Backtab},
                                           {QStringLiteral("Right"), Qt::Key_Right}};
    // A grab of the caption before any key press, used later to show that the focus mark changed
    // its look.
    const QImage withoutFocus = dialog.m_showLabel->grab().toImage();
    const QStringList sequence = keys.split(QLatin1Char(' '));
    for (const QString &name : sequence) {
        // Checked before every key, so a sequence that closed the dialog too early fails here
        // instead of sending keys to nothing.
        QVERIFY(dialog.isVisible());
        const Qt::Key key = named.value(name);
        // Backtab is sent with Shift, as a real Shift+Tab arrives. Focus must then land on the
        // caption label, which stands in for the switch.
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (name == QLatin1String("Backtab")) {
            QCOMPARE(QApplication::focusWidget(), dialog.m_showLabel);
            // The caption of the switch shows the focus mark.
            QVERIFY(dialog.m_showLabel->grab().toImage() != withoutFocus);
        }
    }
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(int(g_settings.confirmDiscard), message);
}

void TestListWarningDialog::hints_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");
    QTest::newRow("English") << 0 << " click me to set “NO” "
                             << " click me to set “YES” ";
    QTest::newRow("Russian") << 1 << " нажмите здесь, чтобы установить “НЕТ” "
                             << " нажмите здесь, чтобы установить “ДА” ";
}

// The tooltip names what a click would set: while the switch is on it offers "NO", while off it
// offers "YES". The switch and its label update together whichever one is clicked.
void TestListWarningDialog::hints()
{
    QFETCH(int, language);
    QFETCH(QString, on);
    QFETCH(QString, off);
    g_currentLanguage = g_settings.language = static_cast<std::uint8_t>(language);
    ListWarningDialog dialog({}, Title, Message);
    dialog.show();
    QCOMPARE(dialog.m_showAgainSwitch->toolTip(), on);
    QCOMPARE(dialog.m_showLabel->toolTip(), on);
    QTest::mouseClick(dialog.m_showAgainSwitch, Qt::LeftButton);
    QCOMPARE(dialog.m_showAgainSwitch->toolTip(), off);
    QCOMPARE(dialog.m_showLabel->toolTip(), off);
    QTest::mouseClick(dialog.m_showLabel, Qt::LeftButton);
    QCOMPARE(dialog.m_showLabel->toolTip(), on);
    QCOMPARE(dialog.m_yesButton->text(),
             language == 0 ? QStringLiteral("Yes") : QStringLiteral("Да"));
    QCOMPARE(dialog.m_cancelButton->text(),
             language == 0 ? QStringLiteral("Cancel") : QStringLiteral("Отменить"));
}

// With short texts the switch row decides the width: 20 + label text width + 16 + 7 + 165. A 60-W
// title instead needs its text width + 20 + 32 + 5, and the dialog is then 8 pixels narrower than
// that wanted width. A 90-m message needs its width with two spaces added, plus 20.
void TestListWarningDialog::width()
{
    ListWarningDialog shortOne({}, QStringLiteral("Hm"), QStringLiteral("Ok?"));
    const int row = 20 +
                    measureTextWidth(shortOne.m_showLabel->text(), shortOne.m_showLabel->font()) +
                    16 + 7 + 165;
    QCOMPARE(shortOne.wantedWidth(), row);
    const QString longTitle(60, u'W');
    ListWarningDialog longOne({}, longTitle, QStringLiteral("Ok?"));
    const int title = measureTextWidth(longTitle, longOne.m_titleLabel->font()) + 20 + 32 + 5;
    QVERIFY(title > 444);
    QCOMPARE(longOne.wantedWidth(), title);
    QCOMPARE(longOne.width(), title - 8);
    const QString longMessage(90, u'm');
    ListWarningDialog wide({}, QStringLiteral("Hm"), longMessage);
    QCOMPARE(wide.wantedWidth(),
             measureTextWidth(longMessage + QStringLiteral("  "), wide.m_messageLabel->font()) +
                 20);
}

void TestListWarningDialog::switchHiddenWhenMessageOff()
{
    g_settings.confirmDiscard = 0;
    ListWarningDialog dialog({}, Title, Message);
    dialog.show();
    // With confirmDiscard 0 the panel holding the switch and its caption is not shown at all.
    QVERIFY(!dialog.m_showPanel->isVisible());
}

void TestListWarningDialog::entryOperation()
{
    // showWarning runs the dialog modally. This zero-delay timer fires inside that modal loop,
    // finds the active ListWarningDialog, turns the switch off and presses Yes.
    QTimer::singleShot(0, this, [] {
        if (auto *dialog = qobject_cast<ListWarningDialog *>(QApplication::activeModalWidget())) {
            dialog->m_showAgainSwitch->click();
            dialog->m_yesButton->click();
        }
    });
    // showWarning returns true for Yes, and the switch being off clears confirmDiscard.
    QVERIFY(showWarning({100, 100, 500, 700}, Title, Message));
    QCOMPARE(int(g_settings.confirmDiscard), 0);
}

QTEST_MAIN(TestListWarningDialog)
#include "tst_listwarningdialog.moc"
