// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QString>

class QIODevice;

struct SaveResult
{
    bool saved = false;
    QString reason; // the system's reason when not saved
    explicit operator bool() const { return saved; }
};

// What to do when the folder refuses the temporary file but the file itself may be written.
enum class LockedFolder
{
    // The complete result is written in the temporary folder, then copied over the file,
    // after the room for it has been made sure of.
    CopyFromTemporaryFolder,
    Refuse,
};

// Writes what produce puts out to path so that the file appears complete or not at all: it is
// written beside the target under a temporary name, flushed (a full disk fails here, not after
// the rename), and renamed over the target. A producer that throws (or fails to write) leaves
// no file behind and an existing target as it was. A device or a pipe under the name is never
// replaced. The reason of a failure is the system's ("No space left on device").
SaveResult writeFileAtomically(const QString &path,
                               const std::function<void(QIODevice &out)> &produce,
                               LockedFolder lockedFolder = LockedFolder::CopyFromTemporaryFolder);
