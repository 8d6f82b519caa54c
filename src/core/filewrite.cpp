// SPDX-License-Identifier: MIT
#include "core/filewrite.h"

#include <exception>
#include <new>

#include <QFileInfo>
#include <QSaveFile>

SaveResult WriteFileAtomically(const QString &path,
                               const std::function<void(QIODevice &out)> &produce,
                               LockedFolder lockedFolder)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return {false, QStringLiteral("not a regular file")};
    QSaveFile file(path);
    file.setDirectWriteFallback(lockedFolder == LockedFolder::WriteInPlace);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    try {
        produce(file);
    } catch (const std::bad_alloc &) {
        file.cancelWriting();
        return {false, QStringLiteral("Out of memory")};
    } catch (const std::exception &e) {
        file.cancelWriting();
        return {false, QString::fromUtf8(e.what())};
    }
    // A write that fails while the buffer is flushed inside commit() goes unseen there, and
    // the short file would replace the old one: flush first.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}
