// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The program's private work folder under the system's temporary folder. It is per user
// (its name carries the user id) and owner-only, and it is never reached through a symbolic
// link: someone else may have planted a folder or a link by that name first.
QString defaultWorkFolder(const QString &programName);

struct WorkFolderResult
{
    bool ok = false;
    QString error; // the system's reason when not ok
};

// Creates the folder (and missing parents) with owner-only access, or empties the one that
// is already there. A path that exists but is not a plain folder owned by this user is a
// failure and is left alone. Contents that cannot be deleted are ignored.
WorkFolderResult setUpWorkFolder(const QString &path);

// Deletes everything in the folder and the folder itself, never following a link.
// Failures are ignored.
void removeWorkFolder(const QString &path);
