// SPDX-License-Identifier: MIT
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/language.h"
#include "core/settings.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "windows/optionsdialog.h"

namespace {

// Answers the colour dialog once it runs: picks colour, or cancels when it is invalid.
void answerColorDialog(QColorDialog *dialog, const QColor &colour)
{
    QTimer::singleShot(0, dialog, [dialog, colour] {
        if (!dialog->isVisible()) {
            answerColorDialog(dialog, colour);
            return;
        }
        if (colour.isValid()) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

} // namespace

class TestSetOptions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QColorDialog *m_colorDialog = nullptr;

    void chooseColorRow(OptionsDialog &dialog, int row)
    {
        dialog.cmbColor->setCurrentIndex(row);
        emit dialog.cmbColor->activated(row);
    }

private slots:
    void initTestCase()
    {
        SetIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        m_colorDialog = new QColorDialog;
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    void cleanupTestCase() { delete m_colorDialog; }

    void init()
    {
        Settings = TSettings();
        Settings.Size = 4;
        CurrentLanguage = 0;
        OptionsChanged = 0xFF;
    }

    void okOnlyWhileSomethingDiffers()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        QVERIFY(!dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.lblToggle[0], Qt::LeftButton);
        QVERIFY(dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.imgToggle[0], Qt::LeftButton);
        QVERIFY(!dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.lblVer, Qt::LeftButton);
        QVERIFY(dialog.btnOk->isEnabled());
        QVERIFY(!dialog.imgVer->pixmap().isNull());
        QVERIFY(dialog.imgHor->pixmap().isNull());
        QTest::mouseClick(dialog.lblVer, Qt::LeftButton); // already vertical: nothing
        QVERIFY(dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.lblHor, Qt::LeftButton);
        QVERIFY(!dialog.btnOk->isEnabled());
        dialog.reject();
        QVERIFY(!dialog.okPressed());
    }

    void toggleHintNamesWhatAClickSets()
    {
        Settings.Dialog = 0;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        QCOMPARE(dialog.lblToggle[1]->toolTip(), QStringLiteral(" click me to set “YES” "));
        dialog.SettingClick(2);
        QCOMPARE(dialog.lblToggle[1]->toolTip(), QStringLiteral(" click me to set “NO” "));
        QCOMPARE(dialog.imgToggle[1]->toolTip(), dialog.lblToggle[1]->toolTip());
        dialog.reject();
    }

    void okSetsChangedBits_data()
    {
        QTest::addColumn<int>("tag"); // 0 direction, 1..5 toggles, -1 gap, -2 colour
        QTest::addColumn<int>("bits");
        QTest::newRow("direction") << 0 << int(ocDirection);
        QTest::newRow("line") << 1 << int(ocLine);
        QTest::newRow("dialog") << 2 << int(ocDialog);
        QTest::newRow("clear") << 3 << int(ocClear);
        QTest::newRow("close after saving") << 4 << int(ocView);
        QTest::newRow("message") << 5 << int(ocMessage);
        QTest::newRow("gap only sets none") << -1 << 0;
        QTest::newRow("colour only sets none") << -2 << 0;
    }

    void okSetsChangedBits()
    {
        QFETCH(int, tag);
        QFETCH(int, bits);
        const TSettings before = Settings;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        if (tag == 0)
            dialog.MergingClick(1);
        else if (tag > 0)
            dialog.SettingClick(tag);
        else if (tag == -1)
            dialog.cmbPixel->setCurrentIndex(9);
        else
            chooseColorRow(dialog, 10); // Red
        QVERIFY(dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QVERIFY(dialog.okPressed());
        QCOMPARE(int(OptionsChanged), bits);
        QCOMPARE(Settings.Size, tag == -1 ? 9 : before.Size);
        QCOMPARE(Settings.Color, tag == -2 ? 0x0000FFu : before.Color);
        QCOMPARE(Settings.Line, tag == 1 ? 1 - before.Line : before.Line);
        QCOMPARE(int(Settings.Direction), tag == 0 ? 1 : 0);
        // Written at once.
        QFile ini(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains(QByteArray("Size=") + QByteArray::number(Settings.Size)));
    }

    void closeKeepsSettings()
    {
        const TSettings before = Settings;
        OptionsChanged = 7;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        dialog.SettingClick(3);
        QVERIFY(dialog.btnOk->isEnabled());
        QTest::mouseClick(dialog.btnClose, Qt::LeftButton);
        QVERIFY(!dialog.okPressed());
        QVERIFY(Settings == before);
        QCOMPARE(int(OptionsChanged), 7);
    }

    void gapZeroForcesWhite()
    {
        Settings.Size = 0;
        Settings.Color = 0x0000FF;
        OptionsDialog dialog({}, m_colorDialog);
        QVERIFY(!dialog.cmbColor->isEnabled());
        QCOMPARE(dialog.cmbColor->currentText(), QStringLiteral("Red"));
        dialog.FormActivate();
        dialog.SettingClick(5);
        QVERIFY(!dialog.cmbColor->isEnabled());
        QCOMPARE(dialog.cmbColor->currentText(), QStringLiteral("White"));
        QCOMPARE(dialog.working().color(), 0xFFFFFFu);
        dialog.btnOkClick();
        QCOMPARE(Settings.Color, 0xFFFFFFu);
    }

    void gapBackAboveZeroStaysWhite()
    {
        Settings.Color = 0x008000;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        QVERIFY(dialog.cmbColor->isEnabled());
        QCOMPARE(dialog.cmbColor->currentText(), QStringLiteral("Green"));
        dialog.cmbPixel->setCurrentIndex(0);
        QVERIFY(!dialog.cmbColor->isEnabled());
        dialog.cmbPixel->setCurrentIndex(12);
        QVERIFY(dialog.cmbColor->isEnabled());
        QCOMPARE(dialog.cmbColor->currentText(), QStringLiteral("White"));
        dialog.reject();
    }

    void customColourFromTheColourDialog()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        answerColorDialog(m_colorDialog, QColor(0x12, 0x34, 0x56));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.cmbColor->currentIndex(), 0);
        QCOMPARE(dialog.working().color(), 0x563412u);
        QVERIFY(dialog.btnOk->isEnabled());
        dialog.btnOkClick();
        QCOMPARE(Settings.Color, 0x563412u);
    }

    void namedColourFromTheColourDialogSelectsItsRow()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        answerColorDialog(m_colorDialog, QColor(0, 0, 0x80));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.cmbColor->currentText(), QStringLiteral("Navy"));
        dialog.reject();
    }

    void cancelledColourDialogChangesNothing()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        answerColorDialog(m_colorDialog, QColor());
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.working().color(), 0xFFFFFFu);
        QVERIFY(!dialog.btnOk->isEnabled());
        dialog.reject();
    }

    void unnamedSettingColourShowsCustomAndIsKept()
    {
        Settings.Color = 0x123456;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.FormActivate();
        QCOMPARE(dialog.cmbColor->currentIndex(), 0);
        dialog.SettingClick(1);
        dialog.btnOkClick();
        QCOMPARE(Settings.Color, 0x123456u);
    }

    void enterInTheListsMovesTheFocus()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.FormActivate();
        dialog.cmbPixel->setFocus();
        QTRY_VERIFY(dialog.cmbPixel->hasFocus());
        QTest::keyClick(dialog.cmbPixel, Qt::Key_Return);
        QVERIFY(!dialog.cmbPixel->hasFocus());
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }

    void gapListHas256Rows()
    {
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.cmbPixel->count(), 256);
        QCOMPARE(dialog.cmbPixel->itemText(255), QStringLiteral("255"));
        QCOMPARE(dialog.cmbPixel->currentIndex(), 4);
        QCOMPARE(dialog.cmbColor->count(), 17);
        dialog.reject();
    }

    void russianTexts()
    {
        CurrentLanguage = 1;
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.cmbColor->itemText(0), QStringLiteral("Пользовательский..."));
        QCOMPARE(dialog.lblHor->text(), QStringLiteral("Горизонтально"));
        QCOMPARE(dialog.imgToggle[0]->toolTip(),
                 QStringLiteral(" нажмите здесь, чтобы установить “НЕТ” "));
        dialog.reject();
    }
};

QTEST_MAIN(TestSetOptions)
#include "tst_optionsdialog.moc"
