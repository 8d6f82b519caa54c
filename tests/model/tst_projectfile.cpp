// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/language.h"
#include "core/progress.h"
#include "imaging/encode.h"
#include "model/projectfile.h"

namespace {

// A picture whose pixels differ, so that a turned or cropped copy is told apart.
imaging::Bitmap pattern(int w, int h, std::uint32_t seed)
{
    imaging::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, imaging::rgb((x * 7 + seed) & 0xFF, (y * 13) & 0xFF, seed & 0xFF));
    return b;
}

// Creates any missing parent folders first, so callers can name paths inside subfolders such as
// pictures/first.png; the picture is written as PNG with compression level 6.
void writePicture(const QString &path, const imaging::Bitmap &b)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    imaging::writePng(b, QFile::encodeName(path).toStdString(), 6);
}

// Sizes are compared first, so the pixel loop never reads outside the smaller bitmap.
bool samePixels(const imaging::Bitmap &a, const imaging::Bitmap &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Builds one project with three kinds of picture entries: one below the given folder (saved
// relative), one outside it (kept absolute), and one pasted with a name and bit depth. Setting
// many sheet and picture fields lets a field that is lost in writing or reading break the
// round-trip comparison.
Project sampleProject(const QString &dir)
{
    Project p;
    p.sheet.direction = MergeDirection::Vertical;
    p.sheet.size = 480;
    p.sheet.gap = 12;
    p.sheet.gapColor = 0x123456;
    p.sheet.perLine = 3;
    p.sheet.align = 2;
    p.sheet.scale = 0;
    p.sheet.margin = 9;
    p.sheet.frame = 4;
    p.sheet.frameColor = 0x0000FF;
    p.sheet.radius = 11;
    p.sheet.lineGap = 0;
    p.sheet.caption = 3;
    p.sheet.captionPlace = 1;
    p.sheet.captionSize = 14;
    p.sheet.captionColor = 0x00FF00;
    p.sheet.captionFont = QStringLiteral("DejaVu Serif");
    ProjectPicture below;
    below.path = dir + QStringLiteral("/photos/a.png");
    below.size = {300, 200};
    below.fileSize = 1234;
    below.modified = 1700000000000;
    below.quarterTurns = 1;
    // The crop rectangle lies inside the 300 by 200 source, so reading it back passes the range
    // check that the refused test exercises.
    below.crop = imaging::Rect{10, 20, 100, 50};
    ProjectPicture outside;
    outside.path = QStringLiteral("/elsewhere/b.jpg");
    outside.size = {40, 30};
    outside.mirrored = true;
    ProjectPicture pasted;
    pasted.path = dir + QStringLiteral("/p-pasted-1.png");
    pasted.pastedName = QStringLiteral("Clipboard 1");
    pasted.bitDepth = 24;
    pasted.size = {5, 6};
    p.pictures = {below, outside, pasted};
    return p;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and resets the language to English, so the expected English messages
    // hold even after refusedInRussian switches the language.
    void init() { g_currentLanguage = 0; }
    void jsonRoundTrip();
    void versionOneTakesDefaults();
    void sheetSettingsRoundTrip();
    void thumbnailsAtTheListsSide();
    void refused_data();
    void refused();
    void refusedInRussian();
    void savedAndReopened();
    void missingAndChangedPicturesNamed();
    void failedSaveKeepsTheOldProject();
};

void TestProjectFile::jsonRoundTrip()
{
    const QString dir = QStringLiteral("/work/projects");
    const Project project = sampleProject(dir);
    // The project file's own path fixes the folder that picture paths are made relative to; here
    // that folder is /work/projects.
    const QByteArray json = projectToJson(project, dir + QStringLiteral("/p.quiltora"));
    // Below the project's folder the path is relative; elsewhere it stays absolute.
    QVERIFY(json.contains("\"photos/a.png\""));
    QVERIFY(json.contains("\"/elsewhere/b.jpg\""));
    // The colour's low byte comes out first in the text: 0x123456 is written as "#563412".
    // versionOneTakesDefaults reads "#ff0000" back as 0x0000FF the same way.
    QVERIFY(json.contains("\"gapColour\": \"#563412\""));
    // Reading with the same project path turns "photos/a.png" back into the absolute path, so the
    // whole project compares equal.
    QCOMPARE(projectFromJson(json, dir + QStringLiteral("/p.quiltora")), project);
}

void TestProjectFile::versionOneTakesDefaults()
{
    // As the first version wrote it: no frames, no captions.
    const QByteArray json = R"({"format": "quiltora-project", "version": 1,
        "sheet": {"direction": "vertical", "size": 0, "gap": 4, "gapColour": "#ff0000",
                  "perLine": 2, "align": "centre", "scale": true, "margin": 3},
        "pictures": []})";
    // Only the folder of the project path matters for resolution, and the picture list is empty,
    // so any path works here.
    const Project project = projectFromJson(json, QStringLiteral("/tmp/p.quiltora"));
    Settings expected;
    expected.direction = MergeDirection::Vertical;
    expected.gap = 4;
    expected.gapColor = 0x0000FF;
    expected.perLine = 2;
    expected.align = 1;
    expected.margin = 3;
    // Fields not set on expected keep the Settings defaults, so the file's size 0 and scale true
    // must read back to those same defaults.
    QCOMPARE(project.sheet, sheetFromSettings(expected));
    // A version-1 file has no lineGap, and the sheet holds -1, the lowest value the reader accepts
    // (see "line gap below -1").
    QCOMPARE(project.sheet.lineGap, -1);
    QCOMPARE(project.sheet.caption, std::uint8_t(0));
}

void TestProjectFile::sheetSettingsRoundTrip()
{
    // Every setting that shapes the sheet goes into the project and comes back.
    Settings settings;
    settings.direction = MergeDirection::Vertical;
    settings.gap = 5;
    settings.gapColor = 0x102030;
    settings.perLine = 4;
    settings.align = 2;
    settings.scale = 0;
    settings.margin = 6;
    settings.frame = 7;
    settings.frameColor = 0x405060;
    settings.radius = 8;
    settings.lineGap = 9;
    settings.stitch = 1;
    settings.caption = 1;
    settings.captionPlace = 1;
    settings.captionSize = 20;
    settings.captionColor = 0x708090;
    settings.captionFont = QStringLiteral("Noto Sans");
    Project project;
    project.sheet = sheetFromSettings(settings);
    const Project back = projectFromJson(projectToJson(project, QStringLiteral("/tmp/p.quiltora")),
                                         QStringLiteral("/tmp/p.quiltora"));
    Settings applied;
    // applySheet writes the sheet into a Settings object, which closes the loop Settings → sheet →
    // JSON → sheet → Settings.
    applySheet(back.sheet, applied);
    // What the settings hold beside the sheet stays as it was.
    applied.dpi = settings.dpi;
    QVERIFY(applied == settings);
}

void TestProjectFile::thumbnailsAtTheListsSide()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.png"));
    writePicture(path, pattern(400, 200, 1));
    Project project;
    ProjectPicture picture;
    picture.path = path;
    picture.size = {400, 200};
    project.pictures = {picture};
    NoProgress progress;
    // A screen of device pixel ratio 2 makes the list's thumbnails fit 128 pixels.
    const LoadedProject loaded = loadProjectPictures(project, decodePictureFile, progress, 128);
    QCOMPARE(loaded.entries.size(), size_t(1));
    QCOMPARE(loaded.entries.front().thumbnail.width(), 128);
    QCOMPARE(loaded.entries.front().thumbnail.height(), 64);
}

void TestProjectFile::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");

    const QByteArray sheet =
        R"("sheet": {"direction": "horizontal", "gap": 0, "gapColour": "#ffffff"})";
    // Wraps a pictures array, and optionally a version token, in an otherwise valid version-1
    // project, so each row breaks exactly one thing.
    const auto with = [&sheet](const QByteArray &pictures, const QByteArray &version = "1") {
        return "{\"format\": \"quiltora-project\", \"version\": " + version + ", " + sheet +
               ", \"pictures\": [" + pictures + "]}";
    };
    QTest::newRow("empty file") << QByteArray() << "not JSON";
    // Cuts a valid document after 40 bytes, which leaves the JSON unterminated.
    QTest::newRow("cut short") << with("").left(40) << "not JSON";
    QTest::newRow("other JSON") << QByteArray(R"({"name": "x"})") << "not a Quiltora project";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "not a Quiltora project";
    // Any version above kProjectVersion is refused with the version number in the message.
    const QByteArray newer = QByteArray::number(kProjectVersion + 1);
    QTest::newRow("newer version")
        << with("", newer)
        << QStringLiteral("newer version of Quiltora (format ") + QString::fromLatin1(newer);
    QTest::newRow("version as text") << with("", "\"1\"") << "project.version: a whole number";
    QTest::newRow("no sheet") << QByteArray(R"({"format": "quiltora-project", "version": 1})")
                              << "project.sheet: an object";
    QTest::newRow("pictures not a list")
        << QByteArray("{\"format\": \"quiltora-project\", \"version\": 1, " + sheet +
                      ", \"pictures\": {}}")
        << "project.pictures: a list";
    // Quarter turns of 4 or more are out of range.
    QTest::newRow("four turns") << with(R"({"path": "a.png", "width": 3, "height": 2, "turns": 4})")
                                << "pictures[0].turns: the number is out of range";
    // A crop of x 2 and width 2 reaches column 4, past the picture's width of 3.
    QTest::newRow("crop outside the picture")
        << with(R"({"path": "a.png", "width": 3, "height": 2, "crop": [2, 0, 2, 1]})")
        << "pictures[0].crop: the crop lies outside";
    QTest::newRow("crop of three numbers")
        << with(R"({"path": "a.png", "width": 3, "height": 2, "crop": [0, 0, 2]})")
        << "pictures[0].crop: [x, y, width, height]";
    QTest::newRow("no width") << with(R"({"path": "a.png", "height": 2})")
                              << "pictures[0].width: a whole number";
    // Builds a version-2 project whose sheet carries the given extra fields, for the rows that
    // test the frame, line-gap and caption checks.
    const auto sheetWith = [](const QByteArray &fields) {
        return R"({"format": "quiltora-project", "version": 2, "sheet": {"direction": )"
               R"("horizontal", "gap": 0, "gapColour": "#ffffff", )" +
               fields + R"(}, "pictures": []})";
    };
    QTest::newRow("frame too wide")
        << sheetWith(R"("frame": 256)") << "sheet.frame: the number is out of range";
    QTest::newRow("frame colour as a number")
        << sheetWith(R"("frameColour": 255)") << "sheet.frameColour: a text is expected";
    QTest::newRow("stitch as a number")
        << sheetWith(R"("stitch": 1)") << "sheet.stitch: true or false is expected";
    QTest::newRow("line gap below -1")
        << sheetWith(R"("lineGap": -2)") << "sheet.lineGap: the number is out of range";
    QTest::newRow("captions not an object")
        << sheetWith(R"("captions": "name")") << "sheet.captions: an object is expected";
    QTest::newRow("unknown caption kind")
        << sheetWith(R"("captions": {"kind": "title"})")
        << "sheet.captions.kind: none, name, number or text is expected";
    QTest::newRow("unknown caption place") << sheetWith(R"("captions": {"place": "above"})")
                                           << "sheet.captions.place: below or over is expected";
    QTest::newRow("caption letters of 5 pixels")
        << sheetWith(R"("captions": {"size": 5})") << "sheet.captions.size: the number is out";
    QTest::newRow("caption colour without #") << sheetWith(R"("captions": {"colour": "000000"})")
                                              << "sheet.captions.colour: a colour #RRGGBB";
    QTest::newRow("empty path") << with(R"({"path": "", "width": 3, "height": 2})")
                                << "pictures[0].path: the path is empty";
}

void TestProjectFile::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        projectFromJson(json, QStringLiteral("/tmp/p.quiltora"));
        QFAIL("accepted");
    } catch (const ProjectError &e) {
        // The row's text only has to appear somewhere in the message; on failure the full message
        // is printed.
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        // Every refusal starts with the same heading, then a carriage return, then the project
        // path, whatever the cause.
        QVERIFY(e.message().startsWith(
            QStringLiteral("The project cannot be opened:\r/tmp/p.quiltora")));
    }
}

void TestProjectFile::refusedInRussian()
{
    // Language 1 gives Russian messages; init puts it back to 0 before the next test.
    g_currentLanguage = 1;
    try {
        projectFromJson(R"({"name": "x"})", QStringLiteral("/tmp/p.quiltora"));
        QFAIL("accepted");
    } catch (const ProjectError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("не является проектом")),
                 qPrintable(e.message()));
    }
}

void TestProjectFile::savedAndReopened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("pictures/first.png"));
    writePicture(first, pattern(30, 20, 1));
    writePicture(dir.filePath(QStringLiteral("second.png")), pattern(16, 40, 2));

    PictureList list;
    NoProgress progress;
    QVERIFY(list.addFiles({first, dir.filePath(QStringLiteral("second.png"))}, nullptr, progress)
                .added);
    // A pasted picture has no file of its own; saveProject writes it beside the project, as
    // checked below.
    list.addPicture(pattern(9, 7, 3), QStringLiteral("Clipboard 1"), nullptr, 24);
    imaging::PictureEdits edits;
    // Edits take the source size, so turning and cropping are worked out against the picture as
    // decoded; setCrop reports whether the rectangle fits.
    edits.turnLeft(list.entry(0).sourceSize());
    QVERIFY(edits.setCrop({2, 3, 15, 20}, list.entry(0).sourceSize()));
    list.setEdits(0, edits);
    imaging::PictureEdits mirror;
    mirror.mirrorTopBottom(list.entry(2).sourceSize());
    list.setEdits(2, mirror);
    // Typed captions go with the entries, the pasted one's too; the second has none.
    list.setCaption(0, QStringLiteral("Закат над рекой, 2024"));
    list.setCaption(2, QStringLiteral("夕焼け"));

    Settings settings;
    settings.gap = 7;
    settings.perLine = 2;
    const QString projectPath = dir.filePath(QStringLiteral("arrangement.quiltora"));
    saveProject(projectPath, list, sheetFromSettings(settings));
    // The pasted file's name is built from the project's base name plus -pasted- and a counter.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("arrangement-pasted-1.png"))));

    // Both lists stay empty only because every file is still present with the size it had when
    // saved.
    const LoadedProject loaded = loadProject(projectPath, decodePictureFile, progress);
    QVERIFY(loaded.leftOut.isEmpty());
    QVERIFY(loaded.changed.isEmpty());
    QCOMPARE(loaded.sheet, sheetFromSettings(settings));
    QCOMPARE(int(loaded.entries.size()), list.count());
    for (int i = 0; i < list.count(); ++i) {
        const PictureEntry &was = list.entry(i);
        const PictureEntry &now = loaded.entries.at(size_t(i));
        QCOMPARE(now.fileName, was.fileName);
        QCOMPARE(now.filePath, was.filePath);
        QVERIFY(now.edits == was.edits);
        QCOMPARE(now.bitDepth, was.bitDepth);
        QCOMPARE(now.caption, was.caption);
        // Edits are compared by their result, so a picture that was saved and reloaded with the
        // same edits gives the same pixels as the original.
        QVERIFY(samePixels(imaging::applyEdits(now.picture, now.edits),
                           imaging::applyEdits(was.picture, was.edits)));
        // Thumbnails are rebuilt on load and must match the ones the list made.
        QVERIFY(samePixels(now.thumbnail, was.thumbnail));
    }
}

void TestProjectFile::missingAndChangedPicturesNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList paths = {dir.filePath(QStringLiteral("a.png")),
                               dir.filePath(QStringLiteral("b.png")),
                               dir.filePath(QStringLiteral("c.png"))};
    for (int i = 0; i < 3; ++i)
        writePicture(paths.at(i), pattern(20, 10, std::uint32_t(i)));
    PictureList list;
    NoProgress progress;
    QVERIFY(list.addFiles(paths, nullptr, progress).added);
    imaging::PictureEdits turned;
    turned.turnRight(list.entry(2).sourceSize());
    list.setEdits(2, turned);
    const QString projectPath = dir.filePath(QStringLiteral("p.quiltora"));
    // The stored source sizes let the loader notice later that a file changed.
    saveProject(projectPath, list, ProjectSheet());

    // The first picture disappears: it is dropped from the entries and listed in leftOut with ":
    // not found".
    QFile::remove(paths.at(0));
    // c.png now has a different size, so the turn saved for it no longer applies: its edits load
    // as identity and its path appears in changed.
    writePicture(paths.at(2), pattern(10, 10, 5)); // another size: its turn is dropped
    const LoadedProject loaded = loadProject(projectPath, decodePictureFile, progress);
    QCOMPARE(loaded.entries.size(), size_t(2));
    QCOMPARE(loaded.entries.at(0).fileName, QStringLiteral("b.png"));
    QVERIFY(loaded.entries.at(1).edits.isIdentity());
    QCOMPARE(loaded.leftOut, QStringList{paths.at(0) + QStringLiteral(": not found")});
    QCOMPARE(loaded.changed.size(), 1);
    QVERIFY(loaded.changed.first().startsWith(paths.at(2)));
    // The problems text names the missing and changed pictures but not the one that loaded
    // unchanged.
    const QString text = projectProblemsText(loaded);
    QVERIFY(text.contains(QStringLiteral("a.png")) && text.contains(QStringLiteral("c.png")));
    QVERIFY(!text.contains(QStringLiteral("b.png")));
}

void TestProjectFile::failedSaveKeepsTheOldProject()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString projectPath = dir.filePath(QStringLiteral("p.quiltora"));
    PictureList list;
    list.addPicture(pattern(4, 4, 1), QStringLiteral("Clipboard 1"), nullptr);
    // The first save succeeds and writes p-pasted-1.png; its bytes are kept for the comparison
    // after the failed save.
    saveProject(projectPath, list, ProjectSheet());
    QFile saved(projectPath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    // The pasted picture's file cannot be written where a folder stands in its way.
    QFile::remove(dir.filePath(QStringLiteral("p-pasted-1.png")));
    // A folder with the pasted file's name makes writing that file fail.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("p-pasted-1.png")));
    list.addPicture(pattern(5, 5, 2), QStringLiteral("Clipboard 2"), nullptr);
    QVERIFY_THROWS_EXCEPTION(ProjectError, saveProject(projectPath, list, ProjectSheet()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The project file still holds the earlier save, so a failed save must not replace or cut the
    // existing project.
    QCOMPARE(saved.readAll(), before);
}

QTEST_APPLESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
