// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why a name given on the command line is not opened.
enum class SkipReason
{
    Missing,
    Folder,
    NotRegularFile, // a pipe, a device or a socket
};

struct SkippedName
{
    QString name;
    SkipReason reason;
};

// The names given to `quiltora FILE...`: the regular files, in the given order, to be opened
// as if chosen in the open dialog, and the rest with the reason each is skipped. Whether a
// file holds a picture is the loader's question, not this one's.
struct StartFiles
{
    QStringList files;
    QList<SkippedName> skipped;
};

StartFiles sortStartFiles(const QStringList &names);

// One message naming every skipped name with its reason, in the current language.
QString skippedNamesText(const QList<SkippedName> &skipped);
