// SPDX-License-Identifier: MIT
#include "platform/workfolder.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Empties the directory open as fd; symbolic links are removed, never followed.
void emptyDirectory(int fd)
{
    // fdopendir takes over the descriptor it is given and closedir closes it. Giving it a
    // duplicate keeps the caller's fd open for the *at calls.
    DIR *dir = fdopendir(dup(fd));
    if (!dir)
        return;
    while (dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st;
        // AT_SYMLINK_NOFOLLOW reports a link as a link, so it goes to the unlink branch and its
        // target is never touched.
        if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW refuses a directory that was replaced by a link after fstatat. A
            // subfolder that cannot be opened is still passed to unlinkat, which fails while it
            // has contents.
            const int sub = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                emptyDirectory(sub);
                close(sub);
            }
            unlinkat(fd, name, AT_REMOVEDIR);
        } else {
            unlinkat(fd, name, 0);
        }
    }
    closedir(dir);
}

// Opens the folder only when it is a real directory owned by us; -1 otherwise.
int openOwnFolder(const QByteArray &path, int *err)
{
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    struct stat st;
    // A folder created by someone else under this name is refused with EPERM even though it
    // opened.
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        *err = EPERM;
        return -1;
    }
    return fd;
}

QByteArray withoutTrailingSlash(const QString &path)
{
    // cleanPath drops the trailing slash. With a trailing slash, a link in the last component
    // would be resolved and O_NOFOLLOW would not refuse it.
    QString p = QDir::cleanPath(path);
    return QFile::encodeName(p);
}

} // namespace

QString defaultWorkFolder(const QString &programName)
{
    // With programName "x" and user id 1000 this gives "<temp>/x-1000/", trailing slash included.
    return QDir::tempPath() + u'/' + programName + u'-' + QString::number(geteuid()) + u'/';
}

WorkFolderResult setUpWorkFolder(const QString &path)
{
    const QByteArray native = withoutTrailingSlash(path);
    struct stat st;
    // lstat does not follow a link, so a link under the name counts as existing and is then
    // refused by openOwnFolder rather than created through.
    if (lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return {false, systemError(errno)};
        const QString parent = QFileInfo(QDir::cleanPath(path)).path();
        if (!QDir().mkpath(parent))
            return {false, systemError(errno ? errno : EACCES)};
        // The umask can only narrow the 0700 mode, never widen it. The fchmod below then sets it
        // exactly.
        if (mkdir(native.constData(), 0700) != 0)
            return {false, systemError(errno)};
    }
    int err = 0;
    const int fd = openOwnFolder(native, &err);
    if (fd < 0)
        return {false, systemError(err)};
    // Owner-only, also for a folder left by an earlier run.
    fchmod(fd, 0700);
    emptyDirectory(fd);
    close(fd);
    return {true, {}};
}

void removeWorkFolder(const QString &path)
{
    const QByteArray native = withoutTrailingSlash(path);
    int err = 0;
    const int fd = openOwnFolder(native, &err);
    if (fd < 0)
        return;
    emptyDirectory(fd);
    close(fd);
    // The folder is removed by path once it is empty. rmdir removes only an empty directory.
    rmdir(native.constData());
}
