// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <cstdio>

#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include "windows/formatoptionspanel.h"
#include "app/splashwindow.h"
#include "app/application.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "look/cursors.h"
#include "look/menustyle.h"
#include "look/placement.h"
#include "compose/captions.h"
#include "platform/terminationrequests.h"
#include "platform/windowmetrics.h"
#include "text/captionpainter.h"
#include "app/mainwindow.h"

namespace {

// Before the failure hook exists a failure ends the program with a plain report.
int reportFatal(const QString &message)
{
    std::fprintf(stderr, "quiltora: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Quiltora"), message);
    return 1;
}

// Returns where the settings are kept: before the first read, a folder, pipe or broken link
// under the settings file's name moves them to the configuration folder or into memory.
SettingsPlacement moduleStartup()
{
    const SettingsPlacement placement = placeSettingsForThisRun();
    g_captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    g_edgeWidth = g_edgeHeight = 2;
    g_logFilePath = logPathFor(iniFilePath());
    installCursors();
    menuModuleStartup();
    readImageParams();
    readLayout();
    readViewing();
    readColour();
    readStitching();
    readFrames();
    readCaptions();
    static const CaptionPainter captions;
    setCaptionRasterizer(&captions);
    return placement;
}

// A section that holds what it would be given is not written again.
void moduleShutdown()
{
    try {
        writeModuleSettings();
        writeFrames();
        writeCaptions();
        writeColour();
        writeStitching();
    } catch (const QuiltoraError &e) {
        std::fprintf(stderr, "quiltora: %s\n", e.what());
    }
    menuModuleShutdown();
    restoreCursors();
}

} // namespace

int runQuiltora(int argc, char **argv)
{
    // A close request (a logout) can come at any moment of the start-up too. Before the main
    // window shows it ends the start-up at the next step; from then on it closes the window
    // as the user would.
    MainWindow *shownWindow = nullptr;
    bool closeRequested = false;
    catchTerminationRequests();
    QuiltoraApplication app(argc, argv);
    watchTerminationRequests(&app, [&shownWindow, &closeRequested] {
        if (shownWindow) {
            shownWindow->closeOnRequest();
            return;
        }
        closeRequested = true;
        // A start-up message waits for no answer.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    QApplication::setApplicationName(QStringLiteral("Quiltora"));
    // Wayland compositors and X11 docks find the menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(applicationId());
    QApplication::setQuitOnLastWindowClosed(true);

    // The signal handler's own flag, for the steps that run before the event loop could
    // deliver the request: a large settings file makes them long.
    const auto stopping = [&closeRequested] { return closeRequested || terminationRequested(); };

    const SettingsPlacement settingsPlacement = moduleStartup();

    g_programTitle = QStringLiteral("Quiltora");
    readParameters();

    // Said once, in the language just read, before the start-up window covers the screen.
    if (settingsPlacement.problem != SettingsFileProblem::None && !stopping()) {
        const QString notice = settingsPlacementNotice(settingsPlacement);
        std::fprintf(stderr, "quiltora: %s\n", qPrintable(QString(notice).replace(u'\r', u' ')));
        showMessageBox(notice, MessageInformation, false);
    }

    SplashWindow *splash = nullptr;
    if (!stopping()) {
        splash = new SplashWindow;
        splash->showNow();
    }

    g_borderAllowance = computeBorderAllowance(systemBorderWidth());

    // Every section in one write, so that a missing or damaged file is complete after the
    // start and the end has nothing left to write unless a setting changes meanwhile: a large
    // file is then written at most once per run, and not at all when it was complete.
    const bool endingNow = stopping();
    try {
        writeAllSettings();
    } catch (const QuiltoraError &e) {
        delete splash;
        return reportFatal(QString::fromStdString(e.what()));
    }

    if (endingNow || stopping()) {
        delete splash;
        moduleShutdown();
        return 0;
    }

    g_logFilePath = logPathFor(iniFilePath());
    FailureReporter hook;
    app.installFailureHook(&hook);

    int result = 0;
    {
        MainWindow main(splash);
        // The format parameters window lives from here to the end.
        FormatOptionsPanel imageParams;
        if (!main.workFolderReady()) {
            delete splash;
            moduleShutdown();
            return 1;
        }
        if (stopping()) {
            // The end a close takes, without the window ever showing.
            delete splash;
            try {
                main.endSession();
            } catch (const QuiltoraError &e) {
                std::fprintf(stderr, "quiltora: %s\n", e.what());
            }
            moduleShutdown();
            return 0;
        }
        // `quiltora FILE...`, as a file manager's "Open with" starts it; Qt's own options
        // are already taken out.
        main.setStartFiles(QApplication::arguments().mid(1));
        shownWindow = &main;
        main.show();
        main.activateWindow();
        // Some window systems (a bare X server) never activate a window by themselves.
        QTimer::singleShot(1500, &main, [&main] {
            if (!main.isActiveWindow())
                QApplication::postEvent(&main, new QEvent(QEvent::WindowActivate));
        });
        result = QApplication::exec();
        shownWindow = nullptr;
    }
    moduleShutdown();
    return result;
}
