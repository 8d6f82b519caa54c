// SPDX-License-Identifier: MIT
#include <QTest>

#include "windows/optionsmodel.h"

// Tests OptionsModel alone on plain TSettings, with no widgets, which is why the main below needs
// no application object.
class TestOptionsModel : public QObject
{
    Q_OBJECT

private:
    // Default TSettings with only the gap Size and its Color set.
    static TSettings withGap(int gap, std::uint32_t color)
    {
        TSettings s;
        s.Size = gap;
        s.Color = color;
        return s;
    }

private slots:
    // reevaluate reports whether the working values differ from the settings the model started
    // from. Flipping the same thing twice brings the result back to false.
    void okNeedsAChange()
    {
        const TSettings settings = withGap(5, 0x0000FF);
        OptionsModel model(settings);
        QVERIFY(!model.reevaluate());
        model.flipToggle(1);
        QVERIFY(model.reevaluate());
        model.flipToggle(1); // toggled twice: back to the settings
        QVERIFY(!model.reevaluate());
        model.flipDirection();
        QVERIFY(model.reevaluate());
        model.flipDirection();
        QVERIFY(!model.reevaluate());
    }

    // With Size 0 the colour box is off. The first real change turns the colour into white, and
    // apply writes that white.
    void noGapForcesWhite()
    {
        const TSettings settings = withGap(0, 0x00FF00);
        OptionsModel model(settings);
        QVERIFY(!model.colorBoxEnabled());
        model.flipToggle(5);
        QVERIFY(model.reevaluate());
        QCOMPARE(model.color(), 0xFFFFFFu);
        TSettings out = settings;
        model.apply(out);
        QCOMPARE(out.Color, 0xFFFFFFu);
    }

    // Passing through gap 0 leaves the colour white, so returning to the old gap still differs
    // from the stored gray.
    void gapToZeroAndBackLeavesWhite()
    {
        const TSettings settings = withGap(3, 0x808080);
        OptionsModel model(settings);
        model.setGap(0);
        model.reevaluate();
        model.setGap(3);
        QVERIFY(model.reevaluate()); // the colour now differs: white instead of gray
        QCOMPARE(model.color(), 0xFFFFFFu);
    }

    // A custom colour and a new gap are both written by apply, yet its returned change bits stay
    // 0.
    void gapOrColourOnlySetNoBits()
    {
        const TSettings settings = withGap(3, 0x808080);
        OptionsModel model(settings);
        model.setColor(0x123456); // a custom colour
        QVERIFY(model.reevaluate());
        QCOMPARE(OptionsModel::colorRow(model.color()), 0);
        model.setGap(10);
        TSettings out = settings;
        QCOMPARE(int(model.apply(out)), 0);
        QCOMPARE(out.Color, 0x123456u);
        QCOMPARE(out.Size, 10);
    }

    // In default TSettings, Line and Message start at 1 and Clear stays 1. apply returns one bit
    // per flipped item.
    void changedBits()
    {
        const TSettings settings;
        OptionsModel model(settings);
        model.flipDirection();
        model.flipToggle(1); // Line
        model.flipToggle(5); // Message
        TSettings out = settings;
        QCOMPARE(int(model.apply(out)), ocDirection | ocLine | ocMessage);
        QCOMPARE(out.Direction, mdVertical);
        QCOMPARE(int(out.Line), 0);
        QCOMPARE(int(out.Message), 0);
        QCOMPARE(int(out.Clear), 1);
    }

    // Black is row 1 and white is row 16; a colour off any named row by even one step maps to
    // custom row 0.
    void colourRows()
    {
        QCOMPARE(OptionsModel::colorRow(0x000000), 1);
        QCOMPARE(OptionsModel::colorRow(0xFFFFFF), 16);
        QCOMPARE(OptionsModel::colorRow(0x0000FF), 10); // red, red in the low byte
        QCOMPARE(OptionsModel::colorRow(0x0000FE), 0);
    }
};

QTEST_APPLESS_MAIN(TestOptionsModel)
#include "tst_optionsmodel.moc"
