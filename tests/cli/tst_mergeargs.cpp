// SPDX-License-Identifier: MIT
#include <QTest>

#include "cli/mergeargs.h"
#include "cli/progressline.h"

// Checks the merge tool's command-line parser, parseMergeArguments, which turns an argument list
// into either a filled MergeOptions or a one-line error. It also checks two helpers of the same
// tool: splitFileList, which splits a list of paths, and progressLine, which formats a text
// progress line. Each data function gives argument rows with the values the parser must produce.
// The matching test parses each row, adding the common output and input arguments where the row
// leaves them out, and compares field by field. Error rows give only a piece of text the message
// must contain, so the wording can change as long as it names the offending option or value. The
// edits test also turns a parsed edit request into picture edits with editsFor and compares them
// with edits built by hand.
class tst_MergeArgs : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void colourSwitches();
    void values_data();
    void values();
    void layout_data();
    void layout();
    void frames_data();
    void frames();
    void captions();
    void errors_data();
    void errors();
    void edits();
    void project();
    void fileList_data();
    void fileList();
    void progressLines_data();
    void progressLines();
};

void tst_MergeArgs::defaults()
{
    // The smallest valid call, an output after -o and at least one input; everything else takes
    // its default.
    const auto parsed = parseMergeArguments({"-o", "out.png", "a.jpg", "b.gif"});
    QVERIFY(parsed.error.isEmpty());
    const MergeOptions &o = parsed.options;
    QCOMPARE(o.direction, MergeDirection::Horizontal);
    QCOMPARE(o.gap, 0);
    // Colours are held with their bytes reversed against the #RRGGBB text (see values_data), so
    // white is 0xFFFFFF either way.
    QCOMPARE(o.color, 0xFFFFFFu);
    // size is optional, and it is absent unless --size is given.
    QVERIFY(!o.size);
    QCOMPARE(o.quality, 100);
    QCOMPARE(o.level, 6);
    QVERIFY(!o.smooth);
    QVERIFY(o.colourManagement);
    QVERIFY(!o.verbose);
    QCOMPARE(o.format, SaveAsPng);
    QCOMPARE(o.layout.perLine, 0);
    QCOMPARE(o.layout.align, LineAlign::Start);
    QVERIFY(o.layout.scale);
    QCOMPARE(o.layout.margin, 0);
    QCOMPARE(o.threads, 0);
    // Inputs keep the order given, and nothing about them is checked at parse time.
    QCOMPARE(o.inputs, (QStringList{"a.jpg", "b.gif"}));
}

void tst_MergeArgs::colourSwitches()
{
    const auto parsed =
        parseMergeArguments({"--no-colour-management", "--verbose", "-o", "out.png", "a.jpg"});
    QVERIFY(parsed.error.isEmpty());
    QVERIFY(!parsed.options.colourManagement);
    QVERIFY(parsed.options.verbose);
    QCOMPARE(parsed.options.inputs, QStringList{"a.jpg"});
    // Both the separate-value form and the --name=value form are accepted; 256 is taken here,
    // while errors_data refuses 0 and 257.
    QCOMPARE(parseMergeArguments({"--threads", "3", "-o", "o.png", "a"}).options.threads, 3);
    QCOMPARE(parseMergeArguments({"--threads=256", "-o", "o.png", "a"}).options.threads, 256);
}

void tst_MergeArgs::values_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("gap");
    QTest::addColumn<uint>("color");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("smooth");

    // Every value option at once: ".JPEG" in capitals still selects JPEG, and --smooth after the
    // inputs is still read as an option. #112233 is stored byte-reversed as 0x332211.
    QTest::newRow("everything") << QStringList{"--vertical", "--gap",   "255", "--color",
                                               "#112233",    "--size",  "640", "--quality",
                                               "0",          "--level", "9",   "-o",
                                               "x.JPEG",     "a",       "b",   "--smooth"}
                                << 1 << 255 << 0x332211u << 640 << int(SaveAsJpeg)
                                << QStringList{"a", "b"} << true;
    // #ff0000 becomes 0x0000FF, so red ends up in the low byte.
    QTest::newRow("equals form") << QStringList{"--gap=7", "--color=#ff0000", "-o", "m.gif", "a"}
                                 << 0 << 7 << 0x0000FFu << 0 << int(SaveAsGif) << QStringList{"a"}
                                 << false;
    // Options and inputs may be mixed; a and b stay inputs and m.bmp goes to -o.
    QTest::newRow("options after inputs")
        << QStringList{"a", "-o", "m.bmp", "b", "--gap", "0"} << 0 << 0 << 0xFFFFFFu << 0
        << int(SaveAsBmp) << QStringList{"a", "b"} << false;
    // The extension match ignores case, so .WebP selects WebP; --lossless is a switch with no
    // value.
    QTest::newRow("webp output") << QStringList{"--lossless", "-o", "m.WebP", "a"} << 0 << 0
                                 << 0xFFFFFFu << 0 << int(sfWebp) << QStringList{"a"} << false;
    // After -- every argument is an input, even one starting with a dash or spelling a switch, so
    // smooth stays false.
    QTest::newRow("dash-named input after --")
        << QStringList{"-o", "m.png", "--", "-a.png", "--smooth"} << 0 << 0 << 0xFFFFFFu << 0
        << int(SaveAsPng) << QStringList{"-a.png", "--smooth"} << false;
    QTest::newRow("smooth") << QStringList{"--smooth", "-o", "m.png", "a"} << 0 << 0 << 0xFFFFFFu
                            << 0 << int(SaveAsPng) << QStringList{"a"} << true;
}

void tst_MergeArgs::values()
{
    QFETCH(QStringList, args);
    QFETCH(int, direction);
    QFETCH(int, gap);
    QFETCH(uint, color);
    QFETCH(int, size);
    QFETCH(int, format);
    QFETCH(QStringList, inputs);
    QFETCH(bool, smooth);

    const auto parsed = parseMergeArguments(args);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.options.smooth, smooth);
    QCOMPARE(int(parsed.options.direction), direction);
    QCOMPARE(parsed.options.gap, gap);
    QCOMPARE(parsed.options.color, color);
    // An absent size compares as 0, which is why rows without --size expect 0.
    QCOMPARE(parsed.options.size.value_or(0), size);
    QCOMPARE(int(parsed.options.format), format);
    QCOMPARE(parsed.options.inputs, inputs);
}

void tst_MergeArgs::layout_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<int>("margin");

    // 255 is an accepted margin; errors_data refuses 256.
    QTest::newRow("all four") << QStringList{"--per-line", "5",        "--align", "center",
                                             "--no-scale", "--margin", "255"}
                              << 5 << int(LineAlign::Center) << false << 255;
    // 99 is the largest per-line accepted, as 100 is refused; align names are lower case, and
    // "Center" is refused.
    QTest::newRow("equals form") << QStringList{"--per-line=99", "--align=end", "--margin=0"} << 99
                                 << int(LineAlign::End) << true << 0;
    QTest::newRow("per-line 0 is one line") << QStringList{"--per-line", "0", "--align", "start"}
                                            << 0 << int(LineAlign::Start) << true << 0;
    // A repeated value option replaces the earlier value instead of being an error.
    QTest::newRow("last one counts")
        << QStringList{"--margin", "4", "--margin", "9"} << 0 << int(LineAlign::Start) << true << 9;
}

void tst_MergeArgs::layout()
{
    QFETCH(QStringList, args);
    QFETCH(int, perLine);
    QFETCH(int, align);
    QFETCH(bool, scale);
    QFETCH(int, margin);

    // The output and one input are appended so each row lists only the layout options it tests.
    const auto parsed = parseMergeArguments(args + QStringList{"-o", "m.bmp", "a"});
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.options.layout.perLine, perLine);
    QCOMPARE(int(parsed.options.layout.align), align);
    QCOMPARE(parsed.options.layout.scale, scale);
    QCOMPARE(parsed.options.layout.margin, margin);
    QCOMPARE(parsed.options.inputs, QStringList{"a"});
}

void tst_MergeArgs::frames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("frame");
    QTest::addColumn<uint>("frameColor");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("lineGap");

    // With no frame options, frame, colour and radius are 0 and lineGap is -1, so a line gap of 0
    // given on purpose (last row) stays distinct from none given.
    QTest::newRow("none given: the defaults") << QStringList{} << 0 << 0u << 0 << -1;
    // #FF8000 is stored as 0x0080FF, the same byte reversal as --color; frame and radius of 255
    // are accepted, while frame 256 and a negative radius are refused.
    QTest::newRow("all four") << QStringList{"--frame",  "4",   "--frame-color", "#FF8000",
                                             "--radius", "255", "--line-gap",    "30"}
                              << 4 << 0x0080FFu << 255 << 30;
    QTest::newRow("equals form, line gap 0")
        << QStringList{"--frame=255", "--frame-color=#000001", "--line-gap=0"} << 255 << 0x010000u
        << 0 << 0;
}

void tst_MergeArgs::frames()
{
    QFETCH(QStringList, args);
    QFETCH(int, frame);
    QFETCH(uint, frameColor);
    QFETCH(int, radius);
    QFETCH(int, lineGap);

    const auto parsed = parseMergeArguments(args + QStringList{"-o", "m.bmp", "a"});
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.options.layout.frame, frame);
    QCOMPARE(parsed.options.frameColor, frameColor);
    QCOMPARE(parsed.options.radius, radius);
    QCOMPARE(parsed.options.layout.lineGap, lineGap);
}

void tst_MergeArgs::captions()
{
    // Caption options take both forms too: --caption-place uses the equals form, the rest a
    // separate value.
    const auto parsed = parseMergeArguments({"--captions-from", "names.txt", "--caption-place=over",
                                             "--caption-size", "6", "--caption-color", "#102030",
                                             "--caption-font", "DejaVu Serif", "-o", "m.png", "a"});
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    const CaptionStyle &c = parsed.options.caption;
    // A file of captions means captions of text.
    QCOMPARE(c.kind, CaptionKind::Text);
    QCOMPARE(parsed.options.captionsFrom, QStringLiteral("names.txt"));
    QCOMPARE(c.place, CaptionPlace::Over);
    QCOMPARE(c.size, 6);
    // #102030 is stored reversed as 0x302010; size 6 is accepted while errors_data refuses 5.
    QCOMPARE(c.color, 0x302010u);
    QCOMPARE(c.font, QStringLiteral("DejaVu Serif"));
    // With no caption option at all the kind stays None.
    QCOMPARE(parseMergeArguments({"-o", "m.png", "a"}).options.caption.kind, CaptionKind::None);
}

void tst_MergeArgs::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named"); // the error line must name this

    // Number values must be plain ASCII digits within range: blanks, a sign, an empty value and
    // other scripts' digits are all refused.
    QTest::newRow("gap 256") << QStringList{"--gap", "256", "-o", "o.png", "a"} << "--gap";
    QTest::newRow("gap negative") << QStringList{"--gap", "-1", "-o", "o.png", "a"} << "--gap";
    // Some rows expect the rejected value in the message instead of the option name, such as
    // "ten", "#FFF" and "+3".
    QTest::newRow("gap not a number") << QStringList{"--gap", "ten", "-o", "o.png", "a"} << "ten";
    // Colours need a # followed by six hex digits; a shorter value, a sign, a blank or 0x after
    // the # are refused.
    QTest::newRow("colour without #")
        << QStringList{"--color", "FFFFFF", "-o", "o.png", "a"} << "--color";
    QTest::newRow("colour too short")
        << QStringList{"--color", "#FFF", "-o", "o.png", "a"} << "#FFF";
    QTest::newRow("gap with a leading blank")
        << QStringList{"--gap", " 5", "-o", "o.png", "a"} << "--gap";
    QTest::newRow("gap with a trailing blank")
        << QStringList{"--gap", "5 ", "-o", "o.png", "a"} << "--gap";
    QTest::newRow("gap with a plus sign")
        << QStringList{"--gap", "+5", "-o", "o.png", "a"} << "--gap";
    QTest::newRow("gap empty") << QStringList{"--gap=", "-o", "o.png", "a"} << "--gap";
    QTest::newRow("gap in Arabic-Indic digits")
        << QStringList{"--gap", QString::fromUtf8("\u0665"), "-o", "o.png", "a"} << "--gap";
    QTest::newRow("colour with a plus sign")
        << QStringList{"--color", "#+12345", "-o", "o.png", "a"} << "--color";
    QTest::newRow("colour with a blank")
        << QStringList{"--color", "# 12345", "-o", "o.png", "a"} << "--color";
    QTest::newRow("colour with a minus sign")
        << QStringList{"--color", "#-12345", "-o", "o.png", "a"} << "--color";
    QTest::newRow("colour with 0x")
        << QStringList{"--color", "#0x1234", "-o", "o.png", "a"} << "--color";
    // size must be above 0 and fit a signed 32-bit int; 2147483648 is one past the largest such
    // value.
    QTest::newRow("size 0") << QStringList{"--size", "0", "-o", "o.png", "a"} << "--size";
    QTest::newRow("size past 32 bits")
        << QStringList{"--size", "2147483648", "-o", "o.png", "a"} << "--size";
    // quality 0 is accepted and 101 refused; level 9 is accepted and 10 refused.
    QTest::newRow("quality 101") << QStringList{"--quality", "101", "-o", "o.jpg", "a"}
                                 << "--quality";
    QTest::newRow("level 10") << QStringList{"--level", "10", "-o", "o.png", "a"} << "--level";
    QTest::newRow("threads 0") << QStringList{"--threads", "0", "-o", "o.png", "a"} << "--threads";
    QTest::newRow("threads 257") << QStringList{"--threads", "257", "-o", "o.png", "a"}
                                 << "--threads";
    QTest::newRow("per-line 100") << QStringList{"--per-line", "100", "-o", "o.png", "a"}
                                  << "--per-line";
    QTest::newRow("per-line negative")
        << QStringList{"--per-line", "-2", "-o", "o.png", "a"} << "--per-line";
    QTest::newRow("per-line with a sign")
        << QStringList{"--per-line", "+3", "-o", "o.png", "a"} << "+3";
    QTest::newRow("per-line with a space")
        << QStringList{"--per-line", "3 ", "-o", "o.png", "a"} << "--per-line";
    QTest::newRow("align unknown")
        << QStringList{"--align", "middle", "-o", "o.png", "a"} << "middle";
    QTest::newRow("align in capitals")
        << QStringList{"--align", "Center", "-o", "o.png", "a"} << "--align";
    QTest::newRow("align empty") << QStringList{"--align=", "-o", "o.png", "a"} << "--align";
    // Switches such as --no-scale, --smooth, --lossless, --verbose and --no-colour-management
    // refuse an attached value.
    QTest::newRow("no-scale with a value")
        << QStringList{"--no-scale=1", "-o", "o.png", "a"} << "--no-scale";
    QTest::newRow("margin 256") << QStringList{"--margin", "256", "-o", "o.png", "a"} << "--margin";
    QTest::newRow("margin not a number")
        << QStringList{"--margin", "2px", "-o", "o.png", "a"} << "2px";
    // An option given as the last argument has no value to take, and the message names the option.
    QTest::newRow("margin missing") << QStringList{"-o", "o.png", "a", "--margin"} << "--margin";
    QTest::newRow("value missing") << QStringList{"-o", "o.png", "a", "--gap"} << "--gap";
    QTest::newRow("frame 256") << QStringList{"--frame", "256", "-o", "o.png", "a"} << "--frame";
    QTest::newRow("radius negative")
        << QStringList{"--radius", "-3", "-o", "o.png", "a"} << "--radius";
    QTest::newRow("line gap not a number")
        << QStringList{"--line-gap", "wide", "-o", "o.png", "a"} << "--line-gap";
    QTest::newRow("caption kind unknown")
        << QStringList{"--caption", "title", "-o", "o.png", "a"} << "--caption";
    // --caption text needs the file of captions, and the message points to --captions-from.
    QTest::newRow("caption text without its file")
        << QStringList{"--caption", "text", "-o", "o.png", "a"} << "--captions-from";
    QTest::newRow("caption place unknown")
        << QStringList{"--caption-place", "above", "-o", "o.png", "a"} << "--caption-place";
    QTest::newRow("caption size 5")
        << QStringList{"--caption-size", "5", "-o", "o.png", "a"} << "--caption-size";
    QTest::newRow("caption font empty")
        << QStringList{"--caption-font=", "-o", "o.png", "a"} << "--caption-font";
    QTest::newRow("frame colour without #")
        << QStringList{"--frame-color", "FF0000", "-o", "o.png", "a"} << "--frame-color";
    QTest::newRow("unknown option") << QStringList{"--sharpen", "-o", "o.png", "a"} << "--sharpen";
    QTest::newRow("smooth with a value")
        << QStringList{"--smooth=yes", "-o", "o.png", "a"} << "--smooth takes no value";
    // Without -o the parse fails; the output's extension must be one of the known types, and a
    // name with no extension is refused.
    QTest::newRow("no output") << QStringList{"a", "b"} << "-o";
    QTest::newRow("unknown output type") << QStringList{"-o", "o.tiff", "a"} << "o.tiff";
    QTest::newRow("output without extension") << QStringList{"-o", "merged", "a"} << "merged";
    // At least one input picture is required unless a project is given.
    QTest::newRow("no inputs") << QStringList{"-o", "o.png"} << "input";
    QTest::newRow("lossless with a value")
        << QStringList{"--lossless=1", "-o", "o.webp", "a"} << "--lossless";
    QTest::newRow("no-colour-management with a value")
        << QStringList{"--no-colour-management=1", "-o", "o.png", "a"}
        << "--no-colour-management takes no value";
    QTest::newRow("verbose with a value")
        << QStringList{"--verbose=2", "-o", "o.png", "a"} << "--verbose takes no value";
    // Turns are given as position:angle with an angle of 90, 180 or 270, and positions start at 1.
    QTest::newRow("rotate 45") << QStringList{"--rotate", "1:45", "-o", "o.png", "a"}
                               << "--rotate must be I:90, I:180 or I:270";
    QTest::newRow("rotate 360") << QStringList{"--rotate", "1:360", "-o", "o.png", "a"}
                                << "not \"1:360\"";
    QTest::newRow("rotate without a position")
        << QStringList{"--rotate", "90", "-o", "o.png", "a"} << "--rotate";
    QTest::newRow("rotate picture 0")
        << QStringList{"--rotate", "0:90", "-o", "o.png", "a"} << "--rotate";
    // Each kind of edit may be given only once per picture, whichever option form is used.
    QTest::newRow("rotate one picture twice")
        << QStringList{"--rotate", "1:90", "--rotate=1:90", "-o", "o.png", "a"} << "already turned";
    QTest::newRow("flip d") << QStringList{"--flip", "1:d", "-o", "o.png", "a"} << "--flip must be";
    QTest::newRow("flip h twice") << QStringList{"--flip", "1:h",   "--flip", "1:h",
                                                 "-o",     "o.png", "a"}
                                  << "--flip 1:h is given twice";
    // A crop takes four non-negative numbers, and its rectangle must not be empty.
    QTest::newRow("crop of three numbers")
        << QStringList{"--crop", "1:0,0,5", "-o", "o.png", "a"} << "--crop must be I:X,Y,W,H";
    QTest::newRow("crop with a negative corner")
        << QStringList{"--crop", "1:-1,0,5,5", "-o", "o.png", "a"} << "--crop must be";
    QTest::newRow("crop of no width") << QStringList{"--crop", "1:0,0,0,5", "-o", "o.png", "a"}
                                      << "--crop 1:0,0,0,5: the rectangle is empty";
    QTest::newRow("crop twice") << QStringList{"--crop", "1:0,0,5,5", "--crop", "1:1,1,2,2",
                                               "-o",     "o.png",     "a"}
                                << "already cropped";
    // A project brings its own sheet, pictures and edits, so inputs, sheet settings and edits are
    // all refused with it, and so is an empty project name.
    QTest::newRow("project with inputs")
        << QStringList{"--project", "p.quiltora", "-o", "o.png", "a"} << "give no input pictures";
    QTest::newRow("project with a sheet setting")
        << QStringList{"--project", "p.quiltora", "--frame", "3", "-o", "o.png"}
        << "--frame cannot be given with it";
    QTest::newRow("project with an edit")
        << QStringList{"--project", "p.quiltora", "--flip", "1:v", "-o", "o.png"}
        << "give no --rotate";
    QTest::newRow("project without a name")
        << QStringList{"--project=", "-o", "o.png"} << "--project needs a file name";
}

void tst_MergeArgs::edits()
{
    // Kept by position, in the order the desktop applies them whatever the order given.
    const auto parsed = parseMergeArguments({"--crop", "2:1,2,3,4", "--rotate", "2:270", "--flip",
                                             "2:v", "--flip", "1:h", "-o", "o.png", "a", "b"});
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    // edits is keyed by picture position starting at 1, one entry for each picture named, here
    // pictures 1 and 2.
    QCOMPARE(parsed.options.edits.size(), size_t(2));
    const EditRequest &first = parsed.options.edits.at(1);
    // Picture 1 has only the left-right flip: no turn and no crop.
    QVERIFY(first.flipLeftRight && !first.flipTopBottom && first.quarterTurns == 0 && !first.crop);
    const EditRequest &second = parsed.options.edits.at(2);
    QVERIFY(!second.flipLeftRight && second.flipTopBottom);
    // 270 degrees is stored as three quarter turns.
    QCOMPARE(second.quarterTurns, 3);
    QVERIFY(second.crop == (imaging::Rect{1, 2, 3, 4}));
    // The crop's option is kept as one string, name and value joined by a space.
    QCOMPARE(second.cropOption, QStringLiteral("--crop 2:1,2,3,4"));

    // A 30 x 20 picture flipped top to bottom and turned three quarters is 20 x 30: the crop
    // is measured on that.
    const imaging::PictureSize source{30, 20};
    // Builds the edits measured on the source size; the result is empty when the crop does not
    // fit.
    const auto edits = editsFor(second, source);
    QVERIFY(edits);
    // 30 x 20 flipped and turned is 20 x 30; a 3 x 4 crop at (1, 2) fits inside it, so the edited
    // size is 3 x 4.
    QVERIFY(edits->editedSize(source) == (imaging::PictureSize{3, 4}));
    imaging::PictureEdits expected;
    expected.mirrorTopBottom(source);
    // Three quarter turns are expected as one turn left, applied after the mirror.
    expected.turnLeft(source);
    QVERIFY(expected.setCrop({1, 2, 3, 4}, source));
    QVERIFY(*edits == expected);
    EditRequest outside = second;
    // A width of 21 exceeds the 20 columns of the turned picture, so editsFor returns nothing.
    outside.crop = imaging::Rect{0, 0, 21, 30};
    QVERIFY(!editsFor(outside, source));
}

void tst_MergeArgs::project()
{
    // Output and format options go with a project; the sheet is the project's.
    const auto parsed = parseMergeArguments(
        {"--project", "p.quiltora", "--size", "90", "--smooth", "--quality", "80", "-o", "o.jpg"});
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.options.project, QStringLiteral("p.quiltora"));
    // The size stays optional and is held as a 32-bit int.
    QCOMPARE(parsed.options.size, std::optional<std::int32_t>(90));
    // A project takes no input pictures, so the list stays empty.
    QVERIFY(parsed.options.inputs.isEmpty());
}

void tst_MergeArgs::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const auto parsed = parseMergeArguments(args);
    QVERIFY(!parsed.error.isEmpty());
    QVERIFY2(parsed.error.contains(named), qPrintable(parsed.error));
    // Every error is reported on a single line.
    QVERIFY(!parsed.error.contains(u'\n'));
}

QTEST_APPLESS_MAIN(tst_MergeArgs)
void tst_MergeArgs::fileList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("nullSeparated");
    QTest::addColumn<QStringList>("paths");
    // Line mode skips empty lines, keeps spaces inside names, and keeps a last name that has no
    // newline.
    QTest::newRow("lines, last one unended") << QByteArray("a.png\nb c.jpg\n\nd.gif") << false
                                             << QStringList{"a.png", "b c.jpg", "d.gif"};
    // Carriage returns before newlines are dropped.
    QTest::newRow("carriage returns dropped")
        << QByteArray("a.png\r\nb.png\r\n") << false << QStringList{"a.png", "b.png"};
    // The explicit length of 14 keeps the embedded NUL bytes, which a plain C-string constructor
    // would stop at; in this mode a newline is part of a name.
    QTest::newRow("NUL-ended, newline inside a name")
        << QByteArray("a\nb.png\0c.png\0", 14) << true << QStringList{"a\nb.png", "c.png"};
    // Empty input gives an empty list.
    QTest::newRow("empty") << QByteArray() << false << QStringList{};
}

void tst_MergeArgs::fileList()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, nullSeparated);
    QFETCH(QStringList, paths);
    QCOMPARE(splitFileList(list, nullSeparated), paths);
}

void tst_MergeArgs::progressLines_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("line");
    // A 10-cell bar, the counts 3/300 as passed, and the percentage padded to three places; at 1%
    // after 2 s no estimate is given and the time reads --:--.
    QTest::newRow("too early to tell")
        << 0.01 << 2.0 << "merging [----------] 3/300   1% --:-- left";
    // 25% fills 2 of the 10 cells (2.5 rounded down); a quarter in 10 s projects 40 s in all, so
    // 30 s are left, shown as 0:30.
    QTest::newRow("a quarter after 10 s")
        << 0.25 << 10.0 << "merging [##--------] 3/300  25% 0:30 left";
    // 10% after 400 s projects 4000 s in all, so 3600 s are left, shown with hours as 1:00:00.
    QTest::newRow("over an hour left")
        << 0.1 << 400.0 << "merging [#---------] 3/300  10% 1:00:00 left";
    // At completion the bar is full and 0:00 is left.
    QTest::newRow("done") << 1.0 << 12.0 << "merging [##########] 3/300 100% 0:00 left";
}

void tst_MergeArgs::progressLines()
{
    QFETCH(double, fraction);
    QFETCH(double, seconds);
    QFETCH(QString, line);
    // The last argument is the bar's width in cells, which matches the 10 cells in each expected
    // line.
    QCOMPARE(progressLine(QStringLiteral("merging"), 3, 300, fraction, seconds, 10), line);
}

#include "tst_mergeargs.moc"
