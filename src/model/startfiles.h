// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "model/loadfailure.h"

struct SkippedFile;

// Why a name given on the command line is not opened.
enum class SkipReason
{
    Missing,
    Folder,
    NotRegularFile, // a pipe, a device or a socket
    NotLoaded,      // a file the loader could not read as a picture: see failure
    SecondProject,  // a project after the first: one project is opened at a time
};

struct SkippedName
{
    QString name;
    SkipReason reason;
    LoadFailure failure; // NotLoaded only
    int position = 0;    // among the names given
};

// The names given to `quiltora FILE...`: the regular files, in the given order, to be opened
// as if chosen in the open dialog, the project to open as if chosen by Open project (a file
// named *.quiltora, the type "Open with" passes), and the rest with the reason each is
// skipped. Whether a file holds a picture is the loader's question, not this one's.
struct StartFiles
{
    QStringList files;
    QList<int> filePositions; // of each file among the names given
    QString project;          // the first project named; opened before the files are added
    QList<SkippedName> skipped;
};

StartFiles sortStartFiles(const QStringList &names);

// The names skipped before loading and the files the loader skipped (SkippedFile::index into
// sorted.files), in the order the names were given.
QList<SkippedName> skippedInGivenOrder(const StartFiles &sorted, const QStringList &names,
                                       const QList<SkippedFile> &notLoaded);

// One message naming every skipped name with its reason, in the current language.
QString skippedNamesText(const QList<SkippedName> &skipped);
