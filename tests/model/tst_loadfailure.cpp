// SPDX-License-Identifier: MIT
#include <QDir>
#include <QTest>

#include "core/language.h"
#include "core/progress.h"
#include "model/loadfailure.h"
#include "model/picturelist.h"

// Registers LoadFailureKind with Qt's metatype system so QTest can hold it in a data column and
// compare it with QCOMPARE.
Q_DECLARE_METATYPE(LoadFailureKind)

class TestLoadFailure : public QObject
{
    Q_OBJECT

private slots:
    void classified_data();
    void classified();
    void reasonInTheUsersLanguage_data();
    void reasonInTheUsersLanguage();
    void realFiles_data();
    void realFiles();
};

// Each row pairs a library's message with the other facts classifyLoadFailure takes: whether an
// allocation was refused, whether the file could be read, and whether its first bytes look like a
// picture. The text alone does not decide the kind. For example, "unsupported file extension"
// becomes NotAPicture when the start does not look like a picture, and UnknownExtension when it
// does.
void TestLoadFailure::classified_data()
{
    QTest::addColumn<QString>("libraryText");
    QTest::addColumn<bool>("allocation");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("startsLikePicture");
    QTest::addColumn<LoadFailureKind>("kind");
    // Builds one named row in the column order declared above, taking the text as UTF-8.
    const auto row = [](const char *name, const char *text, bool allocation, bool readable,
                        bool starts, LoadFailureKind kind) {
        QTest::newRow(name) << QString::fromUtf8(text) << allocation << readable << starts << kind;
    };
    using K = LoadFailureKind;
    row("our truncated PNG", "damaged PNG file: the file is truncated", false, true, true,
        K::Truncated);
    row("libheif end of file",
        "damaged HEIF file: Invalid input: Unexpected end of file: Extent in iloc box", false, true,
        true, K::Truncated);
    row("libgif EOF", "damaged GIF file: Image EOF detected before image complete", false, true,
        true, K::Truncated);
    row("WebP cut short", "damaged WebP file: the file is cut short", false, true, true,
        K::Truncated);
    row("empty file", "the file is empty", false, true, true, K::Empty);
    // The file is named like a PNG but does not start like a picture, so it is NotAPicture rather
    // than a damaged PNG.
    row("text with a picture's name", "damaged PNG file: Not a PNG file", false, true, false,
        K::NotAPicture);
    row("text with a text's name", "unsupported file extension", false, true, false,
        K::NotAPicture);
    // This row has the same text as the one above and differs only in startsLikePicture, which
    // turns NotAPicture into UnknownExtension.
    row("picture with a foreign name", "unsupported file extension", false, true, true,
        K::UnknownExtension);
    row("TIFF variant", "unsupported TIFF file: Sorry, can not handle images with 12-bit samples",
        false, true, true, K::UnsupportedVariant);
    row("JPEG process", "damaged JPEG file: Unsupported JPEG process: SOF type 0xc3", false, true,
        true, K::UnsupportedVariant);
    // The kind comes from the list's own size cap, with no allocation flag set.
    row("our pixel cap", "the picture is too large (6 x 2147483647 pixels)", false, true, true,
        K::TooLarge);
    // The allocation flag alone makes this TooLarge; the next row gets TooLarge from a library's
    // memory-limit text with the flag off.
    row("allocation refused", "cannot allocate 400000000 bytes for the picture", true, true, true,
        K::TooLarge);
    row("libtiff's memory limit",
        "damaged TIFF file: Memory allocation of 171793449000 bytes is beyond the limit", false,
        true, true, K::TooLarge);
    // This is the only row with readable false, and it alone yields NoPermission.
    row("no permission", "cannot open the file: Permission denied", false, false, true,
        K::NoPermission);
    // The same "cannot open" prefix as above, but the file counts as readable, so it is not
    // NoPermission and falls to Other.
    row("gone meanwhile", "cannot open the file: No such file or directory", false, true, true,
        K::Other);
    row("damaged otherwise", "damaged PNG file: IDAT: CRC error", false, true, true, K::Other);
}

// Besides the kind, the library's text must come back unchanged in the result so the detail is
// still there to show.
void TestLoadFailure::classified()
{
    QFETCH(QString, libraryText);
    QFETCH(bool, allocation);
    QFETCH(bool, readable);
    QFETCH(bool, startsLikePicture);
    QFETCH(LoadFailureKind, kind);
    // The braced pair passes readable and startsLikePicture together as the third argument.
    const LoadFailure failure =
        classifyLoadFailure(libraryText, allocation, {readable, startsLikePicture});
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.libraryText, libraryText);
}

// Some kinds get fixed wording. TooLarge repeats the pixel size inside the translated sentence.
// UnsupportedVariant keeps the decoder's detail after its prefix, in parentheses. Other shows the
// library's words unchanged in both languages.
void TestLoadFailure::reasonInTheUsersLanguage_data()
{
    QTest::addColumn<LoadFailureKind>("kind");
    QTest::addColumn<QString>("libraryText");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("truncated") << LoadFailureKind::Truncated
                               << "damaged PNG file: the file is truncated"
                               << "the file is cut short (truncated)"
                               << "файл обрезан (неполный)";
    QTest::newRow("size named") << LoadFailureKind::TooLarge
                                << "the picture is too large (6 x 2147483647 pixels)"
                                << "the picture is too large (6 x 2147483647 pixels)"
                                << "изображение слишком велико (6 x 2147483647 пикселей)";
    QTest::newRow("variant keeps the decoder's detail")
        << LoadFailureKind::UnsupportedVariant << "unsupported TIFF file: 12-bit samples"
        << "an unsupported variant of the format (12-bit samples)"
        << "неподдерживаемая разновидность формата (12-bit samples)";
    QTest::newRow("permission") << LoadFailureKind::NoPermission
                                << "cannot open the file: Permission denied"
                                << "unreadable: no permission to read the file"
                                << "не читается: нет прав на чтение файла";
    QTest::newRow("the library's words")
        << LoadFailureKind::Other << "damaged PNG file: IDAT: CRC error"
        << "damaged PNG file: IDAT: CRC error"
        << "damaged PNG file: IDAT: CRC error";
}

void TestLoadFailure::reasonInTheUsersLanguage()
{
    QFETCH(LoadFailureKind, kind);
    QFETCH(QString, libraryText);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    // The failure is built directly, so these rows check only the wording, not the classification.
    const LoadFailure failure{kind, libraryText};
    // Language 0 gives the English column and language 1 the Russian one, through the shared
    // global language setting.
    g_currentLanguage = 0;
    QCOMPARE(loadFailureReason(failure), english);
    g_currentLanguage = 1;
    QCOMPARE(loadFailureReason(failure), russian);
    // The message keeps its two lines and gains the reason as the next.
    QCOMPARE(loadFailureText(QStringLiteral("/p/f.png"), failure),
             QStringLiteral("/p/f.png\rОшибка при загрузке\r") + russian);
    // Puts the global language back to English so later tests see the default.
    g_currentLanguage = 0;
}

// Paths are relative to the shared test-image directory, and each file is expected to fail loading
// with the given kind.
void TestLoadFailure::realFiles_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<LoadFailureKind>("kind");
    using K = LoadFailureKind;
    QTest::newRow("PNG cut short") << "png/invalid/truncated_image.png" << K::Truncated;
    QTest::newRow("HEIF cut short") << "heif/invalid/truncated.heic" << K::Truncated;
    QTest::newRow("GIF cut short") << "gif/invalid/issue-117-out-of-range.gif" << K::Truncated;
    QTest::newRow("BMP cut short") << "bmp/invalid/shortfile.bmp" << K::Truncated;
    QTest::newRow("empty JPEG") << "jpeg/invalid/empty.jpg" << K::Empty;
    QTest::newRow("text file") << "MANIFEST.tsv" << K::NotAPicture;
    QTest::newRow("PNG signature broken") << "png/invalid/xs1n0g01.png" << K::NotAPicture;
    QTest::newRow("12-bit TIFF") << "tiff/questionable/flower-minisblack-12.tif"
                                 << K::UnsupportedVariant;
    QTest::newRow("HEIF of VVC") << "heif/questionable/vvc32.heif" << K::UnsupportedVariant;
    QTest::newRow("BMP 2147483647 wide") << "bmp/invalid/Bad_width.bmp" << K::TooLarge;
    QTest::newRow("PNG with a bad CRC") << "png/invalid/badcrc.png" << K::Other;
}

void TestLoadFailure::realFiles()
{
    QFETCH(QString, relative);
    QFETCH(LoadFailureKind, kind);
    // The directory comes from a build-time macro that must expand to a string literal, since it
    // is used inside QStringLiteral.
    const QDir images(QStringLiteral(QUILTORA_TESTIMAGES_DIR));
    // The test skips rather than fails when the image set is absent. The check is made per file,
    // so one missing image skips only its own row.
    if (!images.exists(relative))
        QSKIP("the shared test images are missing");
    PictureList list;
    NoProgress quiet;
    // No decoder is given, so the files go through addFiles' default decoding, which produces the
    // failure kind.
    const AddFilesResult result = list.addFiles({images.filePath(relative)}, nullptr, quiet);
    QVERIFY(result.failed);
    QCOMPARE(result.failure.kind, kind);
    // Every kind reached from a real file must have some non-empty reason to show.
    QVERIFY(!loadFailureReason(result.failure).isEmpty());
}

// There is no application object, so the tests rely only on non-GUI Qt.
QTEST_APPLESS_MAIN(TestLoadFailure)
#include "tst_loadfailure.moc"
