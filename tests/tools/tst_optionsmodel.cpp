// SPDX-License-Identifier: MIT
#include <QTest>

#include "tools/optionsmodel.h"

// Checks OptionsModel, which holds an edited copy of Settings: reevaluate reports whether that
// copy differs from the settings it was built from, and apply writes it into a Settings and
// returns bits for some of the changed fields.
class TestOptionsModel : public QObject
{
    Q_OBJECT

private:
    // Default Settings with only the gap width and gap colour replaced.
    static Settings withGap(int gap, std::uint32_t color)
    {
        Settings s;
        s.gap = gap;
        s.gapColor = color;
        return s;
    }

private slots:
    // reevaluate compares values rather than counting edits, so flipping a toggle or the direction
    // twice makes it false again.
    void okNeedsAChange()
    {
        const Settings settings = withGap(5, 0x0000FF);
        OptionsModel model(settings);
        QVERIFY(!model.reevaluate());
        // Toggle 1 is Line and toggle 5 is Message, as changedBits shows through the bits apply
        // returns.
        model.flipToggle(1);
        QVERIFY(model.reevaluate());
        model.flipToggle(1); // toggled twice: back to the settings
        QVERIFY(!model.reevaluate());
        model.flipDirection();
        QVERIFY(model.reevaluate());
        model.flipDirection();
        QVERIFY(!model.reevaluate());
    }

    // With neither gap nor margin, the colour box is disabled, and after reevaluate the colour
    // reads white instead of green; apply writes that white into the settings.
    void noGapForcesWhite()
    {
        const Settings settings = withGap(0, 0x00FF00);
        OptionsModel model(settings);
        QVERIFY(!model.colorBoxEnabled());
        model.flipToggle(5);
        QVERIFY(model.reevaluate());
        QCOMPARE(model.color(), 0xFFFFFFu);
        Settings out = settings;
        model.apply(out);
        QCOMPARE(out.gapColor, 0xFFFFFFu);
    }

    // The colour box is enabled when the gap or the margin is nonzero; only with both 0 does
    // reevaluate replace the green with white.
    void colourBoxWhileGapOrMargin_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("neither") << 0 << 0 << false;
        QTest::newRow("margin drawn in the colour with no gap") << 0 << 1 << true;
        QTest::newRow("gap only") << 1 << 0 << true;
        QTest::newRow("both") << 4 << 255 << true;
    }
    void colourBoxWhileGapOrMargin()
    {
        QFETCH(int, gap);
        QFETCH(int, margin);
        QFETCH(bool, enabled);
        Settings settings = withGap(gap, 0x00FF00);
        settings.margin = std::uint8_t(margin);
        OptionsModel model(settings);
        QCOMPARE(model.colorBoxEnabled(), enabled);
        model.flipToggle(1);
        QVERIFY(model.reevaluate());
        // Only a colour that nothing shows goes back to white.
        QCOMPARE(model.color(), enabled ? 0x00FF00u : 0xFFFFFFu);
    }

    // Once the gap has gone to 0 through a reevaluate, the colour stays white after the gap
    // returns to 3, so the model no longer matches the settings.
    void gapToZeroAndBackLeavesWhite()
    {
        const Settings settings = withGap(3, 0x808080);
        OptionsModel model(settings);
        model.setGap(0);
        model.reevaluate();
        model.setGap(3);
        QVERIFY(model.reevaluate()); // the colour now differs: white instead of gray
        QCOMPARE(model.color(), 0xFFFFFFu);
    }

    // A colour outside the list gets row 0; changing only the gap or the colour sets no bit in
    // what apply returns, yet apply still writes both values.
    void gapOrColourOnlySetNoBits()
    {
        const Settings settings = withGap(3, 0x808080);
        OptionsModel model(settings);
        model.setColor(0x123456); // a custom colour
        QVERIFY(model.reevaluate());
        QCOMPARE(OptionsModel::colorRow(model.color()), 0);
        model.setGap(10);
        Settings out = settings;
        QCOMPARE(int(model.apply(out)), 0);
        QCOMPARE(out.gapColor, 0x123456u);
        QCOMPARE(out.gap, 10);
    }

    // Starting from default Settings, flipping the direction gives Vertical; apply returns one bit
    // for it and one for each of the two flipped toggles.
    void changedBits()
    {
        const Settings settings;
        OptionsModel model(settings);
        model.flipDirection();
        model.flipToggle(1); // Line
        model.flipToggle(5); // Message
        Settings out = settings;
        QCOMPARE(int(model.apply(out)), DirectionChanged | LineChanged | MessageChanged);
        QCOMPARE(out.direction, MergeDirection::Vertical);
        QCOMPARE(int(out.stripedRows), 0);
        QCOMPARE(int(out.confirmDiscard), 0);
        QCOMPARE(int(out.clearAfterSave), 1);
    }

    // The per line count, alignment, scaling and margin each make reevaluate true and set no bit,
    // and setting them back to their defaults makes it false again.
    void layoutChangeEnablesOkAndSetsNoBits_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("per line") << 0;
        QTest::newRow("alignment") << 1;
        QTest::newRow("scaling") << 2;
        QTest::newRow("margin") << 3;
    }
    void layoutChangeEnablesOkAndSetsNoBits()
    {
        QFETCH(int, field);
        const Settings settings;
        OptionsModel model(settings);
        const auto change = [&model, field](bool back) {
            switch (field) {
            case 0:
                model.setPerLine(back ? 0 : 99);
                break;
            case 1:
                model.setAlign(back ? 0 : 2);
                break;
            case 2:
                model.flipScale();
                break;
            default:
                model.setMargin(back ? 0 : 255);
                break;
            }
        };
        change(false);
        QVERIFY(model.reevaluate());
        Settings out = settings;
        QCOMPARE(int(model.apply(out)), 0);
        // Each entry lists perLine, align, scale and margin after apply: the defaults 0, 0, 1 and
        // 0 with only the changed field replaced, scaling being flipped from 1 to 0.
        const QList<int> expected[] = {{99, 0, 1, 0}, {0, 2, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 255}};
        QCOMPARE((QList<int>{out.perLine, out.align, out.scale, out.margin}), expected[field]);
        change(true);
        QVERIFY(!model.reevaluate());
    }

    void framesAndCaptionsEnableOkAndSetNoBits_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("line gap") << 0;
        QTest::newRow("frame") << 1;
        QTest::newRow("frame colour") << 2;
        QTest::newRow("radius") << 3;
        QTest::newRow("caption kind") << 4;
        QTest::newRow("caption place") << 5;
        QTest::newRow("caption size") << 6;
        QTest::newRow("caption colour") << 7;
        QTest::newRow("caption font") << 8;
    }
    // Setting a field back to the value given when back is true makes reevaluate false, so these
    // are the defaults, among them -1 for the line gap and an empty font name.
    void framesAndCaptionsEnableOkAndSetNoBits()
    {
        QFETCH(int, field);
        const Settings settings;
        OptionsModel model(settings);
        const auto change = [&model, field](bool back) {
            switch (field) {
            case 0:
                model.setLineGap(back ? -1 : 0);
                break;
            case 1:
                model.setFrame(back ? 0 : 255);
                break;
            case 2:
                model.setFrameColor(back ? 0 : 0xFF);
                break;
            case 3:
                model.setRadius(back ? 0 : 9);
                break;
            case 4:
                model.setCaptionKind(back ? 0 : 3);
                break;
            case 5:
                model.setCaptionPlace(back ? 0 : 1);
                break;
            case 6:
                model.setCaptionSize(back ? 0 : 6);
                break;
            case 7:
                model.setCaptionColor(back ? 0 : 0xFFFFFF);
                break;
            default:
                model.setCaptionFont(back ? QString() : QStringLiteral("DejaVu Serif"));
                break;
            }
        };
        change(false);
        QVERIFY(model.reevaluate());
        Settings out = settings;
        QCOMPARE(int(model.apply(out)), 0);
        // apply writes the changed field even though it returns no bit, and after the change is
        // undone it writes the Settings back to equal the original.
        QVERIFY(out != settings);
        change(true);
        QVERIFY(!model.reevaluate());
        Settings back = settings;
        model.apply(back);
        QVERIFY(back == settings);
    }

    void colourRows()
    {
        // colorRow matches listed colours exactly: black is row 1, white row 16, and 0x0000FE, one
        // step from a listed colour, gets row 0.
        QCOMPARE(OptionsModel::colorRow(0x000000), 1);
        QCOMPARE(OptionsModel::colorRow(0xFFFFFF), 16);
        QCOMPARE(OptionsModel::colorRow(0x0000FF), 10); // red, red in the low byte
        QCOMPARE(OptionsModel::colorRow(0x0000FE), 0);
    }
};

QTEST_APPLESS_MAIN(TestOptionsModel)
#include "tst_optionsmodel.moc"
