// SPDX-License-Identifier: MIT
#include "core/filewrite.h"

#include <exception>
#include <new>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "platform/fileaccess.h"

namespace {

// Runs the producer on the open file and writes out what it produced; the reason when either
// fails. The writes bypass QFileDevice, which reports a partly failed write as "Unknown
// error": the system's reason ("No space left on device") is what the user needs to see.
std::optional<QString> produceInto(QFileDevice &file,
                                   const std::function<void(QIODevice &out)> &produce)
{
    FileHandleWriter out(file.handle());
    try {
        produce(out);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    if (!out.flushBuffer())
        return out.errorString();
    return std::nullopt;
}

// For a folder that refuses new files: the complete result is written in the temporary
// folder first and only then copied over the file, so a failing producer or a full
// temporary disk leave the file as it was, and an output that is also an input has been
// read to the end before it changes.
SaveResult writeThroughTemporaryFolder(const QString &path,
                                       const std::function<void(QIODevice &out)> &produce)
{
    QTemporaryFile staged(QDir(QDir::tempPath()).filePath(QStringLiteral("quiltora-XXXXXX")));
    if (!staged.open())
        return {false, staged.errorString()};
    if (auto failure = produceInto(staged, produce))
        return {false, *failure};
    const QString reason = overwriteFile(staged.fileName(), path);
    if (!reason.isEmpty())
        return {false, reason};
    return {true, {}};
}

} // namespace

SaveResult writeFileAtomically(const QString &path,
                               const std::function<void(QIODevice &out)> &produce,
                               LockedFolder lockedFolder)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return {false, QStringLiteral("not a regular file")};
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (lockedFolder == LockedFolder::CopyFromTemporaryFolder && target.exists() &&
            target.isWritable())
            return writeThroughTemporaryFolder(path, produce);
        return {false, file.errorString()};
    }
    if (auto failure = produceInto(file, produce)) {
        file.cancelWriting();
        return {false, *failure};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}
