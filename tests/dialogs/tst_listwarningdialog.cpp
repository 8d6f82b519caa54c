// SPDX-License-Identifier: MIT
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
const QString Title = QStringLiteral("List is not empty!!!");
const QString Message = QStringLiteral("Are you sure you want to delete all items?");
} // namespace

class TestZolvWarnings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void messageRules_data();
    void messageRules();
    void labelTogglesLikeTheSwitch();
    void hints_data();
    void hints();
    void width();
    void switchHiddenWhenMessageOff();
    void entryOperation();
};

void TestZolvWarnings::init()
{
    Settings.Message = 1;
    Settings.Language = CurrentLanguage = 0;
    CaptionHeight = 18;
    EdgeWidth = EdgeHeight = 2;
}

void TestZolvWarnings::messageRules_data()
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

void TestZolvWarnings::messageRules()
{
    QFETCH(bool, switchOff);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(int, message);
    TfrmRWarn dialog({}, Title, Message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.Switch->isChecked()); // on for every showing
    if (switchOff)
        QTest::mouseClick(dialog.Switch, Qt::LeftButton);
    QCOMPARE(dialog.Switch->isChecked(), !switchOff);
    if (answer == QLatin1String("yes"))
        QTest::mouseClick(dialog.btnYes, Qt::LeftButton);
    else if (answer == QLatin1String("cancel"))
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    else if (answer == QLatin1String("esc"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(int(Settings.Message), message);
}

void TestZolvWarnings::labelTogglesLikeTheSwitch()
{
    TfrmRWarn dialog({}, Title, Message);
    dialog.show();
    QTest::mouseClick(dialog.lblShow, Qt::LeftButton);
    QVERIFY(!dialog.Switch->isChecked());
    QTest::mouseClick(dialog.lblShow, Qt::LeftButton);
    QVERIFY(dialog.Switch->isChecked());
    QTest::mouseClick(dialog.lblShow, Qt::LeftButton);
    QTest::mouseClick(dialog.btnYes, Qt::LeftButton);
    QCOMPARE(int(Settings.Message), 0);
}

void TestZolvWarnings::hints_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("off");
    QTest::newRow("English") << 0 << " click me to set “NO” "
                             << " click me to set “YES” ";
    QTest::newRow("Russian") << 1 << " нажмите здесь, чтобы установить “НЕТ” "
                             << " нажмите здесь, чтобы установить “ДА” ";
}

void TestZolvWarnings::hints()
{
    QFETCH(int, language);
    QFETCH(QString, on);
    QFETCH(QString, off);
    CurrentLanguage = Settings.Language = static_cast<std::uint8_t>(language);
    TfrmRWarn dialog({}, Title, Message);
    dialog.show();
    QCOMPARE(dialog.Switch->toolTip(), on);
    QCOMPARE(dialog.lblShow->toolTip(), on);
    QTest::mouseClick(dialog.Switch, Qt::LeftButton);
    QCOMPARE(dialog.Switch->toolTip(), off);
    QCOMPARE(dialog.lblShow->toolTip(), off);
    QTest::mouseClick(dialog.lblShow, Qt::LeftButton);
    QCOMPARE(dialog.lblShow->toolTip(), on);
    QCOMPARE(dialog.btnYes->text(), language == 0 ? QStringLiteral("Yes") : QStringLiteral("Да"));
    QCOMPARE(dialog.btnCancel->text(),
             language == 0 ? QStringLiteral("Cancel") : QStringLiteral("Отменить"));
}

void TestZolvWarnings::width()
{
    TfrmRWarn shortOne({}, QStringLiteral("Hm"), QStringLiteral("Ok?"));
    const int row =
        20 + MeasureTextWidth(shortOne.lblShow->text(), shortOne.lblShow->font()) + 16 + 7 + 165;
    QCOMPARE(shortOne.wantedWidth(), row);
    const QString longTitle(60, u'W');
    TfrmRWarn longOne({}, longTitle, QStringLiteral("Ok?"));
    const int title = MeasureTextWidth(longTitle, longOne.lblTitle->font()) + 20 + 32 + 5;
    QVERIFY(title > 444);
    QCOMPARE(longOne.wantedWidth(), title);
    QCOMPARE(longOne.width(), title - 8);
    const QString longMessage(90, u'm');
    TfrmRWarn wide({}, QStringLiteral("Hm"), longMessage);
    QCOMPARE(wide.wantedWidth(),
             MeasureTextWidth(longMessage + QStringLiteral("  "), wide.lblMessage->font()) + 20);
}

void TestZolvWarnings::switchHiddenWhenMessageOff()
{
    Settings.Message = 0;
    TfrmRWarn dialog({}, Title, Message);
    dialog.show();
    QVERIFY(!dialog.pnlShow->isVisible());
}

void TestZolvWarnings::entryOperation()
{
    QTimer::singleShot(0, this, [] {
        if (auto *dialog = qobject_cast<TfrmRWarn *>(QApplication::activeModalWidget())) {
            dialog->Switch->click();
            dialog->btnYes->click();
        }
    });
    QVERIFY(ShowWarning({100, 100, 500, 700}, Title, Message));
    QCOMPARE(int(Settings.Message), 0);
}

QTEST_MAIN(TestZolvWarnings)
#include "tst_listwarningdialog.moc"
