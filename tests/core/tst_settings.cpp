// SPDX-License-Identifier: MIT
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/inifile.h"
#include "core/language.h"
#include "core/numparse.h"
#include "core/settings.h"

namespace {

// The later sections' switches, written only once changed: each as its tests need it.
struct LaterSwitch
{
    // Member pointer to the one-byte switch that the section holds.
    std::uint8_t Settings::*field;
    // Writer of the switch's section, called with no arguments and working on g_settings.
    void (*write)();
    void (*read)();
    // The leading newline is the blank line that separates the section from the one before it in a
    // written file.
    QByteArray section; // "\n[Colour]\nColourManagement="
};
// Any name other than "colour" yields the stitching entry.
LaterSwitch laterSwitch(const QString &name)
{
    if (name == QLatin1String("colour"))
        return {&Settings::colourManagement, writeColour, readColour,
                "\n[Colour]\nColourManagement="};
    return {&Settings::stitch, writeStitching, readStitching, "\n[Stitching]\nStitch="};
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // One scratch folder for the whole test object; tests reuse file names in it, so each first
    // removes or truncates its file.
    QTemporaryDir m_dir;

    // Replaces the file's bytes with contents, then points the settings code at it and returns the
    // path; the result of open is not checked.
    QString iniWith(const QByteArray &contents)
    {
        const QString path = m_dir.filePath(QStringLiteral("quiltora.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(contents);
        file.close();
        setIniFilePath(path);
        return path;
    }
    // Whole file as raw bytes, with no decoding and no line-end changes, so comparisons are byte
    // for byte.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    // Decimal text may carry a sign and leading blanks. Hex takes a 0x, 0X, $ or x prefix and
    // fills 32 bits, so "$FFFFFFFF" wraps to -1, while decimal past int range fails. Trailing
    // text, including a trailing blank, fails too.
    void parsesIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "300" << true << 300;
        QTest::newRow("negative") << "-5" << true << -5;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("0x hex") << "0xFF" << true << 255;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("dollar hex") << "$FF" << true << 255;
        QTest::newRow("x hex") << "xA" << true << 10;
        QTest::newRow("hex wraps") << "$FFFFFFFF" << true << -1;
        // The sign comes before the hex prefix: "-$10" is minus 16.
        QTest::newRow("negative hex") << "-$10" << true << -16;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("decimal overflow") << "2147483648" << false << 0;
        QTest::newRow("hex overflow") << "$100000000" << false << 0;
        QTest::newRow("trailing text") << "12a" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "$" << false << 0;
        QTest::newRow("word") << "Russian" << false << 0;
    }
    void parsesIntegers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // An empty optional means failure; the value is compared only when a parse is expected to
        // succeed.
        const auto parsed = parseInteger(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Each row is one line placed in a parameters section, the key whose field is checked, and the
    // value after reading repairs it. DPI of 0, negative or above 65535 falls back to 300. Size
    // outside 0..255 gives 0. Color outside 0..0xFFFFFF gives white. Any non-zero Line reads as 1.
    // Text that is no number gives the default.
    void repairsOnRead_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("DPI 0") << QByteArray("DPI=0") << QByteArray("DPI") << 300;
        QTest::newRow("DPI 70000") << QByteArray("DPI=70000") << QByteArray("DPI") << 300;
        QTest::newRow("DPI -5") << QByteArray("DPI=-5") << QByteArray("DPI") << 300;
        QTest::newRow("DPI 65535 stays") << QByteArray("DPI=65535") << QByteArray("DPI") << 65535;
        QTest::newRow("Size -1") << QByteArray("Size=-1") << QByteArray("Size") << 0;
        QTest::newRow("Size 256") << QByteArray("Size=256") << QByteArray("Size") << 0;
        QTest::newRow("Size 255 stays") << QByteArray("Size=255") << QByteArray("Size") << 255;
        QTest::newRow("Color -1") << QByteArray("Color=-1") << QByteArray("Color") << 0xFFFFFF;
        QTest::newRow("Color 16777216")
            << QByteArray("Color=16777216") << QByteArray("Color") << 0xFFFFFF;
        QTest::newRow("Color black stays") << QByteArray("Color=0") << QByteArray("Color") << 0;
        QTest::newRow("Color 0xFF") << QByteArray("Color=0xFF") << QByteArray("Color") << 255;
        QTest::newRow("Color $FF") << QByteArray("Color=$FF") << QByteArray("Color") << 255;
        QTest::newRow("Line 2 is on") << QByteArray("Line=2") << QByteArray("Line") << 1;
        QTest::newRow("Line 0") << QByteArray("Line=0") << QByteArray("Line") << 0;
        QTest::newRow("Language not a number")
            << QByteArray("Language=Russian") << QByteArray("Language") << 0;
        QTest::newRow("Language -1 is Russian")
            << QByteArray("Language=-1") << QByteArray("Language") << 1;
        QTest::newRow("Direction empty")
            << QByteArray("Direction=") << QByteArray("Direction") << 0;
        // The key is matched without regard to case, and blanks around key and value are dropped.
        QTest::newRow("blanks around") << QByteArray("  dpi  =  96  ") << QByteArray("DPI") << 96;
        // The quotes around a value are removed before parsing.
        QTest::newRow("quoted value") << QByteArray("DPI=\"150\"") << QByteArray("DPI") << 150;
    }
    void repairsOnRead()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, key);
        QFETCH(int, expected);
        // The header is written in lower case, so finding the section ignores case.
        iniWith("[parameters]\n" + line + "\n");
        // Starting from defaults keeps a value read for an earlier row from showing through.
        g_settings = Settings();
        readParameters();
        const Settings &s = g_settings;
        // Any key not listed, which here is only Direction, checks the direction field.
        const int actual = key == "DPI"        ? s.dpi
                           : key == "Size"     ? s.gap
                           : key == "Color"    ? int(s.gapColor)
                           : key == "Line"     ? s.stripedRows
                           : key == "Language" ? s.language
                                               : int(s.direction);
        QCOMPARE(actual, expected);
        // Reading the parameters also sets the global interface language to the value read.
        QCOMPARE(int(g_currentLanguage), int(s.language));
    }

    // JPG_Quality above 100 falls back to 100 and 0 is kept; a PNG_Level of -1 or 10 falls back to
    // 6, while 9 is kept.
    void imageParamRepairs_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("level");
        QTest::newRow("quality 101") << QByteArray("JPG_Quality=101") << 100 << 6;
        QTest::newRow("quality 0 stays") << QByteArray("JPG_Quality=0") << 0 << 6;
        QTest::newRow("quality 356 is not wrapped") << QByteArray("JPG_Quality=356") << 100 << 6;
        QTest::newRow("level 10") << QByteArray("PNG_Level=10") << 100 << 6;
        QTest::newRow("level -1") << QByteArray("PNG_Level=-1") << 100 << 6;
        QTest::newRow("level 9 stays") << QByteArray("PNG_Level=9") << 100 << 9;
    }
    // With no section the defaults are quality 90 and lossless off. A quality above 100 or text
    // that is no number gives 90, and any non-zero lossless value reads as 1.
    void webpRepairs_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("lossless");
        QTest::newRow("defaults") << QByteArray() << 90 << 0;
        QTest::newRow("quality 0 stays") << QByteArray("WEBP_Quality=0") << 0 << 0;
        QTest::newRow("quality 101") << QByteArray("WEBP_Quality=101") << 90 << 0;
        QTest::newRow("quality not a number") << QByteArray("WEBP_Quality=high") << 90 << 0;
        QTest::newRow("lossless 5 is on") << QByteArray("WEBP_Lossless=5") << 90 << 1;
    }
    void webpRepairs()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, quality);
        QFETCH(int, lossless);
        iniWith("[WebP]\n" + contents + "\n");
        g_settings = Settings();
        readImageParams();
        QCOMPARE(int(g_settings.webpQuality), quality);
        QCOMPARE(int(g_settings.webpLossless), lossless);
    }
    void imageParamRepairs()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, quality);
        QFETCH(int, level);
        iniWith("[Image Params]\n" + contents + "\n");
        g_settings = Settings();
        readImageParams();
        QCOMPARE(int(g_settings.jpegQuality), quality);
        QCOMPARE(int(g_settings.pngLevel), level);
    }

    // Simulates the start, which reads then writes the language and parameters, and the exit,
    // which writes parameters and image params. Both are checked against the exact bytes of a file
    // that did not exist.
    void freshFileHasKeysInWriteOrder()
    {
        const QString path = m_dir.filePath(QStringLiteral("fresh.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        readImageParams();
        readParameters();
        writeLanguage();
        writeParameters();
        // readImageParams alone creates nothing; only the parameters section exists after the
        // start, with Language first because writeLanguage ran before writeParameters.
        const QByteArray afterStart = read(path);
        QCOMPARE(afterStart, QByteArray("[Parameters]\nLanguage=0\nClear=1\nDialog=0\n"
                                        "Direction=0\nDPI=300\nLine=1\nMessage=1\nView=1\n"
                                        "Size=0\nColor=16777215\n"));
        // Writing the parameters again reuses the existing section instead of adding a second one,
        // so afterExit begins with afterStart.
        writeParameters();
        writeImageParams();
        const QByteArray afterExit = read(path);
        QCOMPARE(afterExit, afterStart + "\n[Image Params]\nGIF_Color=1\nJPG_Quality=100\n"
                                         "PNG_Level=6\nPNG_Color=1\n"
                                         "\n[WebP]\nWEBP_Quality=90\nWEBP_Lossless=0\n"
                                         "WEBP_Color=1\n");
        // A second run changes nothing.
        readImageParams();
        readParameters();
        writeLanguage();
        writeParameters();
        writeParameters();
        writeImageParams();
        QCOMPARE(read(path), afterExit);
    }

    // With no section the values are PerLine 0, Align 0, Scale 1 and Margin 0. Ranges kept are
    // PerLine 0..99, Align 0..2 and Margin 0..255, and anything outside gives the default. Hex
    // such as "$10" is read as 16.
    void layoutRepairs_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QList<int>>("expected"); // PerLine, Align, Scale, Margin

        QTest::newRow("missing section") << QByteArray() << QList<int>{0, 0, 1, 0};
        QTest::newRow("all at their ends")
            << QByteArray("PerLine=99\nAlign=2\nScale=0\nMargin=255") << QList<int>{99, 2, 0, 255};
        QTest::newRow("PerLine 100") << QByteArray("PerLine=100") << QList<int>{0, 0, 1, 0};
        QTest::newRow("PerLine -1") << QByteArray("PerLine=-1") << QList<int>{0, 0, 1, 0};
        QTest::newRow("PerLine 356 is not wrapped")
            << QByteArray("PerLine=356") << QList<int>{0, 0, 1, 0};
        QTest::newRow("Align 3") << QByteArray("Align=3") << QList<int>{0, 0, 1, 0};
        QTest::newRow("Align 1 stays") << QByteArray("Align=1") << QList<int>{0, 1, 1, 0};
        QTest::newRow("Scale 7 is on") << QByteArray("Scale=7") << QList<int>{0, 0, 1, 0};
        QTest::newRow("Scale not a number") << QByteArray("Scale=off") << QList<int>{0, 0, 1, 0};
        QTest::newRow("Margin 256") << QByteArray("Margin=256") << QList<int>{0, 0, 1, 0};
        QTest::newRow("Margin $10") << QByteArray("Margin=$10") << QList<int>{0, 0, 1, 16};
    }
    void layoutRepairs()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QList<int>, expected);
        iniWith("[Layout]\n" + contents + "\n");
        g_settings = Settings();
        // A missing section still yields 0, so readLayout sets every field even when no key is
        // found.
        g_settings.perLine = 50; // read over, not kept
        readLayout();
        const Settings &s = g_settings;
        QCOMPARE((QList<int>{s.perLine, s.align, s.scale, s.margin}), expected);
    }

    // One row writes the layout only at exit. The other writes it also before image params exist,
    // as a confirmed options dialog would.
    void layoutSectionComesLast_data()
    {
        QTest::addColumn<bool>("optionsBeforeExit");
        QTest::newRow("written at exit") << false;
        QTest::newRow("options confirmed before the first exit") << true;
    }
    // In both rows [Layout] ends up after [WebP], even when writeLayout runs before
    // writeImageParams has created the sections ahead of it.
    void layoutSectionComesLast()
    {
        QFETCH(bool, optionsBeforeExit);
        const QString path = m_dir.filePath(QStringLiteral("layout.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        readImageParams();
        readLayout();
        readParameters();
        writeLanguage();
        writeParameters();
        if (optionsBeforeExit) {
            writeParameters();
            writeLayout();
        }
        writeImageParams();
        writeLayout();
        // The sections before it are those of a fresh file without it, byte for byte.
        QCOMPARE(read(path), QByteArray("[Parameters]\nLanguage=0\nClear=1\nDialog=0\n"
                                        "Direction=0\nDPI=300\nLine=1\nMessage=1\nView=1\n"
                                        "Size=0\nColor=16777215\n"
                                        "\n[Image Params]\nGIF_Color=1\nJPG_Quality=100\n"
                                        "PNG_Level=6\nPNG_Color=1\n"
                                        "\n[WebP]\nWEBP_Quality=90\nWEBP_Lossless=0\n"
                                        "WEBP_Color=1\n"
                                        "\n[Layout]\nPerLine=0\nAlign=0\nScale=1\nMargin=0\n"));
    }

    // Reads all four sections, writes the start's sections, then writes at exit in a fixed order.
    // The expected [Viewing] comes last with every key.
    void viewingSectionFollowsTheOthers()
    {
        const QString path = m_dir.filePath(QStringLiteral("viewing.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        readImageParams();
        readLayout();
        readViewing();
        readParameters();
        writeLanguage();
        writeParameters();
        const QByteArray afterStart = read(path);
        // One switch differs from its default, so the section is surely written.
        g_settings.smooth = 1;
        // The order of the writes at exit.
        writeImageParams();
        writeLayout();
        writeViewing();
        QCOMPARE(read(path), afterStart + "\n[Image Params]\nGIF_Color=1\nJPG_Quality=100\n"
                                          "PNG_Level=6\nPNG_Color=1\n"
                                          "\n[WebP]\nWEBP_Quality=90\nWEBP_Lossless=0\n"
                                          "WEBP_Color=1\n"
                                          "\n[Layout]\nPerLine=0\nAlign=0\nScale=1\nMargin=0\n"
                                          "\n[Viewing]\nFitPreview=0\nSmooth=1\n"
                                          "ResizeSmooth=0\nLargeThumbnails=0\n");
    }

    // With no section the recent list is empty. Writing always puts out the six File keys, newest
    // first, with empty values for unused places. The Cyrillic path is stored as UTF-8 and read
    // back unchanged.
    void recentProjectsFollowTheOthers()
    {
        const QString path = m_dir.filePath(QStringLiteral("recent.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        writeParameters();
        writeViewing();
        QVERIFY(readRecentProjects().isEmpty());
        const QByteArray before = read(path);
        const QString russian = QStringLiteral("/home/u/Проекты/отпуск.quiltora");
        QStringList recent = withRecentProject({}, QStringLiteral("/a.quiltora"));
        recent = withRecentProject(recent, russian);
        writeRecentProjects(recent);
        QCOMPARE(read(path), before + "\n[Recent Projects]\nFile1=" + russian.toUtf8() +
                                 "\nFile2=/a.quiltora\nFile3=\nFile4=\nFile5=\nFile6=\n");
        QCOMPARE(readRecentProjects(), recent);
    }

    // Eight additions keep only the newest kRecentProjectCount, with /p8 in front. Adding /p5
    // again moves it to the front without a duplicate, so it drops out of its old place.
    void recentProjectOrder()
    {
        QStringList recent;
        for (int i = 1; i <= 8; ++i)
            recent = withRecentProject(recent, QStringLiteral("/p%1").arg(i));
        QCOMPARE(recent.size(), kRecentProjectCount);
        QCOMPARE(recent.first(), QStringLiteral("/p8"));
        recent = withRecentProject(recent, QStringLiteral("/p5"));
        QCOMPARE(recent, QStringList({"/p5", "/p8", "/p7", "/p6", "/p4", "/p3"}));
    }

    // With no section both switches are 0. Any non-zero number reads as 1, and text that is no
    // number or empty keeps the default 0.
    void viewingRepairedOnRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("fitPreview");
        QTest::addColumn<int>("smooth");
        QTest::newRow("missing section") << QByteArray() << 0 << 0;
        QTest::newRow("on") << QByteArray("[Viewing]\nFitPreview=1\nSmooth=1\n") << 1 << 1;
        QTest::newRow("any other number is on") << QByteArray("[Viewing]\nSmooth=7\n") << 0 << 1;
        QTest::newRow("not a number is the default")
            << QByteArray("[Viewing]\nFitPreview=yes\nSmooth=\n") << 0 << 0;
    }

    void viewingRepairedOnRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, fitPreview);
        QFETCH(int, smooth);
        iniWith(contents);
        g_settings = Settings();
        readViewing();
        QCOMPARE(int(g_settings.fitPreview), fitPreview);
        QCOMPARE(int(g_settings.smooth), smooth);
    }

    // The viewer's zoom choice: a file with defaults never gets the key; once Fit was chosen
    // the key stays and follows the choice.
    void viewerZoomWrittenOnceChanged_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("viewerFit");
        QTest::addColumn<QByteArray>("after");
        // The four keys a written [Viewing] always has; ViewerFit is extra.
        const QByteArray keys = "[Viewing]\nFitPreview=0\nSmooth=0\nResizeSmooth=0\n"
                                "LargeThumbnails=0\n";
        QTest::newRow("1:1 by default writes no key") << QByteArray() << 0 << keys;
        QTest::newRow("Fit chosen") << QByteArray() << 1 << keys + "ViewerFit=1\n";
        QTest::newRow("1:1 chosen again after Fit")
            << QByteArray(keys + "ViewerFit=1\n") << 0 << keys + "ViewerFit=0\n";
        QTest::newRow("Fit kept") << QByteArray(keys + "ViewerFit=1\n") << 1
                                  << keys + "ViewerFit=1\n";
    }

    void viewerZoomWrittenOnceChanged()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, viewerFit);
        QFETCH(QByteArray, after);
        // An empty before writes an empty file, so the row starts with no [Viewing] section.
        const QString path = iniWith(before);
        g_settings = Settings();
        readViewing();
        g_settings.viewerFit = std::uint8_t(viewerFit);
        writeViewing();
        QCOMPARE(read(path), after);
        // Reading again from defaults shows the written key gives back the choice.
        g_settings = Settings();
        readViewing();
        QCOMPARE(int(g_settings.viewerFit), viewerFit);
    }

    // With no section the values are Frame 0, FrameColor 0, Radius 0 and LineGap -1. Values out of
    // range fall back to these. LineGap 0 is kept as a value distinct from -1, and a Radius that
    // is no number gives 0.
    void framesRepairedOnRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("frame");
        QTest::addColumn<uint>("frameColor");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("lineGap");
        QTest::newRow("missing section") << QByteArray() << 0 << 0u << 0 << -1;
        QTest::newRow("all set")
            << QByteArray("[Frames]\nFrame=4\nFrameColor=255\nRadius=12\nLineGap=30\n") << 4 << 255u
            << 12 << 30;
        QTest::newRow("out of range gives the defaults")
            << QByteArray("[Frames]\nFrame=256\nFrameColor=16777216\nRadius=-1\nLineGap=-2\n") << 0
            << 0u << 0 << -1;
        QTest::newRow("line gap 0 differs from the gap")
            << QByteArray("[Frames]\nLineGap=0\nRadius=x\n") << 0 << 0u << 0 << 0;
    }

    void framesRepairedOnRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, frame);
        QFETCH(uint, frameColor);
        QFETCH(int, radius);
        QFETCH(int, lineGap);
        iniWith(contents);
        g_settings = Settings();
        readFrames();
        QCOMPARE(g_settings.frame, frame);
        QCOMPARE(g_settings.frameColor, frameColor);
        QCOMPARE(g_settings.radius, radius);
        QCOMPARE(g_settings.lineGap, lineGap);
    }

    // With all defaults and no [Frames] section, writeFrames adds nothing. Once a field differs,
    // the whole section is written with every key. After that, default values are written into it
    // rather than the section being removed.
    void framesWrittenOnlyOnceUsed()
    {
        const QString path = m_dir.filePath(QStringLiteral("frames.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        writeLayout();
        writeViewing();
        const QByteArray before = read(path);
        writeFrames();
        QCOMPARE(read(path), before); // defaults add nothing
        g_settings.radius = 8;
        writeFrames();
        QCOMPARE(read(path), before + "\n[Frames]\nFrame=0\nFrameColor=0\nRadius=8\nLineGap=-1\n");
        // Back at the defaults, the section stays and says so.
        g_settings.radius = 0;
        writeFrames();
        QCOMPARE(read(path), before + "\n[Frames]\nFrame=0\nFrameColor=0\nRadius=0\nLineGap=-1\n");
    }

    // Caption above 3, Place above 1, and Size below 6 or above 255 give 0. Font is kept as text,
    // Cyrillic included, and is an empty string when missing.
    void captionsRepairedOnRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("caption");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("font");
        QTest::newRow("missing section") << QByteArray() << 0 << 0 << 0 << QString();
        QTest::newRow("all set")
            << QByteArray("[Captions]\nCaption=3\nPlace=1\nSize=6\nFont=DejaVu Serif\n") << 3 << 1
            << 6 << "DejaVu Serif";
        QTest::newRow("out of range gives the defaults")
            << QByteArray("[Captions]\nCaption=4\nPlace=2\nSize=256\n") << 0 << 0 << 0 << QString();
        QTest::newRow("sizes below 6 give the default")
            << QByteArray("[Captions]\nSize=5\nFont=Шрифт\n") << 0 << 0 << 0
            << QStringLiteral("Шрифт");
    }

    void captionsRepairedOnRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, caption);
        QFETCH(int, place);
        QFETCH(int, size);
        QFETCH(QString, font);
        iniWith(contents);
        g_settings = Settings();
        readCaptions();
        QCOMPARE(int(g_settings.caption), caption);
        QCOMPARE(int(g_settings.captionPlace), place);
        QCOMPARE(g_settings.captionSize, size);
        QCOMPARE(g_settings.captionFont, font);
    }

    // Each switch gets two rows: [Viewing] written first, as at exit, or no [Viewing] at all, as
    // when only the options dialog writes.
    void laterSwitchSectionFollowsViewing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("viewingFirst"); // the exit's order, or the options dialog alone
        for (const char *name : {"colour", "stitching"}) {
            QTest::addRow("%s, at exit", name) << QString::fromLatin1(name) << true;
            QTest::addRow("%s, options dialog before any [Viewing]", name)
                << QString::fromLatin1(name) << false;
        }
    }

    // Checks where the switch's section lands and that it is written only once its value differs
    // from the default.
    void laterSwitchSectionFollowsViewing()
    {
        QFETCH(QString, name);
        QFETCH(bool, viewingFirst);
        const LaterSwitch later = laterSwitch(name);
        const QString path = m_dir.filePath(name + QStringLiteral(".ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        readParameters();
        writeParameters();
        writeImageParams();
        writeLayout();
        // Holds the sections the start wrote, before any [Viewing].
        const QByteArray before = read(path);
        if (viewingFirst)
            writeViewing();
        // At its default a file without the section stays as it is.
        later.write();
        QVERIFY(!read(path).contains(later.section));
        // One minus the default flips a 0 or 1 default, so the value surely differs from it.
        const std::uint8_t changed = 1 - Settings().*later.field;
        g_settings.*later.field = changed;
        later.write();
        // The sections before it are what they were.
        QCOMPARE(read(path), before +
                                 "\n[Viewing]\nFitPreview=0\nSmooth=0\n"
                                 "ResizeSmooth=0\nLargeThumbnails=0\n" +
                                 later.section + QByteArray::number(changed) + "\n");
        // Reading from defaults shows the written value comes back.
        g_settings = Settings();
        later.read();
        QCOMPARE(g_settings.*later.field, changed);
        // Once there, it is kept up to date when the switch is turned back.
        g_settings.*later.field = 1 - changed;
        later.write();
        QVERIFY(read(path).endsWith(later.section + QByteArray::number(1 - changed) + "\n"));
    }

    void laterSwitchRepairedOnRead_data()
    {
        QTest::addColumn<QString>("name");
        // An empty value stands for a file with no section at all.
        QTest::addColumn<QByteArray>("value"); // none: no section
        QTest::addColumn<int>("read");
        for (const char *name : {"colour", "stitching"}) {
            // The switch's default in a fresh Settings, expected whenever the file gives no usable
            // number.
            const int fallback = Settings().*laterSwitch(QString::fromLatin1(name)).field;
            QTest::addRow("%s: missing section", name)
                << QString::fromLatin1(name) << QByteArray() << fallback;
            QTest::addRow("%s: off", name) << QString::fromLatin1(name) << QByteArray("0") << 0;
            QTest::addRow("%s: any other number is on", name)
                << QString::fromLatin1(name) << QByteArray("5") << 1;
            QTest::addRow("%s: a negative number is on", name)
                << QString::fromLatin1(name) << QByteArray("-3") << 1;
            QTest::addRow("%s: not a number is the default", name)
                << QString::fromLatin1(name) << QByteArray("off") << fallback;
        }
    }

    void laterSwitchRepairedOnRead()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, value);
        QFETCH(int, read);
        const LaterSwitch later = laterSwitch(name);
        // mid(1) drops the leading newline so the file starts with the header.
        iniWith(value.isEmpty() ? QByteArray() : later.section.mid(1) + value + "\n");
        g_settings = Settings();
        // Seven is neither 0, 1 nor the default, so the missing-section row proves the reader sets
        // the default instead of leaving the field alone.
        g_settings.*later.field = 7;
        later.read();
        QCOMPARE(int(g_settings.*later.field), read);
    }

    // A file with a comment, a foreign key, a foreign section and CR LF line ends.
    void foreignLinesAndOrderKept()
    {
        const QByteArray original = "; my notes\r\n"
                                    "[Image Params]\r\n"
                                    "PNG_Level=3\r\n"
                                    "Extra=kept\r\n"
                                    "\r\n"
                                    "[Other]\r\n"
                                    "Language=5\r\n";
        const QString path = iniWith(original);
        g_settings = Settings();
        // PNG_Level=3 is read from the existing section.
        readImageParams();
        readParameters();
        QCOMPARE(int(g_settings.pngLevel), 3);
        QCOMPARE(int(g_settings.language), 0); // [Other] is not [Parameters]
        writeLanguage();
        writeParameters();
        writeImageParams();
        // Missing keys go into the existing [Image Params] after its last key and before the blank
        // line, and PNG_Level=3 stays where it was. New sections are appended at the end after a
        // blank line. Every added line uses the file's own CR LF.
        QCOMPARE(read(path), QByteArray("; my notes\r\n"
                                        "[Image Params]\r\n"
                                        "PNG_Level=3\r\n"
                                        "Extra=kept\r\n"
                                        "GIF_Color=1\r\n"
                                        "JPG_Quality=100\r\n"
                                        "PNG_Color=1\r\n"
                                        "\r\n"
                                        "[Other]\r\n"
                                        "Language=5\r\n"
                                        "\r\n"
                                        "[Parameters]\r\n"
                                        "Language=0\r\n"
                                        "Clear=1\r\n"
                                        "Dialog=0\r\n"
                                        "Direction=0\r\n"
                                        "DPI=300\r\n"
                                        "Line=1\r\n"
                                        "Message=1\r\n"
                                        "View=1\r\n"
                                        "Size=0\r\n"
                                        "Color=16777215\r\n"
                                        "\r\n"
                                        "[WebP]\r\n"
                                        "WEBP_Quality=90\r\n"
                                        "WEBP_Lossless=0\r\n"
                                        "WEBP_Color=1\r\n"));
    }

    void existingKeyKeepsItsPlace()
    {
        // The section and the keys in it are matched without regard to case.
        const QByteArray in = "[Parameters]\nColor = 0xFF\nsize=3\n\n\n[Next]\nA=1\n";
        // The matched line is replaced in place with the spelling given, so "size=3" becomes
        // "Size=4". The spaced "Color = 0xFF" line and the blank lines stay untouched.
        QCOMPARE(IniFile::withValue(in, "parameters", "Size", "4"),
                 QByteArray("[Parameters]\nColor = 0xFF\nSize=4\n\n\n[Next]\nA=1\n"));
        // A missing key goes after the section's last key, ahead of the blank lines before the
        // next header.
        QCOMPARE(IniFile::withValue(in, "Parameters", "DPI", "96"),
                 QByteArray("[Parameters]\nColor = 0xFF\nsize=3\nDPI=96\n\n\n[Next]\nA=1\n"));
        // A byte order mark in front of the first header is kept and not read as part of it.
        const QByteArray marked = "\xEF\xBB\xBF[Parameters]\nLanguage=1\n";
        QCOMPARE(IniFile::valueIn(marked, "Parameters", "Language"),
                 std::optional<QByteArray>("1"));
        QCOMPARE(IniFile::withValue(marked, "Parameters", "Language", "0"),
                 QByteArray("\xEF\xBB\xBF[Parameters]\nLanguage=0\n"));
        // When the text has no final line end, one is added before the new key and after it.
        QCOMPARE(IniFile::withValue("[Parameters]\nA=1", "Parameters", "B", "2"),
                 QByteArray("[Parameters]\nA=1\nB=2\n"));
    }

    // A value longer than MaxValueLength is cut to that length on read; 3000 bytes are offered.
    void longValueIsCut()
    {
        const QByteArray value(3000, '7');
        const auto read = IniFile::valueIn("[S]\nK=" + value + "\n", "S", "K");
        QVERIFY(read.has_value());
        QCOMPARE(read->size(), IniFile::MaxValueLength);
    }

    // An existing [Image Params] stays first, and [Parameters] is appended after it with a blank
    // line between.
    void onlyImageParamsGetsParametersAfterIt()
    {
        const QString path = iniWith("[Image Params]\nGIF_Color=0\n");
        g_settings = Settings();
        readImageParams();
        readParameters();
        writeLanguage();
        writeParameters();
        const QByteArray text = read(path);
        QVERIFY(text.startsWith("[Image Params]\nGIF_Color=0\n\n[Parameters]\nLanguage=0\n"));
        QVERIFY(text.endsWith("Color=16777215\n"));
    }

    void settingsFileLocation_data()
    {
        // layout names what is made under the scratch root besides bin; beside says whether the
        // settings file goes next to the program or into the configuration folder.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("beside");
        // Folders under a scratch root; the program is <root>/bin/quiltora.
        QTest::newRow("portable copy in a writable folder") << "" << true;
        // A desktop entry named after applicationId() in ../share/applications marks an installed
        // copy, so the configuration folder is used.
        QTest::newRow("installed: desktop entry in ../share/applications")
            << QStringLiteral("share/applications/") + applicationId() + QStringLiteral(".desktop")
            << false;
        QTest::newRow("another program's desktop entry")
            << "share/applications/other.desktop" << true;
        QTest::newRow("read-only program folder") << "read-only" << false;
    }
    void settingsFileLocation()
    {
        QFETCH(QString, layout);
        QFETCH(bool, beside);
        // Root ignores the folder's permission bits, so the read-only case cannot be built.
        if (layout == u"read-only" && geteuid() == 0)
            QSKIP("root writes into read-only folders; the case cannot be set up");
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        const QString bin = root.filePath(QStringLiteral("bin"));
        if (layout.startsWith(u"share/")) {
            QDir(root.path()).mkpath(QFileInfo(layout).path());
            QFile entry(root.filePath(layout));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        if (layout == u"read-only")
            QVERIFY(chmod(QFile::encodeName(bin).constData(), 0500) == 0);
        const QString config = m_dir.filePath(QStringLiteral("config/Quiltora"));
        const QString path = iniPathFor(bin + QStringLiteral("/quiltora"), config);
        // Write permission comes back before QCOMPARE, which returns on failure, so the temporary
        // folder can still be removed.
        chmod(QFile::encodeName(bin).constData(), 0700);
        QCOMPARE(path, (beside ? bin : config) + QStringLiteral("/quiltora.ini"));
    }

    // The file itself stays writable and only its folder is made read-only, yet the write is
    // refused with "Unable to write to <path>" and the old bytes remain.
    void unwritableFolderRaisesAndKeepsFile()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders; the refusal cannot be provoked");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quiltora.ini"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Parameters]\nDPI=96\n");
        }
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0500) == 0);
        setIniFilePath(path);
        bool raised = false;
        // The exception is caught and noted rather than checked at once, so the folder's
        // permission is restored before any check can end the test.
        try {
            writeParameters();
        } catch (const SettingsWriteError &e) {
            raised = true;
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("Unable to write to ") + path);
        }
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        QVERIFY(raised);
        QCOMPARE(read(path), QByteArray("[Parameters]\nDPI=96\n"));
    }

    void missingFolderRaises()
    {
        // Also provokes the refusal when running as root.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/quiltora.ini"));
        setIniFilePath(path);
        // writeLanguage throws as well and does not create the missing folders.
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError, writeLanguage());
    }

    // Rows pair an encoding (plain 8-bit, UTF-8 with a mark, UTF-16 in either byte order) with one
    // of the three line ends.
    void encodingAndLineEndsKept_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("newline");
        QTest::newRow("UTF-16 LE, CRLF") << "utf-16le"
                                         << "\r\n";
        QTest::newRow("UTF-16 BE, LF") << "utf-16be"
                                       << "\n";
        QTest::newRow("UTF-16 LE, CR") << "utf-16le"
                                       << "\r";
        QTest::newRow("8-bit, CR") << "8-bit"
                                   << "\r";
        QTest::newRow("UTF-8 mark, CR") << "utf-8"
                                        << "\r";
        QTest::newRow("8-bit, LF") << "8-bit"
                                   << "\n";
    }
    void encodingAndLineEndsKept()
    {
        // Some Windows editors save INI files as UTF-16 with a byte order mark; old Mac
        // editors end lines with CR alone.
        QFETCH(QString, encoding);
        QFETCH(QString, newline);
        // Builds the file bytes. 8-bit is UTF-8 without a mark; utf-8 adds EF BB BF. UTF-16 starts
        // with FF FE for little-endian or FE FF for big-endian, then two bytes per QChar, so '['
        // U+005B becomes 5B 00 in little-endian.
        const auto encode = [&](const QStringList &lines) {
            const QString text = lines.join(newline) + newline;
            if (encoding == u"8-bit")
                return text.toUtf8();
            if (encoding == u"utf-8")
                return "\xEF\xBB\xBF" + text.toUtf8();
            const bool little = encoding == u"utf-16le";
            QByteArray out = little ? "\xFF\xFE" : "\xFE\xFF";
            for (const QChar c : text) {
                const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
                out += little ? low : high;
                out += little ? high : low;
            }
            return out;
        };
        // The Cyrillic comment and foreign value show that text outside ASCII survives the round
        // trip in each encoding.
        const QStringList before{QStringLiteral("; заметки"),  QStringLiteral("[Parameters]"),
                                 QStringLiteral("DPI=96"),     QStringLiteral("Language=1"),
                                 QStringLiteral("Extra=ключ"), QString(),
                                 QStringLiteral("[Other]"),    QStringLiteral("A=1")};
        const QString path = iniWith(encode(before));
        g_settings = Settings();
        readParameters();
        QCOMPARE(g_settings.dpi, 96);
        QCOMPARE(int(g_settings.language), 1);
        writeParameters();
        // The eight missing keys go after Extra=ключ at index 4 and before the blank line, in
        // write order. DPI and Language already exist and stay where they are.
        QStringList after = before;
        after.insert(5, QStringLiteral("Clear=1"));
        after.insert(6, QStringLiteral("Dialog=0"));
        after.insert(7, QStringLiteral("Direction=0"));
        after.insert(8, QStringLiteral("Line=1"));
        after.insert(9, QStringLiteral("Message=1"));
        after.insert(10, QStringLiteral("View=1"));
        after.insert(11, QStringLiteral("Size=0"));
        after.insert(12, QStringLiteral("Color=16777215"));
        // The whole file must come back with the same mark, encoding and line ends.
        QCOMPARE(read(path), encode(after));
    }

    void largeFileKeepsEveryLine()
    {
        // Reading and writing go once through the file, whatever its size.
        QByteArray foreign;
        // 200000 foreign sections come before [Parameters]; every one must survive the rewrite.
        for (int i = 0; i < 200000; ++i)
            foreign +=
                "[Section " + QByteArray::number(i) + "]\nKey=" + QByteArray::number(i) + "\n";
        const QString path = iniWith(foreign + "[Parameters]\nDPI=96\n");
        g_settings = Settings();
        readParameters();
        QCOMPARE(g_settings.dpi, 96);
        writeParameters();
        const QByteArray written = read(path);
        QVERIFY(written.startsWith(foreign + "[Parameters]\nDPI=96\nClear=1\n"));
        QVERIFY(written.endsWith("Color=16777215\n"));
    }

    void specialFileIsNeitherReadNorReplaced()
    {
        // A pipe under the settings name would block the start; it is left as it is.
        const QString path = m_dir.filePath(QStringLiteral("pipe.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const IniFile ini(path);
        // Reading a pipe yields no value instead of waiting for a writer.
        QVERIFY(!ini.readValue("Parameters", "DPI"));
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError,
                                 ini.writeValues("Parameters", {{"DPI", "96"}}));
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The pipe is still a pipe, so the refused write did not replace it with a regular file.
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // Rows cover no file, a complete file, foreign lines with CR LF and mixed-case headers, a
    // missing final line end, CR-only line ends, sections out of order, UTF-16, and a section with
    // thousands of keys ending in a repeated DPI.
    void oneWriteEqualsWritesInTurn_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("complete file") << QByteArray("[Parameters]\nLanguage=1\nDPI=96\n\n"
                                                     "[Image Params]\nGIF_Color=0\n\n"
                                                     "[WebP]\nWEBP_Quality=50\n");
        QTest::newRow("keys missing, foreign lines")
            << QByteArray("; mine\r\n[Other]\r\nk=v\r\n[PARAMETERS]\r\nDPI=96\r\n"
                          "[Layout]\r\nMargin=3");
        QTest::newRow("Language last, no final line end")
            << QByteArray("[Parameters]\nColor=0\nLanguage=1");
        QTest::newRow("old Mac line ends") << QByteArray("[Viewing]\rSmooth=1\r[Parameters]\r");
        QTest::newRow("sections out of order, some missing, blank lines")
            << QByteArray("\n[Viewing]\nSmooth=1\n\n\n[Other]\nk=[v]\n  [layout] \n\n"
                          "Margin=3\n\n[Parameters]\nLanguage=0");
        QTest::newRow("UTF-16 with its mark")
            << QByteArray("\xFF\xFE[\0P\0a\0r\0a\0m\0e\0t\0e\0r\0s\0]\0\n\0", 30);
        QByteArray many("[Parameters]\n");
        for (int i = 0; i < 5000; ++i)
            many += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        QTest::newRow("section of more keys than are indexed") << many + "DPI=96\nDPI=72\n";
    }
    // The same contents are written three ways, and each result must match the sections written
    // one by one.
    void oneWriteEqualsWritesInTurn()
    {
        // Start and end write several sections in one go; the file must come out as the
        // separate writes in turn made it.
        QFETCH(QByteArray, contents);
        // 0: each section by itself; 1: the start's write, then the end's; 2: the start's alone.
        const auto run = [&contents, this](int writes) {
            const QString path = m_dir.filePath(QStringLiteral("quiltora.ini"));
            QFile::remove(path);
            // A QByteArray() row is null, so nothing is written and the file does not exist.
            if (!contents.isNull())
                iniWith(contents);
            // Needed when iniWith is skipped; it points at the same path iniWith would.
            setIniFilePath(path);
            g_settings = Settings();
            readImageParams();
            readLayout();
            readViewing();
            readParameters();
            // Language and margin are set away from their defaults, so every row has something to
            // write.
            g_settings.language = 1;
            g_settings.margin = 7;
            if (writes == 2) {
                writeAllSettings();
            } else if (writes == 1) {
                writeAllSettings();
                writeModuleSettings();
            } else {
                writeLanguage();
                writeParameters();
                writeImageParams();
                writeLayout();
                writeViewing();
            }
            return read(path);
        };
        const QByteArray inTurn = run(0);
        QCOMPARE(run(1), inTurn);
        QCOMPARE(run(2), inTurn);
        // Only the many-keys row has the two DPI lines.
        if (contents.contains("DPI=96\nDPI=72"))
            QVERIFY(inTurn.contains("DPI=96\nDPI=72")); // the first of a name was read and kept
    }

    // change names an edit made to a file the program wrote itself; written says whether the next
    // run must rewrite it.
    void unchangedFileIsNotWritten_data()
    {
        QTest::addColumn<QByteArray>("change"); // made to the file the program wrote
        QTest::addColumn<bool>("written");
        QTest::newRow("as the program wrote it") << QByteArray() << false;
        QTest::newRow("CR LF, foreign lines between") << QByteArray("foreign crlf") << false;
        QTest::newRow("UTF-8 byte order mark") << QByteArray("mark") << false;
        QTest::newRow("value out of range, repaired") << QByteArray("DPI=0") << true;
        QTest::newRow("key missing") << QByteArray("no Margin") << true;
        QTest::newRow("key in another case, rewritten") << QByteArray("dpi=300") << true;
    }
    void unchangedFileIsNotWritten()
    {
        // A run that changes nothing must leave the file alone, bytes and time stamp: a
        // large file then costs no write at the start or the end.
        QFETCH(QByteArray, change);
        QFETCH(bool, written);
        const QString path = m_dir.filePath(QStringLiteral("quiltora.ini"));
        QFile::remove(path);
        setIniFilePath(path);
        g_settings = Settings();
        writeAllSettings();
        const QByteArray asWritten = read(path);
        QByteArray contents = asWritten;
        if (change == "foreign crlf") {
            // Inserts a foreign section before [Layout], then turns every LF into CR LF.
            contents.replace("\n[Layout]", "\n[Other program]\nKey=1\n\n[Layout]");
            contents.replace("\n", "\r\n");
        } else if (change == "mark") {
            contents.prepend("\xEF\xBB\xBF");
        } else if (change == "DPI=0") {
            contents.replace("DPI=300", "DPI=0");
        } else if (change == "no Margin") {
            contents.replace("Margin=0\n", "");
        } else if (change == "dpi=300") {
            contents.replace("DPI=300", "dpi=300");
        }
        // Confirms each edit actually matched, so no row passes by leaving the file as it was.
        QCOMPARE(contents == asWritten, change.isEmpty()); // the change applies
        iniWith(contents);
        // The time stamp is moved an hour back, so any write shows as a new time even within the
        // same second.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }

        // Every section is read and then every writer is called, as a start and an exit would.
        g_settings = Settings();
        readImageParams();
        readLayout();
        readViewing();
        readColour();
        readFrames();
        readCaptions();
        readParameters();
        writeAllSettings();
        writeParameters();
        writeModuleSettings();
        writeFrames();
        writeCaptions();
        writeColour();

        const QByteArray after = read(path);
        const QDateTime stamp = QFileInfo(path).lastModified();
        // A repaired value, a missing key or a key spelled "dpi" forces a write; CR LF, foreign
        // lines and a byte order mark do not.
        QCOMPARE(after != contents, written);
        QCOMPARE(stamp != past, written);
        if (!written)
            QCOMPARE(stamp, past);
    }

    void unusableFileMovesOrKeepsSettings_data()
    {
        // kind is what stands under the settings name: a file, nothing, a link to a file, a
        // folder, a pipe, or a link to nothing.
        QTest::addColumn<QString>("kind");       // what stands under the settings name
        QTest::addColumn<QString>("configKind"); // the same in the configuration folder
        QTest::addColumn<int>("problem");
        QTest::addColumn<bool>("moved"); // else kept in memory
        const auto none = int(SettingsFileProblem::None);
        const auto folder = int(SettingsFileProblem::Folder);
        QTest::newRow("regular file") << "file"
                                      << "" << none << false;
        QTest::newRow("nothing yet") << ""
                                     << "" << none << false;
        QTest::newRow("link to a file") << "link"
                                        << "" << none << false;
        // A folder under the settings name gives problem Folder, and the settings move to the
        // configuration folder.
        QTest::newRow("folder") << "folder"
                                << "" << folder << true;
        QTest::newRow("pipe") << "pipe"
                              << "" << int(SettingsFileProblem::NotAFile) << true;
        QTest::newRow("link to nothing")
            << "dangling"
            << "" << int(SettingsFileProblem::MissingLinkTarget) << true;
        QTest::newRow("folder, configuration file kept") << "folder"
                                                         << "file" << folder << true;
        // When the configuration folder's file is unusable too, no path is given and the settings
        // stay in memory.
        QTest::newRow("folder, configuration folder's one a folder too")
            << "folder"
            << "folder" << folder << false;
        QTest::newRow("pipe, configuration folder's one a broken link")
            << "pipe"
            << "dangling" << int(SettingsFileProblem::NotAFile) << false;
    }
    void unusableFileMovesOrKeepsSettings()
    {
        QFETCH(QString, kind);
        QFETCH(QString, configKind);
        QFETCH(int, problem);
        QFETCH(bool, moved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Creates the named kind at path; an empty kind creates nothing. Both links use relative
        // targets resolved in the link's folder, "target.ini" existing and "gone.ini" never
        // created.
        const auto make = [&dir](const QString &path, const QString &what) {
            const QByteArray name = QFile::encodeName(path);
            if (what == u"file") {
                QFile f(path);
                return f.open(QIODevice::WriteOnly) && f.write("[Parameters]\nDPI=96\n") > 0;
            }
            if (what == u"folder")
                return QDir().mkpath(path);
            if (what == u"pipe")
                return ::mkfifo(name.constData(), 0600) == 0;
            if (what == u"link") {
                QFile target(dir.filePath(QStringLiteral("target.ini")));
                return target.open(QIODevice::WriteOnly) &&
                       ::symlink("target.ini", name.constData()) == 0;
            }
            if (what == u"dangling")
                return ::symlink("gone.ini", name.constData()) == 0;
            return true;
        };
        const QString ini = dir.filePath(QStringLiteral("quiltora.ini"));
        const QString config = dir.filePath(QStringLiteral("config/Quiltora"));
        QVERIFY(make(ini, kind));
        if (!configKind.isEmpty()) {
            QVERIFY(QDir().mkpath(config));
            QVERIFY(make(config + QStringLiteral("/quiltora.ini"), configKind));
        }

        // placement carries the problem found, the refused path and the path to use instead, empty
        // when none.
        const SettingsPlacement placement = placeSettings(ini, config);
        QCOMPARE(int(placement.problem), problem);
        // With no problem the given path is kept and no notice is shown.
        if (problem == int(SettingsFileProblem::None)) {
            QCOMPARE(placement.path, ini);
            QVERIFY(settingsPlacementNotice(placement).isEmpty());
            return;
        }
        QCOMPARE(placement.refusedPath, ini);
        // Moved means the configuration folder's quiltora.ini; otherwise the path is empty and
        // nothing is saved.
        QCOMPARE(placement.path, moved ? config + QStringLiteral("/quiltora.ini") : QString());
        // In the rows without a configuration folder, placing the settings created it.
        if (moved)
            QVERIFY(QFileInfo(config).isDir());
        // The notice names the file and its reason in both languages, and what happens.
        for (const std::uint8_t language : {0, 1}) {
            g_currentLanguage = language;
            const QString notice = settingsPlacementNotice(placement);
            QVERIFY(notice.contains(ini));
            QVERIFY(notice.contains(moved ? placement.path
                                          : (language ? QStringLiteral("не будут сохранены")
                                                      : QStringLiteral("will not be saved"))));
        }
        // Leaves the global language in English for the tests after this one.
        g_currentLanguage = 0;
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
