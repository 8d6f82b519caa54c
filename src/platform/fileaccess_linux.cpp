// SPDX-License-Identifier: MIT
#include "platform/fileaccess.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, for the error a delayed write reports at close.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Opens without waiting and refuses anything but a regular file; -1 with errno set.
int openRegular(const QString &path, int flags, struct stat &info)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Regular files never make a read or write wait; plain blocking mode from here on.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

FileStamp stampFrom(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

QString openFailure(int error)
{
    return error == EINVAL ? QStringLiteral("not a regular file") : systemReason(error);
}

bool writeAll(int fd, const char *data, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

// Makes sure the file can grow to size bytes without the disk filling up on the way.
bool reserve(int fd, const struct stat &info, off_t size)
{
    if (size <= info.st_size)
        return true;
    // Blocks past the end, the file's size and contents unchanged.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        const int error = errno;
        [[maybe_unused]] const int trimmed = ::ftruncate(fd, info.st_size); // frees the reserve
        errno = error;
        return false;
    }
    // The file system cannot reserve: count the free blocks, with one spare per 4 MiB for
    // the file system's own bookkeeping.
    struct statvfs disk
    {
    };
    if (::fstatvfs(fd, &disk) != 0)
        return true;
    const auto block = std::uint64_t(disk.f_frsize ? disk.f_frsize : disk.f_bsize);
    const auto growth = std::uint64_t(size - info.st_size);
    const std::uint64_t needed = (growth + block - 1) / block + growth / (4 << 20) + 1;
    if (std::uint64_t(disk.f_bavail) < needed) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

} // namespace

FileContents readRegularFile(const QString &path)
{
    struct stat info
    {
    };
    Descriptor fd(openRegular(path, O_RDONLY, info));
    if (fd.get() < 0)
        return {std::nullopt, openFailure(errno), {}};
    // Read straight into a buffer of the file's size; a file that grows meanwhile, or reports
    // no size (kernel files), continues in chunks.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (true) {
        if (filled == bytes.size())
            bytes.resize(filled + (qsizetype(1) << 16));
        const ssize_t n = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {std::nullopt, systemReason(errno), {}};
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return {std::move(bytes), {}, stampFrom(info)};
}

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return stampFrom(info);
}

QString overwriteFile(const QString &source, const QString &target)
{
    struct stat sourceInfo
    {
    };
    Descriptor in(openRegular(source, O_RDONLY, sourceInfo));
    if (in.get() < 0)
        return openFailure(errno);
    struct stat targetInfo
    {
    };
    // No O_TRUNC: the old contents stay until the new ones are written over them.
    Descriptor out(openRegular(target, O_WRONLY, targetInfo));
    if (out.get() < 0)
        return openFailure(errno);
    const off_t size = sourceInfo.st_size;
    // Growing the file is the only step a full disk can stop; it happens before any change.
    if (!reserve(out.get(), targetInfo, size))
        return systemReason(errno);
    std::vector<char> chunk(1 << 20);
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(in.get(), chunk.data(), chunk.size(), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return systemReason(n < 0 ? errno : EIO);
        if (!writeAll(out.get(), chunk.data(), size_t(n), done))
            return systemReason(errno);
        done += n;
    }
    if (::ftruncate(out.get(), size) != 0 || ::fsync(out.get()) != 0 || out.close() != 0)
        return systemReason(errno);
    return {};
}

namespace {
constexpr qint64 WriterBuffer = qint64(1) << 16;
}

FileHandleWriter::FileHandleWriter(int handle) : m_handle(handle)
{
    m_buffer.reserve(WriterBuffer);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool FileHandleWriter::flushBuffer()
{
    if (m_failed)
        return false;
    const bool written = writeThrough(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written;
}

qint64 FileHandleWriter::readData(char *, qint64)
{
    return -1;
}

qint64 FileHandleWriter::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    if (m_buffer.size() + size > WriterBuffer && !flushBuffer())
        return -1;
    if (size >= WriterBuffer)
        return writeThrough(data, size) ? size : -1;
    m_buffer.append(data, size);
    return size;
}

bool FileHandleWriter::writeThrough(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_handle, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            setErrorString(systemReason(n < 0 ? errno : EIO));
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}
