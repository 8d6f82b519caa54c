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
        dialog.m_colorCombo->setCurrentIndex(row);
        emit dialog.m_colorCombo->activated(row);
    }

private slots:
    void initTestCase()
    {
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        m_colorDialog = new QColorDialog;
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    void cleanupTestCase() { delete m_colorDialog; }

    void init()
    {
        g_settings = Settings();
        g_settings.gap = 4;
        g_currentLanguage = 0;
        g_optionsChanged = 0xFF;
    }

    void okOnlyWhileSomethingDiffers()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QVERIFY(!dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_toggleLabel[0], Qt::LeftButton);
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_toggleImage[0], Qt::LeftButton);
        QVERIFY(!dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_verticalLabel, Qt::LeftButton);
        QVERIFY(dialog.m_okButton->isEnabled());
        QVERIFY(!dialog.m_verticalImage->pixmap().isNull());
        QVERIFY(dialog.m_horizontalImage->pixmap().isNull());
        QTest::mouseClick(dialog.m_verticalLabel, Qt::LeftButton); // already vertical: nothing
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_horizontalLabel, Qt::LeftButton);
        QVERIFY(!dialog.m_okButton->isEnabled());
        dialog.reject();
        QVERIFY(!dialog.okPressed());
    }

    void toggleHintNamesWhatAClickSets()
    {
        g_settings.openDialogAtStart = 0;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QCOMPARE(dialog.m_toggleLabel[1]->toolTip(), QStringLiteral(" click me to set “YES” "));
        dialog.onToggleClicked(2);
        QCOMPARE(dialog.m_toggleLabel[1]->toolTip(), QStringLiteral(" click me to set “NO” "));
        QCOMPARE(dialog.m_toggleImage[1]->toolTip(), dialog.m_toggleLabel[1]->toolTip());
        dialog.reject();
    }

    void okSetsChangedBits_data()
    {
        QTest::addColumn<int>("tag"); // 0 direction, 1..5 toggles, -1 gap, -2 colour
        QTest::addColumn<int>("bits");
        QTest::newRow("direction") << 0 << int(DirectionChanged);
        QTest::newRow("line") << 1 << int(LineChanged);
        QTest::newRow("dialog") << 2 << int(DialogChanged);
        QTest::newRow("clear") << 3 << int(ClearChanged);
        QTest::newRow("close after saving") << 4 << int(ViewChanged);
        QTest::newRow("message") << 5 << int(MessageChanged);
        QTest::newRow("smooth") << 6 << int(SmoothChanged);
        QTest::newRow("large thumbnails") << 7 << int(LargeThumbnailsChanged);
        QTest::newRow("colour management sets none") << 8 << 0;
        QTest::newRow("gap only sets none") << -1 << 0;
        QTest::newRow("colour only sets none") << -2 << 0;
    }

    void okSetsChangedBits()
    {
        QFETCH(int, tag);
        QFETCH(int, bits);
        QFile::remove(m_dir.filePath(QStringLiteral("quiltora.ini")));
        const Settings before = g_settings;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        if (tag == 0)
            dialog.onDirectionClicked(1);
        else if (tag > 0)
            dialog.onToggleClicked(tag);
        else if (tag == -1)
            dialog.m_pixelCombo->setCurrentIndex(9);
        else
            chooseColorRow(dialog, 10); // Red
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
        QVERIFY(dialog.okPressed());
        QCOMPARE(int(g_optionsChanged), bits);
        QCOMPARE(g_settings.gap, tag == -1 ? 9 : before.gap);
        QCOMPARE(g_settings.gapColor, tag == -2 ? 0x0000FFu : before.gapColor);
        QCOMPARE(g_settings.stripedRows, tag == 1 ? 1 - before.stripedRows : before.stripedRows);
        QCOMPARE(int(g_settings.direction), tag == 0 ? 1 : 0);
        // Written at once.
        QFile ini(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        QVERIFY(written.contains(QByteArray("Size=") + QByteArray::number(g_settings.gap)));
        // The viewing switches go to their own section, after the others.
        QCOMPARE(written.contains("[Viewing]"), tag >= 6);
        if (tag >= 6)
            QVERIFY(written.indexOf("[Viewing]") > written.indexOf("[Layout]"));
        // The colour switch has its own section, after [Viewing], written only when it changes.
        QCOMPARE(written.contains("[Colour]"), tag == 8);
        if (tag == 8) {
            QVERIFY(written.indexOf("[Colour]") > written.indexOf("[Viewing]"));
            QCOMPARE(g_settings.colourManagement, std::uint8_t(1 - before.colourManagement));
            g_settings.colourManagement = before.colourManagement;
        }
    }

    void layoutGroupEditsAndWrites()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QVERIFY(!dialog.m_alignMarks[0]->pixmap().isNull());
        QTest::mouseClick(dialog.m_alignLabels[2], Qt::LeftButton);
        QVERIFY(dialog.m_alignMarks[0]->pixmap().isNull());
        QVERIFY(!dialog.m_alignMarks[2]->pixmap().isNull());
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_alignMarks[0], Qt::LeftButton);
        QVERIFY(!dialog.m_okButton->isEnabled());
        QCOMPARE(dialog.m_scaleLabel->toolTip(), QStringLiteral(" click me to set “NO” "));
        QTest::mouseClick(dialog.m_scaleLabel, Qt::LeftButton);
        QCOMPARE(dialog.m_scaleLabel->toolTip(), QStringLiteral(" click me to set “YES” "));
        dialog.m_perLineBox->setCurrentIndex(5);
        dialog.m_marginBox->setCurrentIndex(255);
        QTest::mouseClick(dialog.m_alignLabels[1], Qt::LeftButton);
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
        QCOMPARE(int(g_optionsChanged), 0);
        QCOMPARE(
            (QList<int>{g_settings.perLine, g_settings.align, g_settings.scale, g_settings.margin}),
            (QList<int>{5, 1, 0, 255}));
        QFile ini(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("[Layout]\nPerLine=5\nAlign=1\nScale=0\nMargin=255\n"));
    }

    void layoutWordsFollowDirectionAndLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("perRow");
        QTest::addColumn<QString>("endInRow");
        QTest::addColumn<QString>("perColumn");
        QTest::addColumn<QString>("endInColumn");

        QTest::newRow("English") << 0 << "Images in a row (0 = all in one row)" << "Bottom, right"
                                 << "Images in a column (0 = all in one column)"
                                 << "Right, bottom";
        QTest::newRow("Russian") << 1 << "Изображений в ряду (0 — все в одном ряду)"
                                 << "Снизу, справа"
                                 << "Изображений в столбце (0 — все в одном столбце)"
                                 << "Справа, снизу";
    }
    void layoutWordsFollowDirectionAndLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, perRow);
        QFETCH(QString, endInRow);
        QFETCH(QString, perColumn);
        QFETCH(QString, endInColumn);

        g_currentLanguage = std::uint8_t(language);
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QCOMPARE(dialog.m_perLineLabel->text(), perRow);
        QCOMPARE(dialog.m_alignLabels[2]->text(), endInRow);
        dialog.onDirectionClicked(1);
        QCOMPARE(dialog.m_perLineLabel->text(), perColumn);
        QCOMPARE(dialog.m_alignLabels[2]->text(), endInColumn);
        QVERIFY(dialog.m_scaleLabel->text() != QString());
        dialog.reject();
    }

    void closeKeepsSettings()
    {
        const Settings before = g_settings;
        g_optionsChanged = 7;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        dialog.onToggleClicked(3);
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_closeButton, Qt::LeftButton);
        QVERIFY(!dialog.okPressed());
        QVERIFY(g_settings == before);
        QCOMPARE(int(g_optionsChanged), 7);
    }

    void gapZeroForcesWhite()
    {
        g_settings.gap = 0;
        g_settings.gapColor = 0x0000FF;
        OptionsDialog dialog({}, m_colorDialog);
        QVERIFY(!dialog.m_colorCombo->isEnabled());
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("Red"));
        dialog.onActivated();
        dialog.onToggleClicked(5);
        QVERIFY(!dialog.m_colorCombo->isEnabled());
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("White"));
        QCOMPARE(dialog.working().color(), 0xFFFFFFu);
        dialog.onOkClicked();
        QCOMPARE(g_settings.gapColor, 0xFFFFFFu);
    }

    void gapBackAboveZeroStaysWhite()
    {
        g_settings.gapColor = 0x008000;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QVERIFY(dialog.m_colorCombo->isEnabled());
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("Green"));
        dialog.m_pixelCombo->setCurrentIndex(0);
        QVERIFY(!dialog.m_colorCombo->isEnabled());
        dialog.m_pixelCombo->setCurrentIndex(12);
        QVERIFY(dialog.m_colorCombo->isEnabled());
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("White"));
        dialog.reject();
    }

    void customColourFromTheColourDialog()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        answerColorDialog(m_colorDialog, QColor(0x12, 0x34, 0x56));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.m_colorCombo->currentIndex(), 0);
        QCOMPARE(dialog.working().color(), 0x563412u);
        QVERIFY(dialog.m_okButton->isEnabled());
        dialog.onOkClicked();
        QCOMPARE(g_settings.gapColor, 0x563412u);
    }

    void namedColourFromTheColourDialogSelectsItsRow()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        answerColorDialog(m_colorDialog, QColor(0, 0, 0x80));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("Navy"));
        dialog.reject();
    }

    void cancelledColourDialogChangesNothing()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        answerColorDialog(m_colorDialog, QColor());
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.working().color(), 0xFFFFFFu);
        QVERIFY(!dialog.m_okButton->isEnabled());
        dialog.reject();
    }

    void unnamedSettingColourShowsCustomAndIsKept()
    {
        g_settings.gapColor = 0x123456;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QCOMPARE(dialog.m_colorCombo->currentIndex(), 0);
        dialog.onToggleClicked(1);
        dialog.onOkClicked();
        QCOMPARE(g_settings.gapColor, 0x123456u);
    }

    void enterInTheListsMovesTheFocus()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.onActivated();
        dialog.m_pixelCombo->setFocus();
        QTRY_VERIFY(dialog.m_pixelCombo->hasFocus());
        QTest::keyClick(dialog.m_pixelCombo, Qt::Key_Return);
        QVERIFY(!dialog.m_pixelCombo->hasFocus());
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }

    void gapListHas256Rows()
    {
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.m_pixelCombo->count(), 256);
        QCOMPARE(dialog.m_pixelCombo->itemText(255), QStringLiteral("255"));
        QCOMPARE(dialog.m_pixelCombo->currentIndex(), 4);
        QCOMPARE(dialog.m_colorCombo->count(), 17);
        dialog.reject();
    }

    void russianTexts()
    {
        g_currentLanguage = 1;
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.m_colorCombo->itemText(0), QStringLiteral("Пользовательский..."));
        QCOMPARE(dialog.m_horizontalLabel->text(), QStringLiteral("Горизонтально"));
        QCOMPARE(dialog.m_toggleImage[0]->toolTip(),
                 QStringLiteral(" нажмите здесь, чтобы установить “НЕТ” "));
        dialog.reject();
    }
};

QTEST_MAIN(TestSetOptions)
#include "tst_optionsdialog.moc"
