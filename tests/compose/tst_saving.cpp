// SPDX-License-Identifier: MIT
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "compose/backgroundsave.h"
#include "compose/saving.h"
#include "imaging/bitmap.h"
#include "imaging/decode.h"
#include "imaging/encode.h"

namespace {

// 7 pixels a character: the widths the filter pads to are easy to predict.
int measure(const QString &text)
{
    return static_cast<int>(text.size()) * 7;
}

// Builds a 13 by 7 picture where red is x * 19 and green is y * 31, so each pixel differs from
// every other one; for example, pixel (12, 6) is rgb(228, 186, 77), the corner the locked-folder
// test checks.
imaging::Bitmap sample()
{
    imaging::Bitmap b(13, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            b.setPixel(x, y, imaging::rgb(std::uint32_t(x * 19), std::uint32_t(y * 31), 77));
    return b;
}

// A file that cannot be opened reads as an empty array, so a test that compares contents against a
// missing file fails instead of stopping.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Succeeds only if the file opens and every byte is written; the file is closed when f goes out of
// scope, before the caller reads it again.
bool writeText(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Runs save while no new file can be created in folder but its files may be written. The
// superuser ignores folder permissions, so it then runs as nobody for file access.
template <typename Save> auto inLockedFolder(const QString &folder, Save save)
{
    const QByteArray name = QFile::encodeName(folder);
    const bool root = ::geteuid() == 0;
    ::chmod(name.constData(), 0555);
    // The folder is made read-only before the switch to nobody, because nobody could not change
    // the mode of a folder it does not own.
    if (root)
        ::setfsuid(65534);
    const auto result = save();
    // The superuser's file identity comes back before the folder is made writable again, for the
    // same reason in reverse; the file itself must already be writable by others, or nobody could
    // not open it at all.
    if (root)
        ::setfsuid(0);
    ::chmod(name.constData(), 0755);
    return result;
}

} // namespace

// Each private slot is a test; a slot named with _data fills the table of rows that the slot of
// the same name then runs once per row.
class tst_Saving : public QObject
{
    Q_OBJECT

private slots:
    void extensionRule_data();
    void extensionRule();
    void confirmRemembersTypeAndPath();
    void filters();
    void roundTrip_data();
    void roundTrip();
    void transparencyFlagsChangeNothing_data();
    void transparencyFlagsChangeNothing();
    void unwritableTarget_data();
    void unwritableTarget();
    void failingWriterLeavesOldFile_data();
    void failingWriterLeavesOldFile();
    void fullDiskAtTheLastFlushKeepsOldFile();
    void stoppedSave_data();
    void stoppedSave();
    void sameBytesAsEncoders_data();
    void sameBytesAsEncoders();
    void backgroundSave_data();
    void backgroundSave();
    void specialFilesAreNeverReplaced();
    void lockedFolderGetsTheCompleteResult();
    void lockedFolderKeepsTheFileOnFailure();
    void tooLargeForTheFormat_data();
    void tooLargeForTheFormat();
};

// Format numbers here map to extensions as the rows show: 1 to .gif, 2 to .jpg, 3 to .bmp and 4 to
// .png.
void tst_Saving::extensionRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");

    QTest::newRow("png typed, JPEG selected") << "/tmp/photo.png" << 2 << "/tmp/photo.jpg";
    QTest::newRow("no extension gets one") << "/tmp/photo" << 4 << "/tmp/photo.png";
    // Only the text after the last dot of the file name counts as the extension, so
    // "my.holiday.pic" keeps "my.holiday".
    QTest::newRow("several dots") << "/tmp/my.holiday.pic" << 1 << "/tmp/my.holiday.gif";
    // A dot in a folder name is not an extension, so ".bmp" is appended to the bare file name.
    QTest::newRow("dot in folder only") << "/tmp/a.b/photo" << 3 << "/tmp/a.b/photo.bmp";
    QTest::newRow("trailing dot") << "/tmp/photo." << 2 << "/tmp/photo.jpg";
    QTest::newRow("same extension") << "/tmp/a.jpg" << 2 << "/tmp/a.jpg";
    // A bare name with no folder follows the same rule: "x.y.z" loses only ".z" and gets ".png".
    QTest::newRow("bare name") << "x.y.z" << 4 << "x.y.png";
}

void tst_Saving::extensionRule()
{
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, written);
    QCOMPARE(withSaveExtension(typed, format), written);
}

void tst_Saving::confirmRemembersTypeAndPath()
{
    // Starts from the globals' initial values: filter index 2 and no remembered path.
    QCOMPARE(g_saveFilterIndex, 2);
    QVERIFY(g_lastSavedPath.isEmpty());
    QCOMPARE(confirmSaveDialog(QStringLiteral("/tmp/a.png"), 4), QStringLiteral("/tmp/a.png"));
    QCOMPARE(g_saveFilterIndex, 4);
    QCOMPARE(g_saveFormat, std::uint8_t(4));
    QCOMPARE(g_lastSavedPath, QStringLiteral("/tmp/a.png"));
    // Choosing JPEG for a path typed as .png returns the rewritten name, and the remembered path
    // follows that rewritten name rather than what was typed.
    QCOMPARE(confirmSaveDialog(QStringLiteral("/tmp/a.png"), 2), QStringLiteral("/tmp/a.jpg"));
    QCOMPARE(g_lastSavedPath, QStringLiteral("/tmp/a.jpg"));
}

void tst_Saving::filters()
{
    // "Joint Photographic Experts Group" is 32 characters: w = 224 + 7 pixels, 33 columns.
    const QString save = buildSaveFilter(7, measure);
    const QStringList parts = save.split(QLatin1Char('|'));
    QCOMPARE(parts.size(), 10);
    // Labels are padded with spaces to the JPEG label's width, 33 columns: "Graphics Interchange
    // Format" is 27 characters plus 6 spaces, "Portable Network Graphics" 25 plus 8, and "WebP
    // Picture" 12 plus 21.
    QCOMPARE(parts[0],
             QStringLiteral("Graphics Interchange Format") + QString(6, u' ') + "(*.gif)");
    QCOMPARE(parts[1], QStringLiteral("*.gif"));
    QCOMPARE(parts[2], QStringLiteral("Joint Photographic Experts Group (*.jpg)"));
    QCOMPARE(parts[5], QStringLiteral("*.bmp"));
    QCOMPARE(parts[6], QStringLiteral("Portable Network Graphics") + QString(8, u' ') + "(*.png)");
    // WebP comes after the four, so their stored filter indexes keep their meaning.
    QCOMPARE(parts[8], QStringLiteral("WebP Picture") + QString(21, u' ') + "(*.webp)");
    QCOMPARE(parts[9], QStringLiteral("*.webp"));

    // The open filter begins with an empty label and a pattern list covering every readable
    // extension, followed by one label and pattern pair per format, with multi-extension formats
    // listing all their extensions.
    const QString open = buildOpenFilter(7, measure);
    QVERIFY(open.startsWith(QStringLiteral("|*.gif;*.jpg;*.jpeg;*.bmp;*.png;*.webp;*.tif;*.tiff;*."
                                           "heic;*.heif;*.hif;*.avif|Graphics")));
    QVERIFY(open.contains(
        QStringLiteral("Joint Photographic Experts Group (*.jpg; *.jpeg)|*.jpg;*.jpeg|")));
    QVERIFY(open.contains(QStringLiteral("(*.png)|*.png|WebP Picture")));
    QVERIFY(open.contains(QStringLiteral("(*.tif; *.tiff)|*.tif;*.tiff|")));
    QVERIFY(open.endsWith(QStringLiteral("(*.avif)|*.avif")));
}

void tst_Saving::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("exact");

    QTest::newRow("GIF") << int(SaveAsGif) << true; // 91 colours fit a palette
    QTest::newRow("JPEG") << int(SaveAsJpeg) << false;
    QTest::newRow("BMP") << int(SaveAsBmp) << true;
    QTest::newRow("PNG") << int(SaveAsPng) << true;
    QTest::newRow("WebP lossy") << int(sfWebp) << false;
}

void tst_Saving::roundTrip()
{
    QFETCH(int, format);
    QFETCH(bool, exact);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The target gets its format's extension, and old contents are placed there first so the save
    // must replace an existing file.
    const QString path = withSaveExtension(dir.filePath(QStringLiteral("out")), format);
    QVERIFY(writeText(path, "old contents"));

    const auto picture = sample();
    const auto result = writePictureFile(picture, path, format, SaveParameters{});
    // On failure, the reason the save reports is shown as the test's message.
    QVERIFY2(result.saved, qPrintable(result.reason));
    const auto back = imaging::decodeFile(QFile::encodeName(path).toStdString());
    QCOMPARE(back.width(), picture.width());
    QCOMPARE(back.height(), picture.height());
    // Only the lossless formats are compared pixel by pixel; JPEG and lossy WebP are checked only
    // for size.
    if (exact) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(back.pixel(x, y), picture.pixel(x, y));
    }
    // Nothing but the target is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Saving::transparencyFlagsChangeNothing_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("GIF") << int(SaveAsGif);
    QTest::newRow("PNG") << int(SaveAsPng);
}

void tst_Saving::transparencyFlagsChangeNothing()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Default parameters are compared with both transparency options switched off; the sample sets
    // no transparent colour, so the two files must match byte for byte.
    SaveParameters on;
    SaveParameters off;
    off.gifTransparency = 0;
    off.pngTransparency = 0;
    const QString a = withSaveExtension(dir.filePath(QStringLiteral("on")), format);
    const QString b = withSaveExtension(dir.filePath(QStringLiteral("off")), format);
    QVERIFY(writePictureFile(sample(), a, format, on).saved);
    QVERIFY(writePictureFile(sample(), b, format, off).saved);
    QCOMPARE(readAll(a), readAll(b));
}

void tst_Saving::unwritableTarget_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("missing folder") << "missing/out.png";
    QTest::newRow("folder is a file") << "plain.txt/out.png";
    QTest::newRow("read-only folder and file") << "locked/out.png";
}

void tst_Saving::unwritableTarget()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeText(dir.filePath(QStringLiteral("plain.txt")), "x"));
    // The superuser bypasses folder and file permissions, so this row cannot fail for them and is
    // skipped.
    if (where.startsWith(u"locked")) {
        if (::geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(writeText(dir.filePath(QStringLiteral("locked/out.png")), "old"));
        // The old file is read-only and the folder allows listing and entering but not creating,
        // renaming or deleting entries.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked/out.png")), QFile::ReadOwner);
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString path = dir.filePath(where);
    const auto result = writePictureFile(sample(), path, SaveAsPng, SaveParameters{});
    QVERIFY(!result.saved);
    QVERIFY(!bool(result));
    QVERIFY(!result.reason.isEmpty());
    if (where.startsWith(u"locked")) {
        // The failed save must leave the old bytes and no second file in the locked folder.
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("locked")))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
                 1);
        // Write permission is restored so the temporary folder and its contents can be removed
        // when dir goes out of scope.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // In the other rows the target's folder cannot hold files at all, so nothing appears at
        // the path.
        QVERIFY(!QFile::exists(path));
    }
}

void tst_Saving::failingWriterLeavesOldFile_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("over an existing file") << true;
    QTest::newRow("new file") << false;
}

void tst_Saving::failingWriterLeavesOldFile()
{
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.jpg"));
    if (targetExists)
        QVERIFY(writeText(path, "the old picture"));

    // Half a file, then the disk fills up.
    const auto result = writeFileAtomically(path, [](QIODevice &out) {
        out.write(QByteArray(100000, 'x'));
        throw std::runtime_error("No space left on device");
    });
    // The exception thrown by the writer becomes the result's reason word for word.
    QVERIFY(!result.saved);
    QCOMPARE(result.reason, QStringLiteral("No space left on device"));
    if (targetExists)
        QCOMPARE(readAll(path), QByteArray("the old picture"));
    else
        QVERIFY(!QFile::exists(path));
    // Counting hidden files too checks that no partly written temporary file is left beside the
    // target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
}

void tst_Saving::stoppedSave_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("JPEG over an existing file") << int(SaveAsJpeg) << true;
    QTest::newRow("PNG over an existing file") << int(SaveAsPng) << true;
    QTest::newRow("PNG, new file") << int(SaveAsPng) << false;
    QTest::newRow("BMP over an existing file") << int(SaveAsBmp) << true;
    QTest::newRow("GIF, new file") << int(SaveAsGif) << false;
}

void tst_Saving::stoppedSave()
{
    QFETCH(int, format);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // SaveExtensions is indexed by the format number to give the file name its matching extension.
    const QString path = dir.filePath(QStringLiteral("merged") + SaveExtensions[size_t(format)]);
    if (targetExists)
        QVERIFY(writeText(path, "the old picture"));

    // Several strips, so that the user stops a save half done.
    imaging::Bitmap big(700, 1200);
    big.fill(imaging::rgb(10, 200, 30));
    std::int64_t reported = 0;
    // The progress callback throws on its first call, so reported holds the first progress value
    // and the save stops partway through.
    const auto result = writePictureFile(big, path, format, SaveParameters{},
                                         [&reported](std::int64_t done, std::int64_t total) {
                                             QVERIFY(done <= total);
                                             reported = done;
                                             throw std::runtime_error("stopped");
                                         });
    QVERIFY(!result.saved);
    QCOMPARE(result.reason, QStringLiteral("stopped"));
    // For 700 by 1200 pixels at three bytes each, the first report must be below 2,520,000, so the
    // save was stopped before the whole picture was handled.
    QVERIFY(reported < big.height() * std::int64_t(big.width()) * 3);
    if (targetExists)
        QCOMPARE(readAll(path), QByteArray("the old picture"));
    else
        QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
}

void tst_Saving::sameBytesAsEncoders_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("JPEG") << int(SaveAsJpeg) << false;
    QTest::newRow("PNG") << int(SaveAsPng) << false;
    QTest::newRow("PNG with a transparent colour") << int(SaveAsPng) << true;
    QTest::newRow("BMP") << int(SaveAsBmp) << false;
    QTest::newRow("GIF") << int(SaveAsGif) << false;
}

void tst_Saving::sameBytesAsEncoders()
{
    QFETCH(int, format);
    QFETCH(bool, transparent);
    // Written strip by strip, the file is the encoders' own, whatever the strip size.
    imaging::Bitmap b(1501, 900);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y,
                       imaging::rgb(std::uint32_t(x * 7 + y) & 0xFF, std::uint32_t(y * 3) & 0xFF,
                                    std::uint32_t(x ^ y) & 0xFF));
    // The transparent-colour row marks the colour at (3, 3) as transparent before both the save
    // and the direct encode, so they see the same picture.
    if (transparent)
        b.setTransparentColour(b.pixel(3, 3));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path has no extension and is read back exactly as given, so the save must not add one.
    const QString path = dir.filePath(QStringLiteral("same"));
    SaveParameters parameters;
    parameters.jpegQuality = 85;
    parameters.pngLevel = 5;
    int calls = 0;
    // The callback only counts calls; with the parameters also passed straight to the encoders,
    // the bytes must match whatever the strip size.
    QVERIFY(writePictureFile(b, path, format, parameters, [&calls](std::int64_t, std::int64_t) {
                ++calls;
            }).saved);
    std::vector<std::uint8_t> expected;
    switch (format) {
    case SaveAsJpeg:
        expected = imaging::encodeJpeg(b, 85);
        break;
    case SaveAsPng:
        expected = imaging::encodePng(b, 5);
        break;
    case SaveAsBmp:
        expected = imaging::encodeBmp(b);
        break;
    default:
        expected = imaging::encodeGif(b);
        break;
    }
    const QByteArray written = readAll(path);
    QVERIFY(written == QByteArray(reinterpret_cast<const char *>(expected.data()),
                                  qsizetype(expected.size())));
    // Progress must come in more than three steps, or more than one for GIF, so the file is shown
    // to be written in pieces.
    QVERIFY(calls > (format == SaveAsGif ? 1 : 3));
}

void tst_Saving::backgroundSave_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("runs to the end") << false;
    QTest::newRow("stopped over an existing file") << true;
}

void tst_Saving::backgroundSave()
{
    QFETCH(bool, stop);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.png"));
    QVERIFY(writeText(path, "the old picture"));
    // A large picture with varied pixels, at the highest PNG level, keeps the save running while
    // stop() is called right after construction.
    imaging::Bitmap big(2000, 1500);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y,
                         imaging::rgb(std::uint32_t(x * y) & 0xFF, std::uint32_t(x) & 0xFF,
                                      std::uint32_t(y) & 0xFF));
    SaveParameters parameters;
    parameters.pngLevel = 9;
    {
        // The inner block ends the BackgroundSave's lifetime before the folder and the file are
        // checked.
        BackgroundSave save(big, path, SaveAsPng, parameters);
        if (stop)
            save.stop();
        // Polls for up to 60 seconds until the save reports that it has finished, whether it ran
        // to the end or was stopped.
        QTRY_VERIFY_WITH_TIMEOUT(save.finished(), 60000);
        QCOMPARE(save.stopped(), stop);
        QCOMPARE(save.result().saved, !stop);
        // A save that ran to the end reports its progress fraction as exactly 1.0.
        if (!stop)
            QCOMPARE(save.fraction(), 1.0);
    }
    if (stop)
        QCOMPARE(readAll(path), QByteArray("the old picture"));
    else
        QCOMPARE(imaging::decodeFile(QFile::encodeName(path).toStdString()).pixel(1999, 1499),
                 big.pixel(1999, 1499));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Saving::fullDiskAtTheLastFlushKeepsOldFile()
{
    // A small file stays in the write buffer until commit; a disk that is full by then (here
    // a file size limit, which fails write() the same way) must still fail the save.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("keep.jpg"));
    QVERIFY(writeText(path, "precious"));
    // With SIGXFSZ ignored, going past the file size limit makes write() fail with EFBIG instead
    // of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 1000;
    // 5000 bytes against a 1000-byte limit: the buffered data can only fail when it is flushed at
    // commit.
    setrlimit(RLIMIT_FSIZE, &limited);
    const auto result =
        writeFileAtomically(path, [](QIODevice &out) { out.write(QByteArray(5000, 'x')); });
    // The old limit is restored right after the save, before any check can return early and leave
    // later tests capped.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!result.saved);
    // The system's reason, as for a full disk ("No space left on device").
    QCOMPARE(result.reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(readAll(path), QByteArray("precious"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Saving::specialFilesAreNeverReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // mkfifo creates a named pipe at the target path.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto result = writePictureFile(sample(), pipe, SaveAsPng, SaveParameters{});
    QVERIFY(!result.saved);
    // The pipe must still exist and must not have been replaced by a regular file.
    QVERIFY(!QFileInfo(pipe).isFile());
    QVERIFY(QFileInfo::exists(pipe));
}

void tst_Saving::lockedFolderGetsTheCompleteResult()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.png"));
    QVERIFY(writeText(path, QByteArray(100000, 'o')));
    ::chmod(QFile::encodeName(path).constData(), 0666);
    // With no new file allowed in the folder, the save can only succeed by writing into the
    // existing, world-writable file.
    const auto result = inLockedFolder(
        dir.path(), [&] { return writePictureFile(sample(), path, SaveAsPng, SaveParameters{}); });
    QVERIFY2(result.saved, qPrintable(result.reason));
    // Shorter than the old contents: nothing of them is left at the end.
    const imaging::Bitmap back = imaging::decodeFile(QFile::encodeName(path).toStdString());
    QCOMPARE(back.width(), sample().width());
    // The decoded corner must match the sample: the file holds the complete new picture and no
    // trailing old bytes.
    QCOMPARE(back.pixel(12, 6), sample().pixel(12, 6));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Saving::lockedFolderKeepsTheFileOnFailure()
{
    // Writing in place would have cut the file short before the failure.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.jpg"));
    QVERIFY(writeText(path, "the old picture"));
    ::chmod(QFile::encodeName(path).constData(), 0666);
    // The writer fills 100,000 bytes and then throws, while the folder still refuses new files.
    const auto result = inLockedFolder(dir.path(), [&] {
        return writeFileAtomically(path, [](QIODevice &out) {
            out.write(QByteArray(100000, 'x'));
            throw std::runtime_error("damaged JPEG file");
        });
    });
    QVERIFY(!result.saved);
    QCOMPARE(result.reason, QStringLiteral("damaged JPEG file"));
    // The old contents must survive although no replacement file could be created beside them.
    QCOMPARE(readAll(path), QByteArray("the old picture"));
}

QTEST_APPLESS_MAIN(tst_Saving)
void tst_Saving::tooLargeForTheFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("saved");
    // WebP takes widths up to 16,383; one pixel more is refused.
    QTest::newRow("WebP at 16,383") << int(sfWebp) << 16383 << true;
    QTest::newRow("WebP over 16,383") << int(sfWebp) << 16384 << false;
    QTest::newRow("JPEG over 65,500") << int(SaveAsJpeg) << 65501 << false;
    QTest::newRow("GIF over 65,535") << int(SaveAsGif) << 65536 << false;
    // PNG has no limit at 65,536 and saves, unlike GIF and JPEG at their widths.
    QTest::newRow("PNG over 65,535") << int(SaveAsPng) << 65536 << true;
}

void tst_Saving::tooLargeForTheFormat()
{
    // Refused before anything is encoded, with the format's limit named; the old file stays.
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path =
        dir.filePath(QStringLiteral("wide") + QLatin1String(SaveExtensions[size_t(format)]));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    // The picture is one pixel tall, so only the width can exceed a format's limit.
    const SaveResult result = writePictureFile(imaging::Bitmap(width, 1), path, format, {});
    QCOMPARE(result.saved, saved);
    if (saved)
        return;
    // The reason must name both the format's short name and the width as a decimal number, for
    // example "65501".
    QVERIFY2(result.reason.contains(QLatin1String(formatShortName(format))) &&
                 result.reason.contains(QString::number(width)),
             qPrintable(result.reason));
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    // A refused save leaves the earlier contents untouched.
    QCOMPARE(back.readAll(), QByteArray("previous"));
}

#include "tst_saving.moc"
