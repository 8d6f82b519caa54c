// SPDX-License-Identifier: MIT
#include <QTest>

#include "dialogs/messagelayout.h"
#include "dialogs/progressmath.h"

namespace {
// Every character 7 pixels wide.
int sevenEach(const QString &text)
{
    // Gives every character a fixed width of 7 pixels, so expected widths are 7 times the
    // character count: "abc" gives 21.
    return 7 * static_cast<int>(text.size());
}
} // namespace

class TestMessageLayout : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void outerSize_data();
    void outerSize();
    void kinds();
    void gauge_data();
    void gauge();
    void moreStepsThanCount();
    void dpi_data();
    void dpi();
};

void TestMessageLayout::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("firstPieceX");
    QTest::newRow("one line") << "abc" << QList<int>{21} << QList<int>{0};
    // CR LF, CR alone and LF alone each end a line exactly once.
    QTest::newRow("CR LF is one break") << "ab\r\ncd" << QList<int>{14, 14} << QList<int>{0, 0};
    QTest::newRow("CR alone breaks") << "ab\rcd" << QList<int>{14, 14} << QList<int>{0, 0};
    QTest::newRow("LF alone breaks") << "ab\ncd" << QList<int>{14, 14} << QList<int>{0, 0};
    // Two CRs in a row make an empty middle line that has width 0 and no pieces. The -1 in the
    // data marks that case.
    QTest::newRow("CR CR gives an empty line")
        << "a\r\rb" << QList<int>{7, 0, 7} << QList<int>{0, -1, 0};
    // Tab stops every 56 pixels: 5 characters (35) go to 56, then 5 spaces.
    QTest::newRow("leading tab") << "\t     x" << QList<int>{56 + 42} << QList<int>{56};
    // "abcde" is 35 pixels, the tab moves on to the stop at 56, and "x" ends the line at 63.
    QTest::newRow("tab after text") << "abcde\tx" << QList<int>{63} << QList<int>{0};
    // "abcdefgh" is 56 pixels and already sits on a stop, so the tab moves on to 112, and "x"
    // makes 119.
    QTest::newRow("tab exactly at a stop goes to the next")
        << "abcdefgh\tx" << QList<int>{56 + 56 + 7} << QList<int>{0};
    // The first line "Are you sure" is 12 characters, giving 84. The second line jumps to 56 and
    // adds 13 characters, giving 56 + 91 = 147, and its first piece starts at 56.
    QTest::newRow("exit question")
        << "Are you sure\r\n\t     and Exit" << QList<int>{84, 56 + 7 * 13} << QList<int>{0, 56};
}

void TestMessageLayout::lines()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, firstPieceX);
    // 56 is the distance between tab stops.
    const std::vector<MessageLine> lines = layoutMessageLines(text, 56, sevenEach);
    QCOMPARE(int(lines.size()), int(widths.size()));
    for (int i = 0; i < widths.size(); ++i) {
        const MessageLine &line = lines[static_cast<std::size_t>(i)];
        QCOMPARE(line.width, widths[i]);
        // A negative expected x means the line must have no pieces at all.
        if (firstPieceX[i] < 0)
            QVERIFY(line.pieces.empty());
        else
            QCOMPARE(line.pieces.front().x, firstPieceX[i]);
    }
}

void TestMessageLayout::outerSize_data()
{
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Label at (48, 10), caption 18, edges 2: width = 48 + w + 16, height = 10 + h + 18 + 48.
    QTest::newRow("short line: minimum size") << 60 << 19 << 218 << 114;
    // 10 + 114 + 18 + 48 = 190, while 48 + 140 + 16 = 204 stays below the minimum width.
    QTest::newRow("six lines grow the height only") << 140 << 6 * 19 << 218 << 190;
    // 48 + 2000 + 16 = 2064.
    QTest::newRow("a long line grows the width only") << 2000 << 19 << 2064 << 114;
    // 48 + 155 + 16 = 219, one pixel over the minimum; a label of 154 would stay at 218.
    QTest::newRow("just over the minimum width") << 155 << 19 << 219 << 114;
}

void TestMessageLayout::outerSize()
{
    QFETCH(int, labelWidth);
    QFETCH(int, labelHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    // The arguments are the label position (48, 10), the label size, the caption height 18 and the
    // edge width and height, both 2.
    QCOMPARE(messageBoxOuterSize(48, 10, labelWidth, labelHeight, 18, 2, 2),
             (MessageBoxGeometry{width, height}));
}

void TestMessageLayout::kinds()
{
    // Each call looks up a kind byte in the table of looks and checks one field. Kind 255 must
    // fall back to no icon and no sound, English captions and a visible Yes.
    QVERIFY(!lookOfMessageKind(0).yesVisible);
    QCOMPARE(lookOfMessageKind(1).rightButton, MessageButton::Close);
    QCOMPARE(lookOfMessageKind(3).rightButton, MessageButton::No);
    QCOMPARE(lookOfMessageKind(4).sound, MessageSound::OwnError);
    QCOMPARE(lookOfMessageKind(5).fontPoints, 24);
    const MessageKindLook high = lookOfMessageKind(255);
    QCOMPARE(high.icon, MessageIcon::None);
    QCOMPARE(high.sound, MessageSound::None);
    QVERIFY(high.englishCaptions && high.yesVisible);
    QVERIFY(!lookOfMessageKind(7).englishCaptions);
}

void TestMessageLayout::gauge_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("percent");
    // A maximum of 0 gives 0 percent instead of a division by zero.
    QTest::newRow("maximum 0") << 0 << 0 << 0;
    QTest::newRow("one of 1234 truncates to 0") << 12 << 1234 << 0;
    // 13 * 100 / 1234 = 1300 / 1234, which truncates to 1, while 12 gives 1200 / 1234, which
    // truncates to 0.
    QTest::newRow("13 of 1234 is 1") << 13 << 1234 << 1;
    QTest::newRow("1233 of 1234 is 99") << 1233 << 1234 << 99;
    QTest::newRow("all done") << 1234 << 1234 << 100;
    // 200 / 3 is 66.67, and the result is 66, so the percentage is truncated, not rounded.
    QTest::newRow("2 of 3 is 66") << 2 << 3 << 66;
}

void TestMessageLayout::gauge()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(int, percent);
    QCOMPARE(gaugePercent(progress, maximum), percent);
}

void TestMessageLayout::moreStepsThanCount()
{
    ProgressCounter c;
    // After start(3) and five steps, remaining goes negative to 3 - 5 = -2, while progress stops
    // at 3, so the gauge reads 100.
    c.start(3);
    for (int i = 0; i < 5; ++i)
        c.step();
    QCOMPARE(c.remaining, -2LL);
    QCOMPARE(c.progress, 3LL);
    QCOMPARE(gaugePercent(c.progress, c.maximum), 100);
    // start resets the counter. With a count of 0, one step leaves remaining at -1, and the gauge
    // stays at 0 because the maximum is 0.
    c.start(0);
    c.step();
    QCOMPARE(gaugePercent(c.progress, c.maximum), 0);
    QCOMPARE(c.remaining, -1LL);
}

void TestMessageLayout::dpi_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("expected");
    // The value is scaled by dpi / 96: at 120 dpi 436 * 1.25 = 545, and 121 * 1.25 = 151.25
    // becomes 151. At 144 dpi, exact halves go to the even neighbour: 181.5 becomes 182 and 184.5
    // becomes 184.
    QTest::newRow("96 dpi keeps it") << 436 << 96.0 << 436;
    QTest::newRow("120 dpi is 1.25 times") << 436 << 120.0 << 545;
    QTest::newRow("120 dpi, 121: 151.25") << 121 << 120.0 << 151;
    QTest::newRow("144 dpi, 121: 181.5 to even 182") << 121 << 144.0 << 182;
    QTest::newRow("144 dpi, 123: 184.5 to even 184") << 123 << 144.0 << 184;
}

void TestMessageLayout::dpi()
{
    QFETCH(int, design);
    QFETCH(double, dpi);
    QFETCH(int, expected);
    QCOMPARE(scaleForDpi(design, dpi), expected);
}

// QTEST_APPLESS_MAIN is enough here because the layout arithmetic needs no application object.
QTEST_APPLESS_MAIN(TestMessageLayout)
#include "tst_messagelayout.moc"
