// SPDX-License-Identifier: MIT
#include <QApplication>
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
    // The lambda runs from the event loop, with the dialog as context object, so Qt drops it if
    // the dialog is destroyed first. While the dialog is not yet shown, it re-arms itself for the
    // next pass, so the answer is given only once the colour dialog is actually up.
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

// Drives OptionsDialog through its members, slots and real mouse and key events. Every check is
// made against the global g_settings, g_optionsChanged and the ini file written into a temporary
// directory.
class TestSetOptions : public QObject
{
    Q_OBJECT

private:
    // Holds the ini file for the whole run; QTemporaryDir deletes it when the test object goes
    // away.
    QTemporaryDir m_dir;
    // One colour dialog shared by every test and handed to each OptionsDialog, so
    // answerColorDialog knows which window to answer.
    QColorDialog *m_colorDialog = nullptr;

    // setCurrentIndex alone never emits activated, which Qt sends only for user choices. The
    // signal is emitted by hand so that the dialog reacts as if the row had been picked, as the
    // custom-colour tests rely on for row 0.
    void chooseColorRow(OptionsDialog &dialog, int row)
    {
        dialog.m_colorCombo->setCurrentIndex(row);
        emit dialog.m_colorCombo->activated(row);
    }

private slots:
    void initTestCase()
    {
        // Points the settings file into the temporary directory, so writes made by OK land where
        // the tests read them back.
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
        m_colorDialog = new QColorDialog;
        // A Qt-drawn dialog, unlike a native one, can be seen, filled in and accepted from
        // answerColorDialog.
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    void cleanupTestCase() { delete m_colorDialog; }

    // Runs before each test function and each data row, so no test inherits another's edits. Gap 4
    // matches the pixel list's expected starting row. 0xFF is a marker that OK must overwrite with
    // the exact change bits.
    void init()
    {
        g_settings = Settings();
        g_settings.gap = 4;
        g_currentLanguage = 0;
        g_optionsChanged = 0xFF;
    }

    // OK follows whether the working values differ from g_settings, not whether anything was
    // clicked. A second click on the same switch, through its image, makes them equal again.
    // Re-choosing the current direction is no change.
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
        // Only the chosen direction carries a mark picture; the other's pixmap is empty.
        QVERIFY(!dialog.m_verticalImage->pixmap().isNull());
        QVERIFY(dialog.m_horizontalImage->pixmap().isNull());
        QTest::mouseClick(dialog.m_verticalLabel, Qt::LeftButton); // already vertical: nothing
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_horizontalLabel, Qt::LeftButton);
        QVERIFY(!dialog.m_okButton->isEnabled());
        dialog.reject();
        QVERIFY(!dialog.okPressed());
    }

    // The hint names the value a click would set, the opposite of the current one. Switches are
    // numbered from 1 and labels from 0, so onToggleClicked(2) rewrites the hint of
    // m_toggleLabel[1]. The label and its image share one hint.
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

    // Each row makes one edit, presses OK, and names the bits g_optionsChanged must then hold. The
    // last three rows expect no bit at all, although colour management, gap and colour still
    // change the stored values.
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
        // Removes the file first, so the sections checked below can come only from this press of
        // OK.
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
        // init left 0xFF here, so equality shows that OK stores exactly the row's bits and nothing
        // left over.
        QCOMPARE(int(g_optionsChanged), bits);
        QCOMPARE(g_settings.gap, tag == -1 ? 9 : before.gap);
        // Colour row 10 is Red, stored as 0x0000FF.
        QCOMPARE(g_settings.gapColor, tag == -2 ? 0x0000FFu : before.gapColor);
        // Of all the rows, only switch 1 must flip stripedRows; every other edit leaves it alone.
        QCOMPARE(g_settings.stripedRows, tag == 1 ? 1 - before.stripedRows : before.stripedRows);
        QCOMPARE(int(g_settings.direction), tag == 0 ? 1 : 0);
        // Written at once.
        QFile ini(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        // The gap is written under the key Size on every save, whatever was edited.
        QVERIFY(written.contains(QByteArray("Size=") + QByteArray::number(g_settings.gap)));
        // The viewing switches go to their own section, after the others.
        QCOMPARE(written.contains("[Viewing]"), tag >= 6);
        // [Viewing] appears only for tags 6 to 8 and must come after [Layout].
        if (tag >= 6)
            QVERIFY(written.indexOf("[Viewing]") > written.indexOf("[Layout]"));
        // The colour switch has its own section, after [Viewing], written only when it changes.
        QCOMPARE(written.contains("[Colour]"), tag == 8);
        // [Colour] appears only when that switch was flipped, after [Viewing]. The switch is then
        // put back in g_settings.
        if (tag == 8) {
            QVERIFY(written.indexOf("[Colour]") > written.indexOf("[Viewing]"));
            QCOMPARE(g_settings.colourManagement, std::uint8_t(1 - before.colourManagement));
            g_settings.colourManagement = before.colourManagement;
        }
    }

    // Frame colour and caption place stay disabled until a frame or caption kind is chosen. These
    // edits enable OK but set no change bits. Both groups are written in full, with default colour
    // and an empty font, after [Viewing].
    void framesAndCaptionsEditAndWriteAfterTheOthers()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("quiltora.ini")));
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QVERIFY(!dialog.m_frameColorCombo->isEnabled());
        QVERIFY(!dialog.m_captionPlaceBox->isEnabled());
        dialog.m_frameBox->setCurrentIndex(4);
        QVERIFY(dialog.m_frameColorCombo->isEnabled());
        dialog.m_lineGapBox->setCurrentIndex(31); // 30 pixels
        dialog.m_radiusBox->setCurrentIndex(12);
        dialog.m_captionKindBox->setCurrentIndex(1);
        QVERIFY(dialog.m_captionPlaceBox->isEnabled());
        dialog.m_captionPlaceBox->setCurrentIndex(1);
        dialog.m_captionSizeBox->setCurrentIndex(9); // 14 pixels
        QVERIFY(dialog.m_okButton->isEnabled());
        QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
        QCOMPARE(int(g_optionsChanged), 0);
        QCOMPARE((QList<int>{g_settings.frame, g_settings.lineGap, g_settings.radius,
                             g_settings.caption, g_settings.captionPlace, g_settings.captionSize}),
                 (QList<int>{4, 30, 12, 1, 1, 14}));
        QFile ini(m_dir.filePath(QStringLiteral("quiltora.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        // Checks the exact key order inside each section, not just the presence of the values.
        QVERIFY(written.contains("[Frames]\nFrame=4\nFrameColor=0\nRadius=12\nLineGap=30\n"));
        QVERIFY(written.contains("[Captions]\nCaption=1\nPlace=1\nSize=14\nColor=0\nFont=\n"));
        QVERIFY(written.indexOf("[Viewing]") > written.indexOf("[Layout]"));
        QVERIFY(written.indexOf("[Frames]") > written.indexOf("[Viewing]"));
        QVERIFY(written.indexOf("[Captions]") > written.indexOf("[Frames]"));
    }

    // Alignment works like the direction pair: a click on a label or its mark moves the single
    // mark. Going back to the stored choice disables OK again.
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
        // Scaling is on at first, so its hint offers NO; after one click it offers YES and the
        // saved scale is 0.
        QCOMPARE(dialog.m_scaleLabel->toolTip(), QStringLiteral(" click me to set “NO” "));
        QTest::mouseClick(dialog.m_scaleLabel, Qt::LeftButton);
        QCOMPARE(dialog.m_scaleLabel->toolTip(), QStringLiteral(" click me to set “YES” "));
        dialog.m_perLineBox->setCurrentIndex(5);
        // Margin row 255 stores 255, so margin rows match their values.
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
        // The whole [Layout] section is written in this key order.
        QVERIFY(ini.readAll().contains("[Layout]\nPerLine=5\nAlign=1\nScale=0\nMargin=255\n"));
    }

    // Rows give the expected wording per language: language 0 is English, 1 is Russian. Each has a
    // row and a column form of the per-line and last-alignment captions.
    void layoutWordsFollowDirectionAndLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("perRow");
        QTest::addColumn<QString>("endInRow");
        QTest::addColumn<QString>("perColumn");
        QTest::addColumn<QString>("endInColumn");

        QTest::newRow("English") << 0 << "Images in a row (0 = all in one row)"
                                 << "Bottom, right"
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
        // Choosing the vertical direction rewords both captions from rows to columns at once,
        // without reopening the dialog.
        dialog.onDirectionClicked(1);
        QCOMPARE(dialog.m_perLineLabel->text(), perColumn);
        QCOMPARE(dialog.m_alignLabels[2]->text(), endInColumn);
        QVERIFY(dialog.m_scaleLabel->text() != QString());
        dialog.reject();
    }

    // Close discards a pending change. g_settings and the marker 7 in g_optionsChanged must both
    // survive untouched.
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

    // With a gap of 0, the colour list is disabled but still shows the stored Red until something
    // is edited. Any edit, here switch 5, makes the working colour white, and OK stores that
    // white.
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

    // Gap 4 comes from init. Setting the gap to 0 forces white; choosing a gap of 12 afterwards
    // re-enables the list but keeps white, not the earlier Green.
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

    // The answer is armed before the row is chosen, because picking row 0 opens the shared colour
    // dialog and the timer must be waiting then.
    void customColourFromTheColourDialog()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        answerColorDialog(m_colorDialog, QColor(0x12, 0x34, 0x56));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.m_colorCombo->currentIndex(), 0);
        // QColor(0x12, 0x34, 0x56) is stored as 0x563412: red goes in the low byte and blue in the
        // high one. The row stays 0 because the value matches no named row.
        QCOMPARE(dialog.working().color(), 0x563412u);
        QVERIFY(dialog.m_okButton->isEnabled());
        dialog.onOkClicked();
        QCOMPARE(g_settings.gapColor, 0x563412u);
    }

    // A dialog colour equal to a named one, here 0x000080, moves the list to that row instead of
    // staying on custom row 0.
    void namedColourFromTheColourDialogSelectsItsRow()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        answerColorDialog(m_colorDialog, QColor(0, 0, 0x80));
        chooseColorRow(dialog, 0);
        QCOMPARE(dialog.m_colorCombo->currentText(), QStringLiteral("Navy"));
        dialog.reject();
    }

    // Cancelling leaves the default white in place and no difference, so OK stays disabled.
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

    // A stored colour that matches no named row shows as custom row 0. Saving another edit keeps
    // that colour as it was.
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

    // The colour list is enabled when either the gap or the margin is above zero. Only when both
    // are 0 does saving write white; otherwise navy 0x800000 is kept.
    void colourBoxFollowsGapAndMargin_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<quint32>("written");
        QTest::newRow("neither: white") << 0 << 0 << false << 0xFFFFFFu;
        QTest::newRow("margin only: the margin's colour") << 0 << 10 << true << 0x800000u;
        QTest::newRow("gap only") << 6 << 0 << true << 0x800000u;
        QTest::newRow("both") << 6 << 10 << true << 0x800000u;
    }
    void colourBoxFollowsGapAndMargin()
    {
        QFETCH(int, gap);
        QFETCH(int, margin);
        QFETCH(bool, enabled);
        QFETCH(quint32, written);
        g_settings.gap = gap;
        g_settings.margin = std::uint8_t(margin);
        g_settings.gapColor = 0x800000; // navy
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.m_colorCombo->isEnabled(), enabled);
        dialog.onActivated();
        dialog.onToggleClicked(1);
        QCOMPARE(dialog.m_colorCombo->isEnabled(), enabled);
        dialog.onOkClicked();
        QCOMPARE(g_settings.gapColor, written);
    }

    // The margin list alone switches the colour list on and off while the gap is 0.
    void colourBoxFollowsTheMarginList()
    {
        g_settings.gap = 0;
        OptionsDialog dialog({}, m_colorDialog);
        dialog.onActivated();
        QVERIFY(!dialog.m_colorCombo->isEnabled());
        dialog.m_marginBox->setCurrentIndex(10);
        QVERIFY(dialog.m_colorCombo->isEnabled());
        dialog.m_marginBox->setCurrentIndex(0);
        QVERIFY(!dialog.m_colorCombo->isEnabled());
        dialog.reject();
    }

    // Tab visits the left column, then the enabled controls of the right column, then OK and
    // Close, and wraps round. Disabled controls are skipped, and OK is a stop only while it is
    // enabled.
    void tabVisitsEveryControlInReadingOrder()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.onActivated();
        // With nothing changed yet, focus starts on Close.
        QCOMPARE(QApplication::focusWidget(), dialog.m_closeButton);
        dialog.onToggleClicked(1); // OK can be pressed, so it is a stop too
        QCOMPARE(QApplication::focusWidget(), dialog.m_okButton);
        // Left-column order: direction pair, switches 1 to 5, gap, colour, per line, alignment,
        // scaling, margin, then the labels of switches 9, 6, 7 and 8.
        QList<QWidget *> expected = {dialog.m_horizontalLabel, dialog.m_verticalLabel};
        for (int i = 0; i < 5; ++i)
            expected << dialog.m_toggleLabel[size_t(i)];
        expected << dialog.m_pixelCombo << dialog.m_colorCombo << dialog.m_perLineBox;
        for (HoverLabel *label : dialog.m_alignLabels)
            expected << label;
        expected << dialog.m_scaleLabel << dialog.m_marginBox << dialog.m_toggleLabel[8]
                 << dialog.m_toggleLabel[5]
                 << dialog.m_toggleLabel[6] << dialog.m_toggleLabel[7];
        // Then the right-hand column, top down; what is disabled now is no stop.
        for (QWidget *side : std::initializer_list<QWidget *>{
                 dialog.m_lineGapBox, dialog.m_frameBox, dialog.m_frameColorCombo,
                 dialog.m_radiusBox, dialog.m_captionKindBox, dialog.m_captionPlaceBox,
                 dialog.m_captionFontBox, dialog.m_captionSizeBox, dialog.m_captionColorCombo})
            if (side->isEnabled())
                expected << side;
        // The list ends on the first control again, which proves that Tab wraps round.
        expected << dialog.m_okButton << dialog.m_closeButton << dialog.m_horizontalLabel;
        // From OK, one Tab reaches Close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // round to the first
        // Each step checks focus and then presses Tab. After the final Horizontal entry, focus is
        // left on Vertically.
        for (QWidget *next : std::as_const(expected)) {
            QCOMPARE(QApplication::focusWidget(), next);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Shift+Tab goes back the same way, from Vertically round to Close.
        QCOMPARE(QApplication::focusWidget(), dialog.m_verticalLabel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.m_horizontalLabel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.m_closeButton);
        dialog.reject();
    }

    // One row per switch, plus tag 0 for the scaling label, which behaves like a switch but is
    // stored apart.
    void spaceTurnsASwitchAndKeepsTheFocus_data()
    {
        QTest::addColumn<int>("tag");
        for (int tag = 1; tag <= OptionsModel::ToggleCount; ++tag)
            QTest::addRow("switch %d", tag) << tag;
        QTest::newRow("scaling") << 0;
    }
    void spaceTurnsASwitchAndKeepsTheFocus()
    {
        QFETCH(int, tag);
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.onActivated();
        // Tag 0 maps to the scale label; any other tag maps to switch label tag - 1.
        QWidget *caption = tag == 0 ? static_cast<QWidget *>(dialog.m_scaleLabel)
                                    : dialog.m_toggleLabel[size_t(tag - 1)];
        const auto value = [&dialog, tag] {
            return tag == 0 ? int(dialog.working().scale()) : int(dialog.working().toggle(tag));
        };
        const int before = value();
        // Comparing the label's picture before and after focusing it shows that a focus mark is
        // painted.
        const QImage withoutFocus = caption->grab().toImage();
        caption->setFocus(Qt::TabFocusReason);
        QVERIFY(caption->hasFocus());
        QVERIFY(caption->grab().toImage() != withoutFocus); // the focus mark
        QTest::keyClick(caption, Qt::Key_Space);
        // Space flips the value and keeps focus on the label. A second Space restores it and
        // disables OK again.
        QCOMPARE(value(), 1 - before);
        QVERIFY(dialog.m_okButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), caption);
        QTest::keyClick(caption, Qt::Key_Space);
        QCOMPARE(value(), before);
        QVERIFY(!dialog.m_okButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), caption);
        dialog.reject();
    }

    // Direction has two choices, so Up from the first wraps to the second. Alignment has three:
    // Right and Down step forward, Left and Up step back, and both ends wrap.
    void arrowsMoveWithinAGroupOfChoices_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        QTest::newRow("direction, Down") << "direction" << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("direction, Up wraps") << "direction" << 0 << int(Qt::Key_Up) << 1;
        QTest::newRow("direction, Right back") << "direction" << 1 << int(Qt::Key_Right) << 0;
        QTest::newRow("alignment, Right") << "align" << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("alignment, Down") << "align" << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("alignment, Right wraps") << "align" << 2 << int(Qt::Key_Right) << 0;
        QTest::newRow("alignment, Left wraps") << "align" << 0 << int(Qt::Key_Left) << 2;
        QTest::newRow("alignment, Up") << "align" << 2 << int(Qt::Key_Up) << 1;
    }
    void arrowsMoveWithinAGroupOfChoices()
    {
        QFETCH(QString, group);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, chosen);
        const bool direction = group == QLatin1String("direction");
        // The starting choice is set in g_settings before the dialog is built, so the dialog opens
        // with it selected.
        if (direction)
            g_settings.direction = start ? MergeDirection::Vertical : MergeDirection::Horizontal;
        else
            g_settings.align = std::uint8_t(start);
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.onActivated();
        const auto caption = [&dialog, direction](int choice) -> QWidget * {
            if (direction)
                return choice == 0 ? dialog.m_horizontalLabel : dialog.m_verticalLabel;
            return dialog.m_alignLabels[size_t(choice)];
        };
        caption(start)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caption(start), Qt::Key(key));
        // The arrow both changes the working value and moves focus to the newly chosen label.
        QCOMPARE(direction ? int(dialog.working().direction()) : dialog.working().align(), chosen);
        QCOMPARE(QApplication::focusWidget(), caption(chosen));
        QVERIFY(dialog.m_okButton->isEnabled());
        dialog.reject();
    }

    // Space on a choice label selects that choice, in both the alignment and the direction groups.
    void spaceTakesAChoice()
    {
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.onActivated();
        dialog.m_alignLabels[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.m_alignLabels[2], Qt::Key_Space);
        QCOMPARE(dialog.working().align(), 2);
        dialog.m_verticalLabel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.m_verticalLabel, Qt::Key_Space);
        QCOMPARE(int(dialog.working().direction()), 1);
        dialog.reject();
    }

    // Return or keypad Enter acts as OK when something changed and focus is not on Close. With no
    // change, or on Close, it only closes the dialog.
    void returnIsOk_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("applied");
        QTest::newRow("on a switch after Space") << "switch" << true;
        QTest::newRow("in the gap list after Down") << "gap list" << true;
        QTest::newRow("keypad Enter on a choice") << "choice" << true;
        QTest::newRow("nothing changed: closes") << "unchanged" << false;
        QTest::newRow("on the focused Close: closes") << "close" << false;
    }
    void returnIsOk()
    {
        QFETCH(QString, where);
        QFETCH(bool, applied);
        OptionsDialog dialog({}, m_colorDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.onActivated();
        Qt::Key enter = Qt::Key_Return;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (where == QLatin1String("switch")) {
            dialog.m_toggleLabel[0]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.m_toggleLabel[0], Qt::Key_Space);
        } else if (where == QLatin1String("gap list")) {
            dialog.m_pixelCombo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.m_pixelCombo, Qt::Key_Down);
            // Down in the gap list moves from row 4, set by init, to row 5, which is a real
            // change.
            QCOMPARE(dialog.m_pixelCombo->currentIndex(), 5);
        } else if (where == QLatin1String("choice")) {
            dialog.m_horizontalLabel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.m_horizontalLabel, Qt::Key_Down);
            // The keypad key arrives as Key_Enter with KeypadModifier, unlike the main Return key.
            enter = Qt::Key_Enter;
            modifiers = Qt::KeypadModifier;
        } else if (where == QLatin1String("close")) {
            dialog.onToggleClicked(1);
            dialog.m_closeButton->setFocus(Qt::TabFocusReason);
        } else {
            dialog.m_toggleLabel[3]->setFocus(Qt::TabFocusReason);
        }
        const Settings before = g_settings;
        QTest::keyClick(QApplication::focusWidget(), enter, modifiers);
        // QTRY_VERIFY keeps polling the event loop until the dialog hides or the check times out.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.okPressed(), applied);
        // The settings change exactly when the dialog reports that OK was pressed.
        QCOMPARE(!(g_settings == before), applied);
    }

    // The gap list has a row for each value from 0 to 255, each showing its own number, and starts
    // at init's gap of 4. The colour list holds custom row 0 plus 16 named rows.
    void gapListHas256Rows()
    {
        OptionsDialog dialog({}, m_colorDialog);
        QCOMPARE(dialog.m_pixelCombo->count(), 256);
        QCOMPARE(dialog.m_pixelCombo->itemText(255), QStringLiteral("255"));
        QCOMPARE(dialog.m_pixelCombo->currentIndex(), 4);
        QCOMPARE(dialog.m_colorCombo->count(), 17);
        dialog.reject();
    }

    // The language is set before construction, so the constructor already fills in the Russian
    // texts.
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

// QTEST_MAIN builds a QApplication, which the widgets under test need.
QTEST_MAIN(TestSetOptions)
#include "tst_optionsdialog.moc"
