// SPDX-License-Identifier: MIT
#include <QTest>

#include "look/placement.h"

namespace {
// WorkArea values act as x, y, width and height here: the task-bar rows start at 100 and are 924
// wide, and their results shift by that offset.
const WorkArea Screen{0, 0, 1024, 738};
}

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centresOverOwner_data()
    {
        QTest::addColumn<OwnerRect>("owner");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Going by the expected results, the third owner value pairs with the window height and
        // the fourth with its width: 100 + (600 - 200) / 2 = 300 and 100 + (400 - 100) / 2 = 250.
        QTest::newRow("fits") << OwnerRect{100, 100, 400, 600} << 200 << 100 << 300 << 250;
        // When that third value is no more than the window height, 100 against 100 here, the
        // window is centred on the work area instead: (1024 - 200) / 2 = 412 and (738 - 100) / 2 =
        // 319.
        QTest::newRow("equal height goes to work area")
            << OwnerRect{100, 100, 100, 600} << 200 << 100 << 412 << 319;
        QTest::newRow("no owner") << OwnerRect{} << 200 << 100 << 412 << 319;
        // A position partly off screen is kept as computed: -300 + 200 = -100 and -200 + 150 =
        // -50.
        QTest::newRow("owner partly off screen")
            << OwnerRect{-300, -200, 400, 600} << 200 << 100 << -100 << -50;
        // Here -201 + 200 gives exactly -1, which is taken as no position, so the work-area centre
        // is used.
        QTest::newRow("result -1 means work area")
            << OwnerRect{-201, 100, 400, 600} << 200 << 100 << 412 << 319;
        // (101 - 10) / 2 is 45.5 and truncates to 45 on both axes.
        QTest::newRow("odd halves truncate") << OwnerRect{0, 0, 101, 101} << 10 << 10 << 45 << 45;
    }
    void centresOverOwner()
    {
        QFETCH(OwnerRect, owner);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, left);
        QFETCH(int, top);
        QCOMPARE(centreOverOwner(owner, width, height, Screen), (WindowPos{left, top}));
    }

    void alignsOnWorkArea_data()
    {
        QTest::addColumn<WorkArea>("area");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("hcode");
        QTest::addColumn<int>("vcode");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // A window wider than the area gets left 0, while its height still centres: (738 - 200) /
        // 2 = 269.
        QTest::newRow("wider than screen") << Screen << 1100 << 200 << 0 << 0 << 0 << 269;
        QTest::newRow("centre") << Screen << 200 << 100 << 0 << 0 << 412 << 319;
        // Codes 1 and 2 put the window at the area's left and top edges; codes 3 and 4 at its
        // right and bottom, 1024 - 200 = 824 and 738 - 100 = 638.
        QTest::newRow("left top") << Screen << 200 << 100 << 1 << 2 << 0 << 0;
        QTest::newRow("right bottom") << Screen << 200 << 100 << 3 << 4 << 824 << 638;
        // Positions are measured from the area's origin: 100 + (924 - 200) / 2 = 462.
        QTest::newRow("task bar at left")
            << WorkArea{100, 0, 924, 738} << 200 << 100 << 0 << 0 << 462 << 319;
    }
    void alignsOnWorkArea()
    {
        QFETCH(WorkArea, area);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, hcode);
        QFETCH(int, vcode);
        QFETCH(int, left);
        QFETCH(int, top);
        QCOMPARE(alignOnWorkArea(width, height, hcode, vcode, area), (WindowPos{left, top}));
    }

    void clampsToWorkArea_data()
    {
        QTest::addColumn<WorkArea>("area");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("newLeft");
        QTest::addColumn<int>("newTop");
        // Every row clamps a 300 x 200 window: -50 rises to the left edge 0, and 700 drops to 738
        // - 200 = 538.
        QTest::newRow("off left and bottom") << Screen << -50 << 700 << 0 << 538;
        // The right limit is 1024 - 300 = 724, so 725 moves back by one and 723 is left alone.
        QTest::newRow("past the right margin") << Screen << 725 << 10 << 724 << 10;
        QTest::newRow("inside the margin stays") << Screen << 723 << 10 << 723 << 10;
        QTest::newRow("at the left edge") << Screen << 0 << 10 << 0 << 10;
        QTest::newRow("one in stays") << Screen << 1 << 10 << 1 << 10;
        // With the area at x 100 and 924 wide, the right limit is 100 + 924 - 300 = 724 and the
        // left limit is 100.
        QTest::newRow("task bar at left, too far right")
            << WorkArea{100, 0, 924, 738} << 800 << 10 << 724 << 10;
        QTest::newRow("task bar at left, under it")
            << WorkArea{100, 0, 924, 738} << 50 << 10 << 100 << 10;
    }
    void clampsToWorkArea()
    {
        QFETCH(WorkArea, area);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, newLeft);
        QFETCH(int, newTop);
        QCOMPARE(clampToWorkArea(left, top, 300, 200, area), (WindowPos{newLeft, newTop}));
    }

    void clampBiggerThanScreen()
    {
        // A window larger than the area both ways goes to the area's origin rather than past its
        // left or top edge.
        QCOMPARE(clampToWorkArea(10, 10, 2000, 1000, Screen), (WindowPos{0, 0}));
    }

    void borderAllowance_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("allowance");
        // The expected values for 1, 4 and 64 are twice the border less two; 0 gives 0 rather than
        // -2, 65 gives 0, and 0x104 gives the same as 4.
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("4") << 4 << 6;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("65 wraps") << 65 << 0;
        QTest::newRow("64") << 64 << 126;
        QTest::newRow("low byte only") << 0x104 << 6;
    }
    void borderAllowance()
    {
        QFETCH(int, border);
        QFETCH(int, allowance);
        QCOMPARE(int(computeBorderAllowance(border)), allowance);
    }

    void padsToWidth_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("padded");
        // Append, prepend and alternate place the three spaces after the text, before it, or two
        // before and one after; an unknown mode leaves the text as it is.
        QTest::newRow("append") << 0 << "ab   ";
        QTest::newRow("prepend") << 1 << "   ab";
        QTest::newRow("alternate, front first") << 2 << "  ab ";
        QTest::newRow("other mode") << 7 << "ab";
    }
    void padsToWidth()
    {
        QFETCH(int, mode);
        QFETCH(QString, padded);
        // Every character 4 pixels wide; 2 characters in 21 pixels leave room for 3 spaces.
        const auto measure = [](const QString &t) { return int(t.size()) * 4; };
        QCOMPARE(padToWidth(QStringLiteral("ab"), 21, mode, measure), padded);
        // Text already wider than the target, 32 pixels against 21, comes back unchanged.
        QCOMPARE(padToWidth(QStringLiteral("abcdefgh"), 21, 0, measure),
                 QStringLiteral("abcdefgh"));
    }

    void shortensPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        const QString path = QStringLiteral("/home/anna/photos/2026/cat.jpg");
        // The full path is exactly 30 characters, so it fits at 30.
        QTest::newRow("fits") << path << 30 << path;
        // Folders are dropped from just after the first one and replaced by one ellipsis segment:
        // dropping only the second leaves 29 characters, too many for 24, while dropping the next
        // as well leaves 22.
        QTest::newRow("first folders go") << path << 24 << "/home/.../2026/cat.jpg";
        // With every middle folder gone the result is 17 characters, exactly the width.
        QTest::newRow("all folders go") << path << 17 << "/home/.../cat.jpg";
        // Below that the first folder goes too, leaving the ellipsis and the 8-character name, 11
        // in all.
        QTest::newRow("only the name") << path << 11 << ".../cat.jpg";
        // When even that is too wide the name itself is cut at its end and three dots added, 3 + 3
        // = 6.
        QTest::newRow("name cut at its end") << path << 6 << "cat...";
        // Backslash separators are treated the same way; the result is 20 characters.
        QTest::newRow("windows path") << QStringLiteral("C:\\Pictures\\Trip\\Day 1\\cat.jpg") << 20
                                      << "C:\\...\\Day 1\\cat.jpg";
    }
    void shortensPath()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(QString, shown);
        // One pixel per character.
        const auto measure = [](const QString &t) { return int(t.size()); };
        QCOMPARE(shortenPath(path, width, measure), shown);
    }
};

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
