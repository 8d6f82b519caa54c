// SPDX-License-Identifier: MIT
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/splashwindow.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "platform/workfolder.h"
#include "app/mainwindow.h"

// Exercises the program's start-up and shutdown, both in this process and as a separately launched
// copy of the executable. The in-process tests build the splash and main windows against the
// shared globals (g_settings, g_currentLanguage, g_workFolder) and reset the globals they rely on
// before use. initTestCase must run first, as it points the settings file into a folder owned by
// the test object. The out-of-process tests copy the built program into their own temporary folder
// and redirect TMPDIR (and XDG_CONFIG_HOME for the fallback case) so that work folders and
// settings land there. They run it on the offscreen platform, stop it with a signal, and then
// judge it by exit status, standard error and the files it leaves.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the settings path set in initTestCase stays valid for
    // every test function.
    QTemporaryDir m_dir;

    // A path that cannot be opened gives an empty array, so a contains check made on it fails
    // instead of passing by accident.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void initTestCase()
    {
        g_programTitle = QStringLiteral("Quiltora");
        // Routes every settings write of the in-process tests into the temporary folder, so no
        // real settings file is touched.
        setIniFilePath(m_dir.filePath(QStringLiteral("quiltora.ini")));
    }

    void loadingWindowInBothLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("english") << 0 << "Loading";
        QTest::newRow("russian") << 1 << "Загрузка  ";
    }
    void loadingWindowInBothLanguages()
    {
        QFETCH(int, language);
        g_settings.language = std::uint8_t(language);
        SplashWindow splash;
        // The splash keeps a fixed 345 x 108 size in both languages, so a longer caption must not
        // resize it.
        QCOMPARE(splash.size(), QSize(345, 108));
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        auto *icon = splash.findChild<QLabel *>(QStringLiteral("iconImage"));
        QVERIFY(icon);
        // Compared in device-independent pixels, so the check holds whatever the screen's scale
        // factor.
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(64, 64));
        // grab paints the window into a pixmap; a null image means painting failed.
        const QImage shot = splash.grab().toImage();
        QVERIFY(!shot.isNull());
        // Restores English so that later tests start from language 0.
        g_settings.language = 0;
    }

    void mainWindowLifecycle()
    {
        // Fresh settings and language 0 make the menu texts checked below start in English,
        // whatever earlier tests left.
        g_settings = Settings();
        g_currentLanguage = 0;
        auto *splash = new SplashWindow;
        splash->showNow();
        QPointer<SplashWindow> watch(splash);

        // The main window takes over the splash and is expected to have made its work folder by
        // the time the constructor returns.
        auto *window = new MainWindow(splash);
        QVERIFY(window->workFolderReady());
        // The trailing slash lets file names be appended directly, as the next comparison does.
        QVERIFY(g_workFolder.endsWith(u'/'));
        QCOMPARE(g_descriptionPicturePath, g_workFolder + QStringLiteral("Quiltora.jpg"));
        QImage emblem(g_descriptionPicturePath, "JPG");
        QCOMPARE(emblem.size(), QSize(32, 32));
        QCOMPARE(window->size(), QSize(666, 443));

        window->show();
        // Activation is only meaningful once the window is mapped, so the test waits for exposure
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QTRY_VERIFY(watch.isNull()); // the start-up window goes at the first activation
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Quiltora"));

        // The language switch re-texts the window and stores only the language.
        window->switchLanguage(1);
        QCOMPARE(int(g_settings.language), 1);
        QCOMPARE(window->menuBar()->actions().first()->text(), QStringLiteral("Файл"));
        // Language=1 must already be in the file as soon as the switch returns, before any close.
        QVERIFY(read(iniFilePath()).contains("Language=1"));
        const QByteArray afterSwitch = read(iniFilePath());
        window->switchLanguage(1); // already in force: nothing written
        QCOMPARE(read(iniFilePath()), afterSwitch);
        window->switchLanguage(0);
        QCOMPARE(window->menuBar()->actions().first()->text(), QStringLiteral("File"));

        // Closing writes the settings and removes the work folder.
        g_settings.dpi = 96;
        // Copied before closing, because the close removes the folder this global names.
        const QString folder = g_workFolder;
        QPointer<MainWindow> alive(window);
        // With this attribute close() also deletes the window, but the deletion is deferred, so
        // the file checks run straight after close while the QPointer is polled with QTRY.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->close();
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(read(iniFilePath()).contains("DPI=96"));
        QTRY_VERIFY(alive.isNull());
    }

    void closeRequestDuringStartUp_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("foreignSections"); // before ours, as a hostile file has them
        // Each signal that asks a process to stop is tried; SIGHUP is the one a session sends when
        // it ends.
        QTest::newRow("SIGTERM") << int(SIGTERM) << 0;
        QTest::newRow("SIGINT") << int(SIGINT) << 0;
        QTest::newRow("SIGHUP, as at a logout") << int(SIGHUP) << 0;
        // With a large file the start that a request ends writes every section at once.
        QTest::newRow("SIGTERM, 8 MB settings file") << int(SIGTERM) << 200000;
    }
    void closeRequestDuringStartUp()
    {
        // The program starts with the signal blocked and already sent, so it arrives the
        // moment the program listens, long before its main window exists.
        QFETCH(int, signal);
        QFETCH(int, foreignSections);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A private copy keeps its settings file beside itself.
        const QString program = dir.filePath(QStringLiteral("quiltora"));
        QVERIFY(QFile::copy(QStringLiteral(QUILTORA_EXE), program));
        const QString ini = dir.filePath(QStringLiteral("quiltora.ini"));
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        QByteArray foreign;
        // 200000 sections of "[Foreign N]\nKey=some value\n" come to about 8 MB and sit before
        // [Parameters], so the program must keep a large unknown prefix intact.
        for (int i = 0; i < foreignSections; ++i)
            foreign += "[Foreign " + QByteArray::number(i) + "]\nKey=some value\n";
        // Language=1 and the [Kept] section are what the program must carry over when it writes
        // the file on the way out.
        settings.write(foreign + "[Parameters]\nLanguage=1\n[Kept]\nforeign=line\n");
        settings.close();
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program makes its quiltora-* work folder under TMPDIR, so pointing TMPDIR here lets
        // the test see whether one is left.
        env.insert(QStringLiteral("TMPDIR"), temporary);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        // Runs in the child between fork and exec, so the signal is blocked from the program's
        // first instruction and stays pending until the program unblocks it.
        run.setChildProcessModifier([signal] {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, signal);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
        });
        run.start(program, {});
        QVERIFY(run.waitForStarted());
        // Because the signal is blocked, its default action cannot end the child; it is delivered
        // only once the program starts listening.
        QCOMPARE(::kill(pid_t(run.processId()), signal), 0);
        // After 60 s the child is force-killed, so a hung program fails this row instead of
        // stalling the suite.
        if (!run.waitForFinished(60000)) {
            run.kill();
            run.waitForFinished();
            QFAIL("the program went on after the close request");
        }
        // A normal exit with code 0 shows the request was handled as an orderly close, not as a
        // death by the signal.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(
            QDir(temporary).entryList({QStringLiteral("quiltora-*")}, QDir::AllEntries).isEmpty(),
            "a work folder was left behind");
        const QByteArray written = read(ini);
        QVERIFY(written.contains("Language=1"));
        QVERIFY(written.contains("[Kept]\nforeign=line"));
        QVERIFY(written.contains("[Image Params]"));
        // The foreign prefix must come back byte for byte at the start of the file, with the
        // program's own sections after it.
        QVERIFY(written.startsWith(foreign));
    }

    void unusableSettingsFileStillStarts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("configUsable");
        // Each row puts something that is not a regular file under the settings name: a folder, a
        // FIFO, or a symbolic link whose target does not exist.
        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("pipe") << "pipe" << true;
        QTest::newRow("link to nothing") << "dangling" << true;
        // Here the fallback file under the configuration folder is a folder as well, so no place
        // is left to save to.
        QTest::newRow("folder, configuration folder's file a folder too") << "folder" << false;
    }
    void unusableSettingsFileStillStarts()
    {
        QFETCH(QString, kind);
        QFETCH(bool, configUsable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("quiltora"));
        QVERIFY(QFile::copy(QStringLiteral(QUILTORA_EXE), program));
        const QString ini = dir.filePath(QStringLiteral("quiltora.ini"));
        // The byte form is what mkfifo and symlink take and what the program's message is searched
        // for.
        const QByteArray iniName = QFile::encodeName(ini);
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(ini));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(iniName.constData(), 0600), 0);
        else
            QCOMPARE(::symlink("gone.ini", iniName.constData()), 0);
        const QString config = dir.filePath(QStringLiteral("config"));
        // The fallback path under XDG_CONFIG_HOME, which the message must name when it is usable.
        const QString configIni = config + QStringLiteral("/Quiltora/quiltora.ini");
        if (!configUsable)
            QVERIFY(QDir().mkpath(configIni));
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporary);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        // Makes waitForReadyRead below watch standard error, where the program reports the
        // unusable file.
        run.setReadChannel(QProcess::StandardError);
        run.start(program, {});
        QVERIFY(run.waitForStarted());
        // The program says once why the settings will not be saved there, and goes on.
        QByteArray said;
        // Reads until the message appears or 60 s pass with no new output; on a timeout the checks
        // below fail and print what was said.
        while (!said.contains("The settings file cannot be used") && run.waitForReadyRead(60000))
            said += run.readAllStandardError();
        QVERIFY2(said.contains(iniName), said.constData());
        QVERIFY(said.contains(configUsable ? QFile::encodeName(configIni)
                                           : QByteArray("will not be saved")));
        // The program must still be running after the warning, which shows it went on with
        // start-up.
        QCOMPARE(run.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(run.processId()), SIGTERM), 0);
        if (!run.waitForFinished(60000)) {
            run.kill();
            run.waitForFinished();
            QFAIL("the program went on after the close request");
        }
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        // Output read after the close must not hold the warning again, so it is given only once
        // per run.
        QCOMPARE(QString::fromUtf8(run.readAllStandardError())
                     .count(QStringLiteral("The settings file cannot be used")),
                 0);

        // What stood under the name is left as it was.
        const QFileInfo left(ini);
        // Nothing replaced what stood under the name: the folder stays a folder, and the FIFO or
        // dangling link never becomes a regular file.
        QVERIFY(kind == u"folder" ? left.isDir() : !left.isFile());
        if (kind == u"folder")
            QVERIFY(QDir(ini).isEmpty());
        if (configUsable) {
            const QByteArray written = read(configIni);
            // Settings written on close go to the fallback file, with both sections present.
            QVERIFY(written.contains("[Parameters]"));
            QVERIFY(written.contains("[Image Params]"));
        } else {
            // When the fallback is a folder, it too is left as it was and empty.
            QVERIFY(QFileInfo(configIni).isDir());
            QVERIFY(QDir(configIni).isEmpty());
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
