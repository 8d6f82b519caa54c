// SPDX-License-Identifier: MIT
// Where the settings file lives, and what this run does when it cannot be used.
#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/language.h"
#include "core/settingstexts.h"

namespace {

QString &iniPathStorage()
{
    // Empty until iniFilePath() computes the default or setIniFilePath() sets a path.
    static QString path;
    return path;
}

bool &keptInMemory()
{
    // Set only by placeSettingsForThisRun() and never cleared during the run.
    static bool inMemory = false;
    return inMemory;
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quiltora");
}

QString defaultIniPath()
{
    const QString config = configFolder();
    const QString path = iniPathFor(QCoreApplication::applicationFilePath(), config);
    // The configuration folder is made only when it is the file's home. A portable copy beside the
    // program makes no folder.
    if (path.startsWith(config + u'/'))
        QDir().mkpath(config);
    return path;
}

} // namespace

QString applicationId()
{
    return QStringLiteral(QUILTORA_APP_ID);
}

QString iniPathFor(const QString &programFile, const QString &configFolder)
{
    const QFileInfo program(programFile);
    // The name follows the program file: "quiltora-x86.AppImage" gives "quiltora-x86.ini", and an
    // empty base name gives "quiltora.ini".
    const QString name = (program.completeBaseName().isEmpty() ? QStringLiteral("quiltora")
                                                               : program.completeBaseName()) +
                         QStringLiteral(".ini");
    const QDir folder(program.absolutePath());
    // An installed copy has its menu entry under ../share; it keeps its settings in the
    // user's folder even where it could write beside itself (as root, or under ~/.local).
    const bool installed = folder.exists(QStringLiteral("../share/applications/") +
                                         applicationId() + QStringLiteral(".desktop"));
    const QFileInfo folderInfo(program.absolutePath());
    // The file goes beside the program only if that folder is known, is a writable folder and is
    // not an installation. Otherwise it goes in the configuration folder.
    if (!program.absolutePath().isEmpty() && folderInfo.isDir() && folderInfo.isWritable() &&
        !installed)
        return folder.filePath(name);
    return QDir(configFolder).filePath(name);
}

const QString &iniFilePath()
{
    QString &path = iniPathStorage();
    // Empty means not computed yet, so setIniFilePath with an empty path makes the next call fall
    // back to the default again.
    if (path.isEmpty())
        path = defaultIniPath();
    return path;
}

void setIniFilePath(const QString &path)
{
    iniPathStorage() = path;
}

SettingsFileProblem settingsFileProblem(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link reports false. It must be caught before the plain
    // exists() check, which would call it None. A link to a folder reports Folder.
    if (info.isSymLink() && !info.exists())
        return SettingsFileProblem::MissingLinkTarget;
    if (!info.exists())
        return SettingsFileProblem::None;
    if (info.isDir())
        return SettingsFileProblem::Folder;
    return info.isFile() ? SettingsFileProblem::None : SettingsFileProblem::NotAFile;
}

SettingsPlacement placeSettings(const QString &iniPath, const QString &configFolder)
{
    SettingsPlacement placement;
    placement.problem = settingsFileProblem(iniPath);
    if (placement.problem == SettingsFileProblem::None) {
        placement.path = iniPath;
        return placement;
    }
    placement.refusedPath = iniPath;
    const QString fallback = QDir(configFolder).filePath(QFileInfo(iniPath).fileName());
    // The fallback is refused if it is the refused file itself, has a problem of its own, or its
    // folder cannot be made. The path then stays empty and settings are kept in memory.
    if (QFileInfo(fallback).absoluteFilePath() != QFileInfo(iniPath).absoluteFilePath() &&
        settingsFileProblem(fallback) == SettingsFileProblem::None && QDir().mkpath(configFolder))
        placement.path = fallback;
    return placement;
}

SettingsPlacement placeSettingsForThisRun()
{
    const SettingsPlacement placement = placeSettings(iniFilePath(), configFolder());
    // With no problem, nothing changes and the usual file stays in use.
    if (placement.problem != SettingsFileProblem::None) {
        if (placement.path.isEmpty())
            keptInMemory() = true;
        else
            setIniFilePath(placement.path);
    }
    return placement;
}

bool settingsKeptInMemory()
{
    return keptInMemory();
}

QString settingsPlacementNotice(const SettingsPlacement &placement)
{
    using namespace settingstexts;
    QString reason;
    switch (placement.problem) {
    // A usable file gives no notice: the caller receives an empty string.
    case SettingsFileProblem::None:
        return {};
    case SettingsFileProblem::Folder:
        reason = uiText(ReasonFolder);
        break;
    case SettingsFileProblem::NotAFile:
        reason = uiText(ReasonNotAFile);
        break;
    case SettingsFileProblem::MissingLinkTarget:
        reason = uiText(ReasonMissingTarget);
        break;
    }
    if (placement.path.isEmpty())
        return uiText(NotSavedNotice).arg(placement.refusedPath, reason);
    return uiText(MovedNotice).arg(placement.refusedPath, reason, placement.path);
}
