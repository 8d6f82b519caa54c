// SPDX-License-Identifier: MIT
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "compose/mergecomposer.h"
#include "compose/saving.h"
#include "core/progress.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "model/picturelist.h"
#include "model/projectfile.h"
#include "text/captionpainter.h"
#include "../imaging/scrollpages.h"

#include <sys/stat.h>
#include <unistd.h>

using imaging::Bitmap;

namespace {

// Fills a w × h bitmap whose red channel follows x and the seed, green follows y and the seed, and
// blue is x XOR y, each masked to 0..255. Different seeds give different pictures of the same
// size, so a wrong input order or a wrong crop shows up as differing pixels. For example, seed 1
// at x = 3, y = 2 gives red (21 + 50) & 0xFF = 71, green 11 and blue 1.
Bitmap pattern(int seed, int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y,
                       imaging::rgb(std::uint32_t((x * 7 + seed * 50) & 0xFF),
                                    std::uint32_t((y * 5 + seed) & 0xFF),
                                    std::uint32_t((x ^ y) & 0xFF)));
    return b;
}

// Goes through QFile::encodeName, the local 8-bit file-name encoding, so the Cyrillic and Arabic
// names reach the imaging writers as the same bytes the command line passes to the program.
std::filesystem::path fsPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Outcome of one run of the command-line program. exitCode stays -1 when the run times out or
// crashes, so every comparison with 0, 1 or 2 then fails.
struct Run
{
    int exitCode = -1;
    QString err;
};

// Runs the executable whose path is compiled in as QUILTORA_MERGE_EXE and waits at most 60
// seconds. On a timeout it returns the default Run, with an empty error text. Standard output is
// not kept here; tests that check it start their own QProcess.
Run merge(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUILTORA_MERGE_EXE), args);
    Run run;
    if (!p.waitForFinished(60000))
        return run;
    // A crash reports -1, not the exit code, which Qt leaves meaningless for an abnormal exit.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

// Returns the whole file, or an empty array when it cannot be opened. Two missing files would
// therefore compare equal, which is why the byte comparisons also check that a result is not
// empty.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The desktop program's composition with its colour option at its default, as quiltora-merge
// runs without --no-colour-management.
MergeParams colourManaged(MergeParams params)
{
    // The command line manages colour unless told otherwise, so the desktop composition it is
    // compared with must do the same.
    params.colourManaged = true;
    // The DPI comes from a default-constructed Settings: the resolution the desktop states when
    // the inputs do not agree on one.
    params.dpi = Settings{}.dpi;
    return params;
}

} // namespace

// Lets SheetLayout be a column type in the QTest data tables, as in sheetSameBmp_data.
Q_DECLARE_METATYPE(SheetLayout)

class tst_MergeCli : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once before every other slot. Each X_data slot fills a table, and X
    // then runs once per row.
    void initTestCase();
    void sameAsDesktop_data();
    void sameAsDesktop();
    void failures_data();
    void failures();
    void sheetSameBmp_data();
    void sheetSameBmp();
    void sameBytes_data();
    void sameBytes();
    void webpSameBytes_data();
    void webpSameBytes();
    void moreInputsThanFileHandles_data();
    void moreInputsThanFileHandles();
    void filesFrom_data();
    void filesFrom();
    void captionsFromFile();
    void wideResults_data();
    void wideResults();
    void lockedFolder_data();
    void lockedFolder();
    void help();
    void colourSheets_data();
    void colourSheets();
    void convertedPixels();
    void verboseListsNotes();
    void stitchedSameAsDesktop_data();
    void stitchedSameAsDesktop();
    void editedSameBytes_data();
    void editedSameBytes();
    void badEdits_data();
    void badEdits();
    void projectSameBytes();
    void projectRefused_data();
    void projectRefused();

private:
    // One temporary folder for the whole run. It holds the inputs made by initTestCase and most
    // outputs, and it is removed when the test object is destroyed. file() gives a path inside it.
    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }
};

void tst_MergeCli::initTestCase()
{
    // Every input and output below lives in this folder, so nothing can run without it.
    QVERIFY(m_dir.isValid());
    // Static, so the painter outlives every test. Only its address is handed to
    // setCaptionRasterizer, which the captioned sheets use on both the command-line and the
    // desktop side.
    static const CaptionPainter captions;
    setCaptionRasterizer(&captions);
    // The three sizes differ (37 × 23, 91 × 61, 50 × 40), so each scales to a different width at a
    // shared height. Later worked numbers rely on these sizes, for example b.bmp at height 40 in
    // lockedFolder.
    imaging::writePng(pattern(1, 37, 23), fsPath(file("a.png")), 6);
    // Same pattern function with seed 2, written uncompressed; it is also the source for the long
    // Cyrillic-named copy below.
    imaging::writeBmp(pattern(2, 91, 61), fsPath(file("b.bmp")));
    // JPEG at quality 90. Later tests use it as the streamed input, 50 × 40 pixels.
    imaging::writeJpeg(pattern(3, 50, 40), fsPath(file("c.jpg")), 90);
    // Wide enough for a merged PNG of several deflate chunks.
    imaging::writeBmp(pattern(4, 2500, 230), fsPath(file("wide.bmp")));
    // WebP input for the "webp in" rows and webpSameBytes, 45 × 33 pixels.
    imaging::writeWebp(pattern(4, 45, 33), fsPath(file("e.webp")), {50, true, true});
    // Four colours, one of them transparent.
    Bitmap keyed(20, 30);
    // A 20 × 30 picture in 5 × 5 blocks. Blocks where (column block + row block) % 4 is 0 get
    // 0xFF00FF00; the others get red 40 × the column block (0, 40, 80 or 120), green 90 and blue
    // 200.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            keyed.setPixel(x, y,
                           ((x / 5 + y / 5) % 4 == 0)
                               ? 0xFF00FF00u
                               : imaging::rgb(40u * std::uint32_t(x / 5), 90, 200));
    // The block colour 0xFF00FF00 is marked as the GIF's transparent colour, so those blocks show
    // the background colour in the merged results.
    keyed.setTransparentColour(0xFF00FF00u);
    // d.gif is 30 pixels high. The "transparent unscaled" row uses --size 30 so that it keeps its
    // own height.
    imaging::writeGif(keyed, fsPath(file("d.gif")));
    // Copies under non-Latin names. Caption rows draw them as names, and they check that such file
    // names travel through arguments and fsPath unchanged.
    QVERIFY(QFile::copy(file("b.bmp"), file("Длинное имя файла, которое не помещается.bmp")));
    QVERIFY(QFile::copy(file("c.jpg"), file("مرحبا.jpg")));
    // A text file with a picture's neighbours' role; the "input of another type" row expects the
    // program to name it and fail.
    QFile notes(file("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    notes.close();
    // Its header reads; its scan does not. Streamed, it fails only once its rows are read.
    QFile::copy(QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/invalid/oss-fuzz-36829.jpeg"),
                file("fuzz.jpg"));
    // Opening a pipe blocks until someone writes to it.
    QCOMPARE(::mkfifo(QFile::encodeName(file("pipe.png")).constData(), 0600), 0);
    // At a width of 1 its height scales to nothing.
    imaging::writePng(pattern(4, 9, 2), fsPath(file("wide.png")), 6);
    // A PNG cut off in the middle of its data.
    const QByteArray whole = contents(file("a.png"));
    // The first half of a.png's bytes. The write is flushed when cut goes out of scope at the end
    // of initTestCase, before any test runs.
    QFile cut(file("cut.png"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(whole.size() / 2));
    // Pictures to turn, flip and crop: the JPEGs stream, the PNG is decoded whole.
    imaging::writePng(pattern(5, 300, 200), fsPath(file("p300.png")), 6);
    // j300.jpg (300 × 200) and j400.jpg (400 × 300), with p300.png, are the three inputs of the
    // edit and project tests. Their sizes appear in the expected error messages, such as "which is
    // 400 x 300".
    imaging::writeJpeg(pattern(6, 300, 200), fsPath(file("j300.jpg")), 90);
    imaging::writeJpeg(pattern(7, 400, 300), fsPath(file("j400.jpg")), 90);
    // A JPEG whose top decodes and whose last fifth is garbage: the desktop refuses it whole.
    imaging::writeJpeg(pattern(9, 64, 2000), fsPath(file("badend.jpg")), 90);
    // Reads back the freshly written JPEG so its tail can be overwritten in memory.
    QByteArray jpeg = contents(file("badend.jpg"));
    // A fixed seed, so the garbage is the same bytes on every run.
    std::uint32_t noise = 12345;
    // Overwrites from four fifths of the file up to, but not including, the last two bytes, where
    // a JPEG keeps its end-of-image marker. The file therefore still ends like a JPEG while its
    // last rows cannot decode.
    for (qsizetype i = jpeg.size() * 4 / 5; i < jpeg.size() - 2; ++i) {
        // A linear congruential step. Only the top byte of each state is stored, since the low
        // bits of such a generator repeat quickly.
        noise = noise * 1103515245u + 12345u;
        jpeg[i] = char(noise >> 24);
    }
    // WriteOnly truncates, so the damaged bytes replace the file under the same name. The data is
    // flushed when badEnd is destroyed at the end of the function.
    QFile badEnd(file("badend.jpg"));
    QVERIFY(badEnd.open(QIODevice::WriteOnly));
    badEnd.write(jpeg);
}

void tst_MergeCli::sameAsDesktop_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("direction");
    // 0 stands for the list's own target size (targetSizeFor); any other value is the --size
    // given.
    QTest::addColumn<int>("size"); // 0: the smallest
    QTest::addColumn<int>("gap");
    // The colour as MergeParams holds it, with red in the low byte: "#204060" becomes 0x604020 and
    // "#FF0000" becomes 0x0000FF.
    QTest::addColumn<uint>("color");
    QTest::addColumn<bool>("smooth");

    // One input of each decoder: PNG, BMP, JPEG and the keyed GIF.
    const QStringList all = {"a.png", "b.bmp", "c.jpg", "d.gif"};
    QTest::newRow("horizontal, gap and colour")
        << QStringList{"--gap", "10", "--color", "#204060"} << all << "h.png" << 0 << 0 << 10
        << 0x604020u << false;
    QTest::newRow("vertical") << QStringList{"--vertical", "--gap", "3"} << all << "v.png" << 1 << 0
                              << 3 << 0xFFFFFFu << false;
    QTest::newRow("enlarged by --size")
        << QStringList{"--size", "70"} << all << "s.bmp" << 0 << 70 << 0 << 0xFFFFFFu << false;
    // At --size 30 the 30-pixel-high GIF keeps its height while a.png (23 high) is enlarged, and
    // the red background must show through the GIF's transparent blocks.
    QTest::newRow("transparent unscaled")
        << QStringList{"--size", "30", "--color", "#FF0000"} << QStringList{"d.gif", "a.png"}
        << "t.png" << 0 << 30 << 0 << 0x0000FFu << false;
    // A single input still goes through the merge, resized to height 17.
    QTest::newRow("one input") << QStringList{"--size", "17"} << QStringList{"b.bmp"} << "one.png"
                               << 0 << 17 << 0 << 0xFFFFFFu << false;
    // e.webp appears twice around a JPEG. --lossless keeps the WebP output pixel-exact, which the
    // pixel-by-pixel check needs.
    QTest::newRow("webp in, lossless webp out")
        << QStringList{"--lossless", "--gap", "4"} << QStringList{"e.webp", "c.jpg", "e.webp"}
        << "w.webp" << 0 << 0 << 4 << 0xFFFFFFu << false;
    // The same path twice must decode as two independent entries.
    QTest::newRow("same file twice") << QStringList{} << QStringList{"c.jpg", "c.jpg"}
                                     << "twice.png" << 0 << 0 << 0 << 0xFFFFFFu << false;
    // The --smooth rows set the last column, so the desktop side composes with smooth scaling too.
    QTest::newRow("smooth, shrunk") << QStringList{"--smooth", "--gap", "4"} << all << "sm.png" << 0
                                    << 0 << 4 << 0xFFFFFFu << true;
    QTest::newRow("smooth, stacked") << QStringList{"--smooth", "--vertical"} << all << "smv.bmp"
                                     << 1 << 0 << 0 << 0xFFFFFFu << true;
    QTest::newRow("smooth, enlarged by --size") << QStringList{"--size", "70", "--smooth"} << all
                                                << "sms.png" << 0 << 70 << 0 << 0xFFFFFFu << true;
    QTest::newRow("smooth, transparent scaled")
        << QStringList{"--size", "45", "--smooth", "--color", "#FF0000"}
        << QStringList{"d.gif", "c.jpg"} << "smt.png" << 0 << 45 << 0 << 0x0000FFu << true;
}

// Compares decoded pixels, not file bytes. Every output here is lossless (PNG, BMP or lossless
// WebP), so any differing pixel means the two compositions differ.
void tst_MergeCli::sameAsDesktop()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, inputs);
    QFETCH(QString, output);
    QFETCH(int, direction);
    QFETCH(int, size);
    QFETCH(int, gap);
    QFETCH(uint, color);
    QFETCH(bool, smooth);

    // Bare names become paths inside the shared temporary folder.
    QStringList paths;
    for (const auto &name : inputs)
        paths << file(name);
    // The options come first, then -o and the output, then the inputs in order.
    const Run run = merge(options + QStringList{"-o", file(output)} + paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A successful run must print nothing on standard error.
    QVERIFY(run.err.isEmpty());

    PictureList list;
    NoProgress quiet;
    // The desktop path: the same files added to a PictureList, without a parent widget and with no
    // progress reporting.
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    const auto dir = static_cast<MergeDirection>(direction);
    MergeComposer composer;
    // The braces fill direction, size, gap, colour, an empty sheet layout and the smooth flag. A
    // size of 0 in the table falls back to the list's target size for that direction.
    QCOMPARE(composer.composeMerged(
                 list, {dir, size ? size : list.targetSizeFor(dir), gap, color, {}, smooth}, quiet),
             MergeComposer::Status::Done);
    const Bitmap &desktop = composer.result();
    // The output is decoded whatever its format. The size is checked first, so the pixel loop
    // cannot read past either bitmap.
    const Bitmap written = imaging::decodeFile(fsPath(file(output)));
    QCOMPARE(written.width(), desktop.width());
    QCOMPARE(written.height(), desktop.height());
    // Stops at the first differing pixel and reports its coordinates.
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x)
            if (written.pixel(x, y) != desktop.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
}

void tst_MergeCli::sheetSameBmp_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("size"); // 0: the smallest
    QTest::addColumn<int>("gap");
    QTest::addColumn<uint>("color");
    // The SheetLayout expected for the row's options. As the rows show, its first four fields are
    // pictures per line, alignment, whether to scale, and margin.
    QTest::addColumn<SheetLayout>("sheet");

    using enum LineAlign;
    const QStringList all = {"a.png", "b.bmp", "c.jpg", "d.gif"};
    // With no options the sheet is a default layout, a plain single line.
    QTest::newRow("defaults") << QStringList{} << all << false << 0 << 0 << 0xFFFFFFu
                              << SheetLayout{};
    QTest::newRow("rows of 3, centred, margin")
        << QStringList{"--per-line", "3",     "--align", "center",  "--margin",
                       "7",          "--gap", "3",       "--color", "#204060"}
        << all << false << 0 << 3 << 0x604020u << SheetLayout{3, Center, true, 7};
    QTest::newRow("vertical grid, end")
        << QStringList{"--vertical", "--per-line", "3", "--align", "end", "--gap", "2"} << all
        << true << 0 << 2 << 0xFFFFFFu << SheetLayout{3, End, true, 0};
    // --no-scale leaves the third field false, so the mixed sizes stay as stored and End alignment
    // places the smaller pictures within each line.
    QTest::newRow("no-scale, mixed sizes, end")
        << QStringList{"--no-scale", "--align", "end", "--per-line", "2", "--color", "#00FF00"}
        << all << false << 0 << 0 << 0x00FF00u << SheetLayout{2, End, false, 0};
    QTest::newRow("transparent GIF in a no-scale line")
        << QStringList{"--no-scale", "--align", "center", "--color", "#FF0000", "--gap", "5"}
        << QStringList{"d.gif", "a.png", "c.jpg"} << false << 0 << 5 << 0x0000FFu
        << SheetLayout{0, Center, false, 0};
    QTest::newRow("vertical no-scale, centred, margin")
        << QStringList{"--vertical", "--no-scale", "--align", "center", "--margin", "255"} << all
        << true << 0 << 0 << 0xFFFFFFu << SheetLayout{0, Center, false, 255};
    // Taller than the strips in flight, so each buffer comes back for rows of other lines.
    QStringList many;
    for (int i = 0; i < 24; ++i)
        many << all;
    // --size 90 is also passed in the size column, since the desktop side has no target size of
    // its own for it.
    QTest::newRow("many rows of streamed and whole pictures")
        << QStringList{"--per-line", "5",     "--align", "center",  "--size",
                       "90",         "--gap", "9",       "--color", "#102030"}
        << many << false << 90 << 9 << 0x302010u << SheetLayout{5, Center, true, 0};
    // Many lines of pictures that keep their stored sizes, three to a line, with a one-pixel
    // margin.
    QTest::newRow("many no-scale rows")
        << QStringList{"--per-line", "3", "--align", "end", "--no-scale", "--margin", "1"} << many
        << false << 0 << 0 << 0xFFFFFFu << SheetLayout{3, End, false, 1};
    QTest::newRow("smooth rows of 3, centred, margin")
        << QStringList{"--smooth", "--per-line", "3", "--align", "center", "--margin", "4"} << all
        << false << 0 << 0 << 0xFFFFFFu << SheetLayout{3, Center, true, 4};
    QTest::newRow("smooth, many rows, enlarged")
        << QStringList{"--smooth", "--per-line", "5", "--size", "90", "--gap", "9"} << many << false
        << 90 << 9 << 0xFFFFFFu << SheetLayout{5, Start, true, 0};
    // frame and lineGap are set apart from the constructor. The radius and frame colour of this
    // row reach MergeParams in sheetSameBmp, parsed from the options.
    SheetLayout framedGrid{2, Center, true, 3};
    framedGrid.frame = 3;
    framedGrid.lineGap = 6;
    QTest::newRow("framed, rounded grid, line gap")
        << QStringList{"--per-line", "2",       "--align",       "center",  "--margin", "3",
                       "--frame",    "3",       "--line-gap",    "6",       "--gap",    "2",
                       "--color",    "#204060", "--frame-color", "#FF0000", "--radius", "9"}
        << all << false << 0 << 2 << 0x604020u << framedGrid;
    // A one-pixel frame. The 14-pixel radius comes from the options and is larger than the frame.
    SheetLayout roundedOwn{0, End, false, 0};
    roundedOwn.frame = 1;
    QTest::newRow("vertical no-scale, radius past the frame, smooth")
        << QStringList{"--vertical", "--no-scale", "--align", "end",     "--frame",
                       "1",          "--radius",   "14",      "--smooth"}
        << all << true << 0 << 0 << 0xFFFFFFu << roundedOwn;
    // Names in three scripts, one too long for its cell.
    const QStringList named = {"a.png", "Длинное имя файла, которое не помещается.bmp", "مرحبا.jpg",
                               "d.gif"};
    // The captions themselves come from the --caption options, which sheetSameBmp parses into
    // params.caption.
    QTest::newRow("captioned names below, framed, rounded grid")
        << QStringList{"--per-line", "2", "--frame",   "2",    "--radius",        "6",
                       "--gap",      "4", "--caption", "name", "--caption-color", "#2040C0"}
        << named << false << 0 << 4 << 0xFFFFFFu << SheetLayout{2, Start, true, 0, -1, 2};
    // SheetLayout{} is a single column. The caption kind, place, size and font are parsed from the
    // options, and the black background is 0x000000 in either byte order.
    QTest::newRow("numbers over the pictures, large letters, vertical")
        << QStringList{"--vertical",   "--caption",      "number", "--caption-place",
                       "over",         "--caption-size", "14",     "--caption-font",
                       "DejaVu Serif", "--color",        "#000000"}
        << named << true << 0 << 0 << 0x000000u << SheetLayout{};
    // Smooth scaling set on a sheet that keeps stored sizes, two pictures to a column.
    QTest::newRow("smooth vertical grid with no-scale")
        << QStringList{"--smooth", "--vertical", "--per-line", "2", "--no-scale"} << all << true
        << 0 << 0 << 0xFFFFFFu << SheetLayout{2, Start, false, 0};
}

// Compares whole BMP files, so the sheet's pixels and the header the writer produces from the
// plan's info must both match.
void tst_MergeCli::sheetSameBmp()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, inputs);
    QFETCH(bool, vertical);
    QFETCH(int, size);
    QFETCH(int, gap);
    QFETCH(uint, color);
    QFETCH(SheetLayout, sheet);

    QStringList paths;
    for (const auto &name : inputs)
        paths << file(name);
    const QString cli = file(QStringLiteral("sheet-cli.bmp"));
    const Run run = merge(options + QStringList{"-o", cli} + paths);
    // Standard error is not checked here, only the exit code.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // The desktop program's way: the list, its composition, its writer.
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    const auto dir = vertical ? MergeDirection::Vertical : MergeDirection::Horizontal;
    MergeComposer composer;
    // Only the options these rows use are parsed below, each in the way the command line is
    // expected to read it.
    const bool smooth = options.contains(QStringLiteral("--smooth"));
    // Built from the table; the parsing below fills in the frame colour, radius and captions.
    MergeParams params{dir, size ? size : list.targetSizeFor(dir), gap, color, sheet, smooth};
    // "#FF0000".mid(1) is "FF0000", read as 0xFF0000. An opaque alpha is added, and
    // settingsColourFromPixel turns that pixel into the colour form the settings use.
    if (const auto at = options.indexOf(QStringLiteral("--frame-color")); at >= 0)
        params.frameColor = imaging::settingsColourFromPixel(
            0xFF000000u | options[at + 1].mid(1).toUInt(nullptr, 16));
    if (const auto at = options.indexOf(QStringLiteral("--radius")); at >= 0)
        params.radius = options[at + 1].toInt();
    // Any --caption value other than "name" is taken as Number, the only other value the rows use.
    if (const auto at = options.indexOf(QStringLiteral("--caption")); at >= 0)
        params.caption.kind = options[at + 1] == u"name" ? CaptionKind::Name : CaptionKind::Number;
    // contains() matches a whole list element, so this finds the value "over" given after
    // --caption-place.
    if (options.contains(QStringLiteral("over")))
        params.caption.place = CaptionPlace::Over;
    if (const auto at = options.indexOf(QStringLiteral("--caption-size")); at >= 0)
        params.caption.size = options[at + 1].toInt();
    if (const auto at = options.indexOf(QStringLiteral("--caption-color")); at >= 0)
        params.caption.color = imaging::settingsColourFromPixel(
            0xFF000000u | options[at + 1].mid(1).toUInt(nullptr, 16));
    if (const auto at = options.indexOf(QStringLiteral("--caption-font")); at >= 0)
        params.caption.font = options[at + 1];
    // Applied last, so the colour flag and the DPI are not overwritten by the parsing above.
    params = colourManaged(params);
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    const QString desktop = file(QStringLiteral("sheet-desktop.bmp"));
    // The desktop's writer with default save parameters. composer.plan().info carries what the
    // sheet states about itself, which the BMP header is written from.
    QVERIFY(writePictureFile(composer.result(), desktop, SaveAsBmp, SaveParameters{}, {},
                             composer.plan().info)
                .saved);
    const QByteArray expected = contents(desktop);
    // Guards against two unreadable files comparing equal.
    QVERIFY(!expected.isEmpty());
    QVERIFY2(contents(cli) == expected, "the files differ");
}

void tst_MergeCli::failures_data()
{
    // args are passed after "-o out". Arguments with a dot are taken as file names in the shared
    // folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    // 1 for inputs or outputs that fail, 2 for options the program refuses, as the rows show.
    QTest::addColumn<int>("exitCode");

    // The damaged file sits between two good ones; the message must name it and nothing may be
    // written.
    QTest::newRow("damaged input") << QStringList{"a.png", "cut.png", "b.bmp"} << "cut.png" << 1;
    QTest::newRow("missing input") << QStringList{"a.png", "nothing.png"} << "nothing.png" << 1;
    QTest::newRow("input of another type") << QStringList{"a.png", "notes.txt"} << "notes.txt" << 1;
    // A gap of 300 is refused as an option; the message names "--gap".
    QTest::newRow("bad gap") << QStringList{"--gap", "300", "a.png"} << "--gap" << 2;
    QTest::newRow("bad alignment") << QStringList{"--align", "left", "a.png"} << "--align" << 2;
    // One picture per line at a size of 1.5 billion pixels: the refusal names the output, because
    // the result is what cannot be made.
    QTest::newRow("grid too large")
        << QStringList{"--per-line", "1", "--size", "1500000000", "--gap", "255", "a.png", "b.bmp"}
        << "out.png" << 1;
    // Both fuzz.jpg and cut.png are damaged; only the earlier one in the argument list may be
    // reported.
    QTest::newRow("first failure in list order")
        << QStringList{"a.png", "fuzz.jpg", "cut.png"} << "fuzz.jpg" << 1;
    QTest::newRow("damaged input scaled to nothing")
        << QStringList{"a.png", "fuzz.jpg"} << "fuzz.jpg" << 1;
    // The crop keeps only the top 10 rows of badend.jpg, which decode, yet the run must still fail
    // on its damaged end, as the desktop refuses the file whole.
    QTest::newRow("damaged input below its crop")
        << QStringList{"--crop", "2:0,0,64,10", "a.png", "badend.jpg"} << "badend.jpg" << 1;
    QTest::newRow("damaged input turned")
        << QStringList{"--rotate", "2:90", "a.png", "fuzz.jpg"} << "fuzz.jpg" << 1;
    // The FIFO from initTestCase; the run must end with an error naming it within merge's timeout.
    QTest::newRow("pipe as input") << QStringList{"a.png", "pipe.png"} << "pipe.png" << 1;
    // wide.png is 9 × 2. Stacked at a width of 1, its height is 2/9 of a pixel, nothing, and the
    // program reports that the result "is empty".
    QTest::newRow("empty") << QStringList{"--vertical", "--size", "1", "wide.png"} << "is empty"
                           << 1;
    // Even larger than the grid row, on a single line of two pictures.
    QTest::newRow("too large") << QStringList{"--size", "2000000000", "a.png", "b.bmp"} << "out.png"
                               << 1;
}

void tst_MergeCli::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QFETCH(int, exitCode);

    // fuzz.jpg is copied without a check in initTestCase, so rows that need it are skipped when
    // the shared test images are absent.
    if (args.contains(QStringLiteral("fuzz.jpg")) && !QFile::exists(file("fuzz.jpg")))
        QSKIP("the shared test images are missing");
    // A folder of its own, so the file count at the end sees only what this run left behind.
    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString out = outDir.filePath(QStringLiteral("out.png"));
    // A known earlier result that every failure must leave untouched.
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous result");
    old.close();

    QStringList full{"-o", out};
    // "2:0,0,64,10" and "1500000000" contain no dot, so they pass unchanged; "a.png" becomes a
    // path.
    for (const auto &a : args)
        full << (a.contains(u'.') ? file(a) : a);
    const Run run = merge(full);
    QCOMPARE(run.exitCode, exitCode);
    // Exactly one line of error text, ending with a newline.
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QCOMPARE(contents(out), QByteArray("previous result"));
    // Exactly one file, counting hidden ones, must remain: the earlier out.png, with no temporary
    // file left behind.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_MergeCli::sameBytes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("direction");
    // The JPEG quality or PNG level given to the desktop writer. Rows without --quality or --level
    // expect the command line's defaults to be quality 100 and level 6.
    QTest::addColumn<int>("setting"); // JPEG quality or PNG level

    // c.jpg twice, with BMP and GIF between, mixes streamed and whole decoding.
    const QStringList mixed = {"c.jpg", "b.bmp", "c.jpg", "d.gif"};
    QTest::newRow("JPEG, horizontal, quality 100")
        << QStringList{"--gap", "5"} << mixed << "same.jpg" << 0 << 100;
    QTest::newRow("JPEG, vertical, quality 0")
        << QStringList{"--vertical", "--gap", "5", "--quality", "0"} << mixed << "same-v.jpg" << 1
        << 0;
    QTest::newRow("JPEG, smooth, quality 90")
        << QStringList{"--gap", "5", "--quality", "90", "--smooth"} << mixed << "same-s.jpg" << 0
        << 90;
    QTest::newRow("PNG level 6") << QStringList{"--gap", "5"} << mixed << "same.png" << 0 << 6;
    // Seven deflate chunks, deflated on every core.
    QTest::newRow("PNG level 6, several chunks")
        << QStringList{"--gap", "5"} << QStringList{"wide.bmp", "wide.bmp"} << "wide.png" << 0 << 6;
    // Whatever the number of threads, the same file.
    QTest::newRow("PNG level 6, several chunks, one thread")
        << QStringList{"--gap", "5", "--threads", "1"} << QStringList{"wide.bmp", "wide.bmp"}
        << "wide1.png" << 0 << 6;
    QTest::newRow("PNG level 6, several chunks, five threads")
        << QStringList{"--gap", "5", "--threads", "5"} << QStringList{"wide.bmp", "wide.bmp"}
        << "wide5.png" << 0 << 6;
    QTest::newRow("JPEG, one thread")
        << QStringList{"--gap", "5", "--threads", "1"} << mixed << "same1.jpg" << 0 << 100;
    QTest::newRow("PNG level 0, several chunks")
        << QStringList{"--gap", "5", "--level", "0"} << QStringList{"wide.bmp", "wide.bmp"}
        << "wide0.png" << 0 << 0;
    QTest::newRow("PNG level 9, vertical")
        << QStringList{"--vertical", "--gap", "5", "--level", "9"} << mixed << "same9.png" << 1
        << 9;
    // BMP and GIF take neither setting, so the column value is not used.
    QTest::newRow("BMP") << QStringList{"--gap", "5"} << mixed << "same.bmp" << 0 << 0;
    QTest::newRow("GIF") << QStringList{"--vertical"} << mixed << "same.gif" << 1 << 0;
}

// Each row writes one file through the command line and one through the desktop writer, then
// compares them byte for byte.
void tst_MergeCli::sameBytes()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, inputs);
    QFETCH(QString, output);
    QFETCH(int, direction);
    QFETCH(int, setting);

    // Streamed and encoded in strips, the file is the desktop program's save, byte for byte.
    QStringList paths;
    for (const auto &name : inputs)
        paths << file(name);
    const QString out = file(output);
    const Run run = merge(options + QStringList{"-o", out} + paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    const auto dir = static_cast<MergeDirection>(direction);
    // Every --gap in these rows is 5, so the value is not parsed.
    const int gap = options.contains(QStringLiteral("--gap")) ? 5 : 0;
    MergeComposer composer;
    const bool smooth = options.contains(QStringLiteral("--smooth"));
    // White background, the list's target size and no sheet layout, as the rows give no other
    // options.
    QCOMPARE(
        composer.composeMerged(
            list, colourManaged({dir, list.targetSizeFor(dir), gap, 0xFFFFFF, {}, smooth}), quiet),
        MergeComposer::Status::Done);
    // The desktop program's own save of its composition.
    const QString desktop = file(QStringLiteral("desktop-") + output);
    SaveParameters parameters;
    // Both fields get the setting; the writer uses whichever its format needs.
    parameters.jpegQuality = std::uint8_t(setting);
    parameters.pngLevel = std::uint8_t(setting);
    // saveFormatFromPath picks the format from the extension, as the command line does from the -o
    // name.
    QVERIFY(writePictureFile(composer.result(), desktop, saveFormatFromPath(desktop), parameters,
                             {}, composer.plan().info)
                .saved);
    const QByteArray written = contents(out);
    QVERIFY(!written.isEmpty());
    // The sizes are compared first, so a mismatch reports two numbers before the bare byte
    // comparison.
    QCOMPARE(written.size(), contents(desktop).size());
    QVERIFY(written == contents(desktop));
}

void tst_MergeCli::webpSameBytes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("lossless");
    // The default row expects the command line's default quality to equal the desktop's default
    // webpQuality.
    QTest::newRow("default quality") << QStringList{} << int(SaveParameters{}.webpQuality) << false;
    QTest::newRow("quality 30") << QStringList{"--quality", "30"} << 30 << false;
    // The "--quality=0" form is accepted too. With --lossless the same option sets the value the
    // writer treats as effort.
    QTest::newRow("lossless, effort 0") << QStringList{"--lossless", "--quality=0"} << 0 << true;
}

void tst_MergeCli::webpSameBytes()
{
    QFETCH(QStringList, options);
    QFETCH(int, quality);
    QFETCH(bool, lossless);

    // The merged picture goes through the desktop program's save routine with the same
    // parameters; both files must be the same bytes.
    const QStringList paths = {file("e.webp"), file("b.bmp"), file("d.gif")};
    // Each quality gets its own file name, so rows do not overwrite one another's results.
    const QString out = file(QStringLiteral("same%1.webp").arg(quality));
    // The gap of 2 is passed after -o; the desktop side uses 2 too.
    const Run run = merge(options + QStringList{"-o", out, "--gap", "2"} + paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    MergeComposer composer;
    // Only four fields are given; the layout and the smooth flag take their defaults.
    QCOMPARE(composer.composeMerged(
                 list,
                 colourManaged({MergeDirection::Horizontal,
                                list.targetSizeFor(MergeDirection::Horizontal), 2, 0xFFFFFF}),
                 quiet),
             MergeComposer::Status::Done);
    SaveParameters parameters;
    parameters.webpQuality = std::uint8_t(quality);
    // webpLossless is numeric, so the flag becomes 1 or 0.
    parameters.webpLossless = lossless ? 1 : 0;
    const QString desktop = file(QStringLiteral("desktop%1.webp").arg(quality));
    QVERIFY(
        writePictureFile(composer.result(), desktop, sfWebp, parameters, {}, composer.plan().info)
            .saved);
    QCOMPARE(contents(out), contents(desktop));
    QVERIFY(!contents(out).isEmpty());
}

void tst_MergeCli::moreInputsThanFileHandles_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("stacked") << true;
    // Side by side every picture is under way at once, yet none holds its file between reads.
    QTest::newRow("side by side") << false;
}

// 200 inputs under a limit of 40 open files, so the program must not keep a handle per input.
void tst_MergeCli::moreInputsThanFileHandles()
{
    QFETCH(bool, vertical);
    // All 200 inputs are the same 50 × 40 JPEG.
    QStringList args{"-o", file("many.png")};
    if (vertical)
        args << QStringLiteral("--vertical");
    for (int i = 0; i < 200; ++i)
        args << file("c.jpg");
    QProcess p;
    // sh sets the limit and then execs the program: "$0" is the executable and "$@" the arguments,
    // and since exec replaces the shell, the exit code is the program's own.
    p.start(QStringLiteral("sh"), QStringList{"-c", "ulimit -n 40 && exec \"$0\" \"$@\"",
                                              QStringLiteral(QUILTORA_MERGE_EXE)} +
                                      args);
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const auto info = imaging::readInfo(fsPath(file("many.png")));
    // Every copy keeps its own size, so stacked the height is 200 × 40 = 8000 and side by side the
    // width is 200 × 50 = 10000.
    QCOMPARE(vertical ? info.height : info.width, 200 * (vertical ? 40 : 50));
}

void tst_MergeCli::filesFrom_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("lines") << "lines";
    QTest::newRow("lines with carriage returns") << "crlf";
    QTest::newRow("NUL-separated") << "null";
    QTest::newRow("standard input") << "stdin";
}

// The list must give the same bytes as naming all four files on the command line in the order a,
// b, c, d.
void tst_MergeCli::filesFrom()
{
    QFETCH(QString, how);
    QTemporaryDir outDir;
    // The reference result, with every input named on the command line.
    const QString expected = outDir.filePath(QStringLiteral("args.png"));
    const Run direct = merge(
        {"--gap", "3", "-o", expected, file("a.png"), file("b.bmp"), file("c.jpg"), file("d.gif")});
    QVERIFY2(direct.exitCode == 0, qPrintable(direct.err));

    // One input on the command line, the rest from the list, after it.
    const QStringList listed{file("b.bmp"), file("c.jpg"), file("d.gif")};
    // NUL for --null, CR LF or LF otherwise. The CR LF row checks that a trailing carriage return
    // is not taken as part of a name.
    const QByteArray separator = how == u"null"   ? QByteArray(1, '\0')
                                 : how == u"crlf" ? QByteArray("\r\n")
                                                  : QByteArray("\n");
    // Each name is written as its local 8-bit bytes, followed by a separator, including after the
    // last one.
    QByteArray list;
    for (const auto &name : listed)
        list += QFile::encodeName(name) + separator;
    const QString listFile = outDir.filePath(QStringLiteral("list"));
    QFile f(listFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(list);
    f.close();

    const QString out = outDir.filePath(QStringLiteral("list.png"));
    // "-" reads the list from standard input.
    QStringList args{"--gap", "3", "-o", out, "--files-from", how == u"stdin" ? "-" : listFile};
    if (how == u"null")
        args << QStringLiteral("--null");
    // a.png comes after --files-from yet must be first in the result: inputs named on the command
    // line precede the listed ones.
    args << file("a.png");
    QProcess p;
    p.start(QStringLiteral(QUILTORA_MERGE_EXE), args);
    // The list is written only for the standard input row. The write channel is closed in every
    // case, so the program sees the end of its input.
    if (how == u"stdin")
        p.write(list);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QCOMPARE(contents(out), contents(expected));
}

// The file's captions must match texts set with setCaption on the desktop, where an empty text
// falls back to the list name.
void tst_MergeCli::captionsFromFile()
{
    // The desktop's texts are those typed in the list, and the list name where none was; a
    // file gives the same texts, a blank line standing for none typed.
    const QStringList inputs = {"a.png", "Длинное имя файла, которое не помещается.bmp",
                                "مرحبا.jpg"};
    // The second entry is empty, which the desktop treats as no text typed.
    const QStringList typed = {"Ηλιοβασίλεμα στην προβλήτα", QString(), "夕焼けの桟橋"};
    const QStringList lines = typed;
    QTemporaryDir outDir;
    const QString texts = outDir.filePath(QStringLiteral("captions.txt"));
    QFile f(texts);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Lines joined with LF, the last ended with CR LF. The empty middle entry becomes a blank
    // line, and the final carriage return must not end up in the caption.
    f.write(lines.join(u'\n').toUtf8() + "\r\n");
    f.close();
    QStringList paths;
    for (const auto &name : inputs)
        paths << file(name);
    const QString cli = outDir.filePath(QStringLiteral("cli.bmp"));
    // No --caption option is given; the texts from the file alone make the command line caption
    // the pictures, matched by CaptionKind::Text below.
    const Run run = merge(QStringList{"--captions-from", texts, "--caption-place", "over",
                                      "--frame", "5", "--radius", "20", "-o", cli} +
                          paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    // The empty QString for index 1 is set too, as typing nothing would.
    for (int i = 0; i < list.count(); ++i)
        list.setCaption(i, typed[i]);
    // White background, no gap, the horizontal target size.
    MergeParams params{MergeDirection::Horizontal, list.targetSizeFor(MergeDirection::Horizontal),
                       0, 0xFFFFFF};
    // The frame and radius match "--frame 5 --radius 20".
    params.layout.frame = 5;
    params.radius = 20;
    params.caption.kind = CaptionKind::Text;
    params.caption.place = CaptionPlace::Over;
    MergeComposer composer;
    QCOMPARE(composer.composeMerged(list, colourManaged(params), quiet),
             MergeComposer::Status::Done);
    const QString desktop = outDir.filePath(QStringLiteral("desktop.bmp"));
    QVERIFY(writePictureFile(composer.result(), desktop, SaveAsBmp, SaveParameters{}, {},
                             composer.plan().info)
                .saved);
    QVERIFY2(contents(cli) == contents(desktop), "the files differ");
}

void tst_MergeCli::wideResults_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("output");
    // Empty when the output must be written; otherwise a text the error message must contain.
    QTest::addColumn<QString>("refusal"); // empty when written
    // libpng's own default refuses more than a million pixels a side.
    QTest::newRow("png over a million pixels wide") << 1'000'001 << "wide.png" << QString();
    // 65,500 is still within JPEG's limit; one pixel more is refused.
    QTest::newRow("jpeg at its 65,500 pixels") << 65'500 << "wide.jpg" << QString();
    QTest::newRow("jpeg over 65,500 pixels wide")
        << 65'501 << "wide.jpg"
        << "too large for JPEG, which holds at most 65,500 pixels a side; PNG, GIF or BMP can hold "
           "it";
    QTest::newRow("gif over 65,535 pixels wide")
        << 65'536 << "wide.gif"
        << "too large for GIF, which holds at most 65,535 pixels a side and 536,870,912 pixels "
           "in all; PNG or BMP can hold it";
    QTest::newRow("webp over 16,383 pixels wide")
        << 16'384 << "wide.webp"
        << "too large for WebP, which holds at most 16,383 pixels a side and 536,870,912 pixels "
           "in all; JPEG, PNG, GIF or BMP can hold it";
}

// A single input one pixel high, as wide as the row asks, written to each format.
void tst_MergeCli::wideResults()
{
    QFETCH(int, width);
    QFETCH(QString, output);
    QFETCH(QString, refusal);
    // Named by width, so rows do not reuse one another's strip.
    const QString in = file(QStringLiteral("strip%1.bmp").arg(width));
    imaging::writeBmp(pattern(5, width, 1), fsPath(in));
    QTemporaryDir outDir;
    const QString out = outDir.filePath(output);
    // An earlier result that a refusal must leave as it was.
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous result");
    old.close();
    const Run run = merge({"-o", out, in});
    // A refusal must exit with 1, name the output file and give the format's limit and the formats
    // that can hold the result.
    if (!refusal.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(output) && run.err.contains(refusal), qPrintable(run.err));
        QCOMPARE(contents(out), QByteArray("previous result"));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const Bitmap back = imaging::decodeFile(fsPath(out));
    QCOMPARE(back.width(), width);
    // Only PNG is lossless here. At its own height of 1 the strip is copied 1:1, so its last pixel
    // must be the source's last pixel.
    if (output.endsWith(u".png"))
        QCOMPARE(back.pixel(width - 1, 0), pattern(5, width, 1).pixel(width - 1, 0));
}

void tst_MergeCli::lockedFolder_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("inputs");
    // Whether the output must be written (exit 0) or the run must fail, leaving the first input
    // unchanged.
    QTest::addColumn<bool>("written");
    // The output is also the first input, a JPEG read row by row as the result is written:
    // the input must be read to the end before the file changes.
    QTest::newRow("output is an input") << QStringList() << QStringList{"own.jpg", "b.bmp"} << true;
    // Its scan fails only once the result is being written (stacked at its width of 3).
    QTest::newRow("damaged later input")
        << QStringList{"--vertical"} << QStringList{"own.jpg", "fuzz.jpg"} << false;
}

// The folder's mode 0555 forbids creating or renaming files in it, while the inputs' mode 0666
// still lets them be rewritten in place, so the program can only overwrite the output file itself.
void tst_MergeCli::lockedFolder()
{
    // A folder where the output may be written but no new file created. The superuser ignores
    // folder permissions, so then the program runs as nobody.
    QFETCH(QStringList, options);
    QFETCH(QStringList, inputs);
    QFETCH(bool, written);
    // Skipped when the shared fuzz image was not copied.
    if (inputs.contains(QStringLiteral("fuzz.jpg")) && !QFile::exists(file("fuzz.jpg")))
        QSKIP("the shared test images are missing");
    // Under the superuser, setpriv is needed to drop to uid and gid 65534, since root would ignore
    // the folder's mode.
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is needed to run as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    // own.jpg is a copy of c.jpg. Every copy is made writable for everyone, so uid 65534 can
    // rewrite it.
    for (const auto &name : inputs) {
        const QString path = dir.filePath(name);
        QVERIFY(QFile::copy(file(name == u"own.jpg" ? QStringLiteral("c.jpg") : name), path));
        ::chmod(QFile::encodeName(path).constData(), 0666);
        paths << path;
    }
    // The first input's bytes before the run, to check that a failure leaves it untouched.
    const QByteArray before = contents(paths[0]);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
    // -o names the first input, so the output is also read as input.
    const QStringList args = options + QStringList{"-o", paths[0]} + paths;
    QProcess p;
    if (root)
        p.start(QStringLiteral("setpriv"),
                QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                            QStringLiteral(QUILTORA_MERGE_EXE)} +
                    args);
    else
        p.start(QStringLiteral(QUILTORA_MERGE_EXE), args);
    // The folder is made writable again afterwards, so QTemporaryDir can remove it.
    QVERIFY(p.waitForFinished(60000));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // No file may have been created beside the inputs: the count equals the number of inputs.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), inputs.size());
    // A failing later input must be named, and the first input, which is also the output, must
    // keep its bytes.
    if (!written) {
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(u"fuzz.jpg"), qPrintable(err));
        QCOMPARE(contents(paths[0]), before);
        return;
    }
    QVERIFY2(p.exitCode() == 0, qPrintable(err));
    // c.jpg (50 x 40) and b.bmp (91 x 61) side by side at the height of 40.
    const auto info = imaging::readInfo(fsPath(paths[0]));
    // b.bmp (91 × 61) at height 40 is 91 × 40 / 61 ≈ 59.7 pixels, rounded to 60, so the width is
    // 50 + 60 = 110.
    QCOMPARE(info.height, 40);
    QCOMPARE(info.width, 50 + 60);
}

// --help must exit with 0 and name every listed option on standard output, along with the ".webp"
// output type.
void tst_MergeCli::help()
{
    QProcess p;
    p.start(QStringLiteral(QUILTORA_MERGE_EXE), {"--help"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput());
    for (const char *option : {"--vertical", "--gap", "--color", "--size", "--per-line", "--align",
                               "--no-scale", "--margin", "--smooth", "--quality", "--level",
                               "--lossless", "-o", ".webp", "--no-colour-management", "--verbose"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

void tst_MergeCli::colourSheets_data()
{
    QTest::addColumn<QStringList>("options");
    // Inputs containing a slash are read from QUILTORA_TESTIMAGES_DIR; the rest come from the
    // shared temporary folder.
    QTest::addColumn<QStringList>("inputs"); // with a slash: from the shared test pictures
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("managed");
    QTest::addColumn<bool>("carriesProfile"); // the first input's, else none
    // A positive value is the DPI the output must state, 0 means it must state none (BMP exempt),
    // and -1 skips the check.
    QTest::addColumn<int>("dpi");             // stated; 0 none; -1 not checked

    const QString adobe = QStringLiteral("jpeg/icc-sample.jpg"); // Adobe RGB, 299.999 dpi
    const QString p3 = QStringLiteral("jpeg/icc-apple_gainmap_old.jpg");
    const QString dpi200 = QStringLiteral("jpeg/photoshop-200dpi.jpg");
    // Mixed profiles: the sheet is sRGB and carries no profile, and it states the DPI setting of
    // 300.
    QTest::newRow("Adobe RGB beside sRGB, PNG: sRGB, the DPI setting")
        << QStringList{} << QStringList{adobe, "c.jpg", "a.png"} << "mixed.png" << true << false
        << 300;
    QTest::newRow("Adobe RGB beside sRGB, JPEG")
        << QStringList{"--gap", "3"} << QStringList{"c.jpg", adobe} << "mixed.jpg" << true << false
        << 300;
    QTest::newRow("Display P3 beside sRGB and a transparent GIF, smooth BMP")
        << QStringList{"--smooth"} << QStringList{p3, "c.jpg", "d.gif"} << "mixed.bmp" << true
        << false << 300;
    QTest::newRow("Display P3 beside a transparent GIF unscaled, PNG")
        << QStringList{"--no-scale", "--color", "#FF0000"} << QStringList{"d.gif", p3}
        << "mixed-keyed.png" << true << false << 300;
    // Both inputs share one profile, so the JPEG carries that profile. The DPI is not checked.
    QTest::newRow("Display P3 shared, JPEG carries it")
        << QStringList{} << QStringList{p3, p3} << "shared.jpg" << true << true << -1;
    QTest::newRow("Adobe RGB shared, smooth PNG carries it")
        << QStringList{"--smooth", "--size", "300"} << QStringList{adobe, adobe} << "shared.png"
        << true << true << 300;
    QTest::newRow("Adobe RGB shared, WebP carries it")
        << QStringList{"--lossless"} << QStringList{adobe, adobe} << "shared.webp" << true << true
        << -1;
    // BMP and GIF do not carry the shared profile; the sheet is written converted to sRGB instead.
    QTest::newRow("Adobe RGB shared, BMP is converted to sRGB")
        << QStringList{} << QStringList{adobe, adobe} << "shared.bmp" << true << false << 300;
    QTest::newRow("Adobe RGB shared, GIF is converted to sRGB")
        << QStringList{} << QStringList{adobe, adobe} << "shared.gif" << true << false << -1;
    // Both inputs state 200 dpi, so the sheet states 200. With differing resolutions it states the
    // setting, 300.
    QTest::newRow("resolutions agree")
        << QStringList{} << QStringList{dpi200, dpi200} << "agree.png" << true << false << 200;
    QTest::newRow("resolutions differ: the DPI setting")
        << QStringList{} << QStringList{dpi200, "jpeg/exif-200dpcm.jpg"} << "differ.jpg" << true
        << false << 300;
    // With --no-colour-management the pixels stay as stored, and no profile or resolution is
    // stated.
    QTest::newRow("off: Adobe RGB beside sRGB as stored")
        << QStringList{} << QStringList{adobe, "c.jpg"} << "off-mixed.png" << false << false << 0;
    QTest::newRow("off: Adobe RGB shared, nothing stated")
        << QStringList{} << QStringList{adobe, adobe} << "off-shared.jpg" << false << false << 0;
}

// Compares the command line with the desktop byte for byte, and then checks what the written file
// states about its colour and resolution.
void tst_MergeCli::colourSheets()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, inputs);
    QFETCH(QString, output);
    QFETCH(bool, managed);
    QFETCH(bool, carriesProfile);
    QFETCH(int, dpi);

    const QString images = QStringLiteral(QUILTORA_TESTIMAGES_DIR);
    QStringList paths;
    for (const auto &name : inputs)
        paths << (name.contains(u'/') ? images + u'/' + name : file(name));
    // Any absent shared picture skips the whole row.
    for (const auto &path : paths)
        if (!QFileInfo::exists(path))
            QSKIP("the shared test pictures with colour profiles are missing");

    const QString out = file(output);
    const QStringList off =
        managed ? QStringList{} : QStringList{QStringLiteral("--no-colour-management")};
    const Run run = merge(options + off + QStringList{"-o", out} + paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // The desktop program with its option set the same way: the list, the viewer's
    // composition, the save.
    const auto restore = qScopeGuard([] { g_settings.colourManagement = 1; });
    // Set before addFiles, so that reading the pictures and composing them follow the same choice
    // as --no-colour-management.
    g_settings.colourManagement = managed ? 1 : 0;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    const auto dir = MergeDirection::Horizontal;
    std::int32_t size = list.targetSizeFor(dir);
    // The size is parsed from --size only when it is given; otherwise it is the list's target
    // size.
    if (const auto at = options.indexOf(QStringLiteral("--size")); at >= 0)
        size = options[at + 1].toInt();
    SheetLayout layout;
    layout.scale = !options.contains(QStringLiteral("--no-scale"));
    // Only "#FF0000" occurs, stored with red in the low byte as 0x0000FF.
    const std::uint32_t colour =
        options.contains(QStringLiteral("#FF0000")) ? 0x0000FFu : 0xFFFFFFu;
    // Every --gap in these rows is 3.
    const int gap = options.contains(QStringLiteral("--gap")) ? 3 : 0;
    MergeParams params(dir, size, gap, colour, layout,
                       options.contains(QStringLiteral("--smooth")));
    // Unmanaged rows keep the MergeParams defaults rather than going through colourManaged.
    if (managed)
        params = colourManaged(params);
    MergeComposer composer;
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    SaveParameters parameters;
    // --lossless is the only save option the rows use; everything else stays at its default.
    parameters.webpLossless = options.contains(QStringLiteral("--lossless")) ? 1 : 0;
    const QString desktop = file(QStringLiteral("desktop-") + output);
    QVERIFY(writePictureFile(composer.result(), desktop, saveFormatFromPath(desktop), parameters,
                             {}, composer.plan().info)
                .saved);
    const QByteArray written = contents(out);
    QVERIFY(!written.isEmpty());
    QVERIFY2(written == contents(desktop), "quiltora-merge and the desktop wrote different files");

    // A BMP of a sheet in a shared wide-gamut profile is that sheet converted to sRGB.
    if (output.endsWith(QLatin1String(".bmp")) && !composer.plan().info.profile.isEmpty()) {
        Bitmap expected = composer.result();
        imaging::convertToSrgb(expected, composer.plan().info.profile);
        const Bitmap bmp = imaging::decodeFile(fsPath(out));
        QCOMPARE(bmp.height(), expected.height());
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += bmp.pixel(x, y) != (expected.pixel(x, y) | 0xFF000000u);
        QCOMPARE(differing, 0);
        // At least one of two sample pixels must differ from the unconverted composition, so the
        // check above cannot pass with no conversion at all.
        QVERIFY(!(bmp.pixel(0, 0) == composer.result().pixel(0, 0) &&
                  bmp.pixel(100, 100) == composer.result().pixel(100, 100)));
    }

    // Fills stated with the profile and resolution the written file records.
    imaging::PictureInfo stated;
    imaging::readInfo(fsPath(out), &stated);
    if (carriesProfile) {
        imaging::PictureInfo first;
        imaging::readInfo(fsPath(paths[0]), &first);
        QVERIFY(!first.profile.isEmpty());
        // A carried profile must be exactly the first input's profile, byte for byte.
        QVERIFY(stated.profile == first.profile);
    } else {
        // Otherwise the file states no profile or an sRGB one.
        QVERIFY(stated.profile.isEmpty() || imaging::isSrgb(stated.profile));
    }
    // BMP is left out of the "no resolution" check; only the other formats must state none.
    if (dpi == 0 && !output.endsWith(QLatin1String(".bmp")))
        QVERIFY(!stated.resolution);
    if (dpi > 0) {
        QVERIFY(stated.resolution);
        // Rounded, since a stated resolution may be fractional: 299.999 dpi counts as 300.
        QCOMPARE(qRound(stated.resolution->horizontal), dpi);
        QCOMPARE(qRound(stated.resolution->vertical), dpi);
    }
}

// Checks that the conversion reaches the pixels: the Adobe RGB picture's part of the sheet must be
// the whole picture converted, or as stored when colour management is off.
void tst_MergeCli::convertedPixels()
{
    const QString adobe = QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/icc-sample.jpg");
    if (!QFileInfo::exists(adobe))
        QSKIP("the shared test pictures with colour profiles are missing");
    // At its own height the Adobe RGB picture is copied 1:1, so its part of the sheet is the
    // picture converted whole; off, it is the picture as stored.
    imaging::PictureInfo info;
    // With options.info set, decoding also reports the embedded profile, which convertToSrgb then
    // uses.
    imaging::DecodeOptions options;
    options.info = &info;
    const Bitmap stored = imaging::decodeFile(fsPath(adobe));
    Bitmap converted = imaging::decodeFile(fsPath(adobe), options);
    imaging::convertToSrgb(converted, info.profile);
    for (const bool managed : {true, false}) {
        const QString out =
            file(managed ? QStringLiteral("conv.png") : QStringLiteral("conv-off.png"));
        // --size is the picture's own height, so it is copied without scaling. Being first, it
        // fills the sheet from x = 0, and only that region is compared.
        QStringList args{"--size",     QString::number(stored.height()), "-o", out, adobe,
                         file("c.jpg")};
        if (!managed)
            args.prepend(QStringLiteral("--no-colour-management"));
        const Run run = merge(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const Bitmap sheet = imaging::decodeFile(fsPath(out));
        const Bitmap &expected = managed ? converted : stored;
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += sheet.pixel(x, y) != expected.pixel(x, y);
        QCOMPARE(differing, 0);
    }
    // The conversion changes the picture.
    int changed = 0;
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            changed += stored.pixel(x, y) != converted.pixel(x, y);
    // More than a tenth of the pixels must change, so the managed and unmanaged runs cannot both
    // pass with the same pixels.
    QVERIFY(changed > stored.width() * stored.height() / 10);
}

// The damaged profile must produce a note on standard output, not a failure, and the output line
// must state "sRGB, 300 dpi", both only when colour is managed.
void tst_MergeCli::verboseListsNotes()
{
    const QString damaged =
        QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/icc-icc_missing_chunk.jpeg");
    if (!QFileInfo::exists(damaged))
        QSKIP("the shared test pictures with colour profiles are missing");
    // A damaged profile is left out with a note, never a failure; without colour management
    // nothing is read, so nothing is listed.
    for (const bool managed : {true, false}) {
        QProcess p;
        QStringList args{"--verbose", "-o", file("verbose.png"), damaged, file("c.jpg")};
        if (!managed)
            args.prepend(QStringLiteral("--no-colour-management"));
        p.start(QStringLiteral(QUILTORA_MERGE_EXE), args);
        QVERIFY(p.waitForFinished(60000));
        // The run succeeds whether or not the profile is read.
        QCOMPARE(p.exitCode(), 0);
        const QString listed = QString::fromLocal8Bit(p.readAllStandardOutput());
        QCOMPARE(listed.contains(damaged + QStringLiteral(": the embedded colour profile is "
                                                          "ignored: a part of it is missing")),
                 managed);
        QCOMPARE(listed.contains(file("verbose.png") + QStringLiteral(": sRGB, 300 dpi")), managed);
    }
}

void tst_MergeCli::stitchedSameAsDesktop_data()
{
    // The output is always PNG; extension sets the format of the screenshots only.
    QTest::addColumn<QString>("extension");
    // True joins columns side by side from transposed shots; false stacks rows.
    QTest::addColumn<bool>("columns");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("PNG, stacked") << "png" << false << QStringList{"--gap", "6"};
    // Streamed from the file, each kept part read as a crop.
    QTest::newRow("JPEG, stacked, framed")
        << "jpg" << false << QStringList{"--gap", "6", "--frame", "3"};
    QTest::newRow("PNG, side by side, scaled smoothly")
        << "png" << true << QStringList{"--size", "300", "--smooth"};
}

// Screenshots taken while scrolling, and one picture that shares nothing with them: both front
// ends cut the same rows and write the same sheet; --verbose says what was cut.
void tst_MergeCli::stitchedSameAsDesktop()
{
    // Three overlapping screenshots of one page and an unrelated fourth must be stitched at the
    // same rows by the command line and the desktop, and --verbose must report what it found at
    // each seam.
    QFETCH(QString, extension);
    QFETCH(bool, columns);
    QFETCH(QStringList, options);
    // The bars at the top and bottom of each screenshot, 60 and 40 pixels high, as the height
    // check at the end counts them.
    const scrollpages::Chrome chrome{60, 40};
    // One 240-pixel-wide page, from which the three screenshots are taken at offsets 0, 300 and
    // 650.
    const Bitmap page = scrollpages::textPage(240, 1400, 31);
    std::vector<Bitmap> shots;
    for (const int offset : {0, 300, 650})
        shots.push_back(scrollpages::screenshot(page, offset, 500, chrome, offset / 100));
    // A page with a different seed and no bars, which shares no rows with the others and must be
    // joined whole.
    shots.push_back(
        scrollpages::screenshot(scrollpages::textPage(240, 600, 32), 0, 500, {0, 0}, 0));
    QStringList paths;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // For columns, each shot is transposed, so side-by-side stitching meets the same data
        // turned.
        const Bitmap shot = columns ? scrollpages::transposed(shots[i]) : shots[i];
        // The data tag, with spaces and commas replaced, keeps each row's screenshots apart.
        const QString path = file(QStringLiteral("shot%1-%2.%3")
                                      .arg(i)
                                      .arg(QTest::currentDataTag())
                                      .arg(extension)
                                      .replace(u' ', u'_')
                                      .replace(u',', u'_'));
        // Level-1 PNG or quality-92 JPEG: with JPEG the kept parts are read back as crops from
        // lossy data.
        if (extension == QLatin1String("png"))
            imaging::writePng(shot, fsPath(path), 1);
        else
            imaging::writeJpeg(shot, fsPath(path), 92);
        paths << path;
    }
    const QString out = file(QStringLiteral("stitched.png"));
    QProcess p;
    // Colour management is off on the command line, and the desktop params below do not go through
    // colourManaged either.
    p.start(QStringLiteral(QUILTORA_MERGE_EXE),
            options + QStringList{"--stitch", "--verbose", "--no-colour-management"} +
                (columns ? QStringList{} : QStringList{"--vertical"}) + QStringList{"-o", out} +
                paths);
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QString listed = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString lines = columns ? QStringLiteral("columns") : QStringLiteral("rows");
    // The first seam must report an overlap, the last must be joined whole, and a top bar must be
    // mentioned.
    QVERIFY2(listed.contains(paths[0] + QStringLiteral(" | ") + paths[1] +
                             QStringLiteral(": overlap of ")),
             qPrintable(listed));
    QVERIFY2(listed.contains(paths[2] + QStringLiteral(" | ") + paths[3] +
                             QStringLiteral(": joined whole")),
             qPrintable(listed));
    QVERIFY(listed.contains(QStringLiteral("top bar ")));

    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    const MergeDirection direction =
        columns ? MergeDirection::Horizontal : MergeDirection::Vertical;
    const int sizeAt = options.indexOf(QStringLiteral("--size"));
    // The size is 240, the page width, unless --size is given. The gap is 6 when --gap is given.
    MergeParams params(direction, sizeAt >= 0 ? options[sizeAt + 1].toInt() : 240,
                       options.contains(QStringLiteral("--gap")) ? 6 : 0, 0xFFFFFF, {},
                       options.contains(QStringLiteral("--smooth")));
    params.layout.frame = options.contains(QStringLiteral("--frame")) ? 3 : 0;
    params.stitch = true;
    MergeComposer composer;
    QCOMPARE(composer.composeMerged(list, params, quiet), MergeComposer::Status::Done);
    // Seams 0|1 and 1|2 are stitched; 2|3 is joined whole, which makes two.
    QCOMPARE(composer.plan().stitches.seamsStitched(), 2);
    const Bitmap &desktop = composer.result();
    const Bitmap written = imaging::decodeFile(fsPath(out));
    QCOMPARE(written.width(), desktop.width());
    QCOMPARE(written.height(), desktop.height());
    // Rows are compared whole with std::equal; the width and height were checked first, so no row
    // is read past its end.
    for (int y = 0; y < desktop.height(); ++y)
        QVERIFY2(std::equal(desktop.row(y), desktop.row(y) + desktop.width(), written.row(y)),
                 qPrintable(QStringLiteral("row %1 differs").arg(y)));
    // 60 + 650 + 500 + 40 = 1250 rows of page with one set of bars, then the gap of 6 and the
    // unrelated 500 rows: 1756 in all.
    if (extension == QLatin1String("png") && !columns) {
        // The page with one header and one footer, then the gap and the unrelated picture.
        QCOMPARE(desktop.height(), 60 + 650 + 500 + 40 + 6 + 500);
    }
}

void tst_MergeCli::editedSameBytes_data()
{
    // The command-line edits applied to p300.png, j300.jpg and j400.jpg, in any order of options.
    QTest::addColumn<QStringList>("options");
    // The desktop's steps, in the order the menu would take them: "I:right", "I:left",
    // "I:mirror h", "I:mirror v", "I:crop X,Y,W,H" (I from 1).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("output");
    // An invalid QSize skips the size check.
    QTest::addColumn<QSize>("size"); // invalid: not checked

    // The turned p300 is 200 × 300, and the crop of j400 is 100 high, which sets the height. At
    // 100 the turned picture is 66.7, rounded to 67, j300 is 150 and the crop is 200: 67 + 150 +
    // 200 = 417.
    QTest::newRow("turn, flip and crop: the 417 x 100 example")
        << QStringList{"--rotate", "1:90", "--flip", "2:h", "--crop", "3:0,0,200,100"}
        << QStringList{"1:right", "2:mirror h", "3:crop 0,0,200,100"} << "ex.png"
        << QSize(417, 100);
    // Unturned streamed JPEGs keep streaming; turned ones are read whole and cropped.
    QTest::newRow("streamed JPEGs turned, flipped and cropped, stacked, smooth")
        << QStringList{"--vertical", "--smooth", "--crop",   "2:10,20,150,100",
                       "--rotate",   "2:270",    "--rotate", "3:90",
                       "--flip",     "3:v",      "--crop",   "3:5,6,280,390"}
        << QStringList{"2:left", "2:crop 10,20,150,100", "3:mirror v", "3:right",
                       "3:crop 5,6,280,390"}
        << "ev.jpg" << QSize();
    // 250 + 50 = 300 and 150 + 50 = 200 reach the bottom-right corner of the 300 × 200 JPEG;
    // 399,0,1,300 is the last column of the 400 × 300 one.
    QTest::newRow("both flips, crops at the far corners")
        << QStringList{"--flip",          "1:h",    "--flip",       "1:v", "--crop",
                       "2:250,150,50,50", "--crop", "3:399,0,1,300"}
        << QStringList{"1:mirror h", "1:mirror v", "2:crop 250,150,50,50", "3:crop 399,0,1,300"}
        << "fc.bmp" << QSize();
    // A 180° turn is two turns right on the desktop.
    QTest::newRow("half turn of a streamed JPEG, mirrored crop of another")
        << QStringList{"--rotate", "2:180", "--flip", "3:h", "--crop", "3:100,50,200,200"}
        << QStringList{"2:right", "2:right", "3:mirror h", "3:crop 100,50,200,200"} << "ht.png"
        << QSize();
}

void tst_MergeCli::editedSameBytes()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, steps);
    QFETCH(QString, output);
    QFETCH(QSize, size);

    const QStringList paths = {file("p300.png"), file("j300.jpg"), file("j400.jpg")};
    QTemporaryDir outDir;
    const QString cli = outDir.filePath(QStringLiteral("cli-") + output);
    const Run run = merge(options + QStringList{"-o", cli} + paths);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Edits the command line accepts must not print anything on standard error.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    // The desktop: the list, the edits through the menu's operations, its composition and
    // its writer.
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles(paths, nullptr, quiet).added);
    for (const QString &step : steps) {
        // Steps number pictures from 1, list entries from 0.
        const int index = step.section(u':', 0, 0).toInt() - 1;
        // Everything after the first colon: "right", "mirror h" or "crop X,Y,W,H".
        const QString what = step.section(u':', 1);
        // Every edit is given the picture's source size. Turns and crops are applied to a copy of
        // the entry's edits, which setEdits then stores.
        const imaging::PictureSize source = list.entry(index).sourceSize();
        imaging::PictureEdits edits = list.entry(index).edits;
        if (what == u"right")
            edits.turnRight(source);
        else if (what == u"left")
            edits.turnLeft(source);
        else if (what == u"mirror h")
            edits.mirrorLeftRight(source);
        else if (what == u"mirror v")
            edits.mirrorTopBottom(source);
        else {
            // The four numbers after "crop ", in X, Y, W, H order.
            const QStringList n = what.section(u' ', 1).split(u',');
            // setCrop returns false for a crop outside the picture as edited so far, which fails
            // the row.
            QVERIFY(
                edits.setCrop({n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()}, source));
        }
        list.setEdits(index, edits);
    }
    const auto dir = options.contains(QStringLiteral("--vertical")) ? MergeDirection::Vertical
                                                                    : MergeDirection::Horizontal;
    // No gap, white background, the list's target size; smooth when --smooth is given.
    MergeParams params{dir, list.targetSizeFor(dir),
                       0,   0xFFFFFF,
                       {},  options.contains(QStringLiteral("--smooth"))};
    MergeComposer composer;
    QCOMPARE(composer.composeMerged(list, colourManaged(params), quiet),
             MergeComposer::Status::Done);
    // Only the first row checks the size, 417 × 100.
    if (size.isValid())
        QCOMPARE(QSize(composer.result().width(), composer.result().height()), size);
    const QString desktop = outDir.filePath(QStringLiteral("desktop-") + output);
    QVERIFY(writePictureFile(composer.result(), desktop, saveFormatFromPath(desktop),
                             SaveParameters{}, {}, composer.plan().info)
                .saved);
    QVERIFY2(contents(cli) == contents(desktop), "the files differ");
}

void tst_MergeCli::badEdits_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("exitCode");

    // Each row gives exit code 2 and must name the option, the value and the size it was checked
    // against.
    QTest::newRow("a position past the inputs")
        << QStringList{"--flip", "4:h"} << "--flip 4:h: there is no picture 4, the inputs are 3"
        << 2;
    // 201 + 200 = 401 exceeds the 400-pixel width of picture 3.
    QTest::newRow("a crop past the right edge")
        << QStringList{"--crop", "3:201,0,200,100"}
        << "--crop 3:201,0,200,100 does not lie inside picture 3, which is 400 x 300" << 2;
    // Turned, the 300 x 200 picture is 200 x 300: a crop 300 wide fits only the upright one.
    QTest::newRow("a crop measured before the turn")
        << QStringList{"--crop", "1:0,0,300,200", "--rotate", "1:90"}
        << "which is 200 x 300 pixels as flipped and turned" << 2;
    // Only quarter turns are accepted; 45 is refused with the forms allowed.
    QTest::newRow("an angle that is no quarter turn")
        << QStringList{"--rotate", "1:45"} << "--rotate must be I:90, I:180 or I:270" << 2;
}

// As in failures, an edit the program refuses must leave the earlier output as it was and print
// one line of error.
void tst_MergeCli::badEdits()
{
    QFETCH(QStringList, options);
    QFETCH(QString, named);
    QFETCH(int, exitCode);
    QTemporaryDir outDir;
    const QString out = outDir.filePath(QStringLiteral("out.png"));
    QFile previous(out);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("previous result");
    previous.close();
    const Run run = merge(
        options + QStringList{"-o", out, file("p300.png"), file("j300.jpg"), file("j400.jpg")});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(contents(out), QByteArray("previous result"));
}

// Builds a project through the desktop's list and saveProject, merges it with --project alone, and
// compares the PNG with the desktop's merge after loading the same project, for caption kinds 1
// and 3.
void tst_MergeCli::projectSameBytes()
{
    // A project as the desktop saves it: files with edits, a pasted picture, frames and
    // captions (names, and texts typed for some pictures); the command line must give the bytes
    // of the desktop's merge after Open project.
    for (const std::uint8_t kind : {std::uint8_t(1), std::uint8_t(3)}) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList paths = {file("p300.png"), file("j300.jpg"), file("j400.jpg")};
        PictureList saved;
        NoProgress quiet;
        QVERIFY(saved.addFiles(paths, nullptr, quiet).added);
        // The pasted picture becomes entry 3, after the three files.
        saved.addPicture(pattern(8, 120, 90), QStringLiteral("Clipboard 1"), nullptr, 24);
        imaging::PictureEdits turned;
        // Entry 1 is j300.jpg (300 × 200). Turned left it is 200 × 300, and the crop 10,10,150,250
        // fits inside that turned size.
        turned.turnLeft(saved.entry(1).sourceSize());
        QVERIFY(turned.setCrop({10, 10, 150, 250}, saved.entry(1).sourceSize()));
        saved.setEdits(1, turned);
        imaging::PictureEdits mirrored;
        mirrored.mirrorTopBottom(saved.entry(3).sourceSize());
        // The pasted picture is mirrored, so a project's edits of pictures that have no file are
        // covered too.
        saved.setEdits(3, mirrored);
        // Only the first picture gets a typed text; the rest are captioned as the kind decides.
        saved.setCaption(0, QStringLiteral("Typed for the first"));
        Settings settings;
        settings.gap = 6;
        settings.gapColor = 0x203040;
        settings.perLine = 3;
        settings.align = 1;
        settings.margin = 4;
        settings.frame = 2;
        settings.frameColor = 0x0000FF;
        settings.radius = 7;
        settings.lineGap = 9;
        settings.caption = kind; // a pasted picture is named as the list names it
        settings.captionColor = 0xFFFFFF;
        const QString projectPath = dir.filePath(QStringLiteral("sheet.quiltora"));
        // Only the sheet-related settings go into the project, through sheetFromSettings.
        saveProject(projectPath, saved, sheetFromSettings(settings));

        const QString cli = dir.filePath(QStringLiteral("cli.png"));
        // No other options: the layout, captions and edits must all come from the project.
        const Run run = merge({"--project", projectPath, "-o", cli});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

        // The desktop after Open project: the project's entries, its sheet settings in force.
        LoadedProject loaded =
            loadProjectPictures(readProjectFile(projectPath), fileDecoder(), quiet);
        // Nothing may be left out or reported as changed, since the files are untouched since the
        // save.
        QVERIFY(loaded.leftOut.isEmpty() && loaded.changed.isEmpty());
        PictureList list;
        list.insertEntries(0, std::move(loaded.entries));
        Settings opened;
        // Applied to a fresh Settings, so only the project's sheet decides the result.
        applySheet(loaded.sheet, opened);
        // The target size follows the direction the project gives.
        const MergeParams params =
            MergeParams::fromSettings(list.targetSizeFor(opened.direction), opened);
        MergeComposer composer;
        QCOMPARE(composer.composeMerged(list, colourManaged(params), quiet),
                 MergeComposer::Status::Done);
        const QString desktop = dir.filePath(QStringLiteral("desktop.png"));
        // A PNG at default parameters, as the command line writes for the .png output.
        QVERIFY(writePictureFile(composer.result(), desktop, SaveAsPng, SaveParameters{}, {},
                                 composer.plan().info)
                    .saved);
        QVERIFY2(contents(cli) == contents(desktop),
                 qPrintable(QStringLiteral("the files differ, caption kind %1").arg(kind)));
    }
}

void tst_MergeCli::projectRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");

    QTest::newRow("a picture missing") << "remove"
                                       << "b.png: not found";
    QTest::newRow("a picture of another size") << "resize"
                                               << "b.png: is 31 x 20 pixels, not 30 x 20";
    QTest::newRow("a picture whose file changed") << "touch"
                                                  << "b.png: changed after the project";
    QTest::newRow("a picture that is no picture") << "garble"
                                                  << "b.png: cannot be read";
    QTest::newRow("a damaged project") << "damage"
                                       << "The project cannot be opened: ";
    QTest::newRow("a newer project") << "newer"
                                     << "saved by a newer version of Quiltora";
}

// A two-picture project is saved, one part of it is spoilt, and the command line must refuse it.
void tst_MergeCli::projectRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.png"));
    const QString b = dir.filePath(QStringLiteral("b.png"));
    // Two 30 × 20 PNGs. The "resize" row rewrites b.png at 31 × 20, which the message reports.
    imaging::writePng(pattern(1, 30, 20), fsPath(a), 6);
    imaging::writePng(pattern(2, 30, 20), fsPath(b), 6);
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({a, b}, nullptr, quiet).added);
    const QString projectPath = dir.filePath(QStringLiteral("p.quiltora"));
    // A default sheet; only the pictures matter here.
    saveProject(projectPath, list, ProjectSheet());

    if (change == u"remove") {
        QVERIFY(QFile::remove(b));
    } else if (change == u"resize") {
        imaging::writePng(pattern(2, 31, 20), fsPath(b), 6);
    } else if (change == u"touch") {
        QFile f(b);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The content stays the same; only the file time moves back an hour, which must still
        // count as changed after the project.
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    } else if (change == u"garble") {
        QFile f(b);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // WriteOnly truncates the file, leaving text that no decoder reads.
        f.write("not a picture");
    } else {
        QFile f(projectPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray json = f.readAll();
        f.close();
        // Cutting the JSON in half leaves it unparseable.
        if (change == u"damage")
            json.chop(json.size() / 2);
        else
            json.replace("\"version\": " + QByteArray::number(kProjectVersion),
                         "\"version\": " + QByteArray::number(kProjectVersion + 1));
        // Truncate, so no tail of the old project remains after the shortened JSON.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const Run run = merge({"--project", projectPath, "-o", out});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    // A refused project must not create the output file.
    QVERIFY(!QFile::exists(out));
}

// Captions need Qt's text engine, and so a QGuiApplication.
QTEST_MAIN(tst_MergeCli)
#include "tst_mergecli.moc"
