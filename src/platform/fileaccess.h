// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QByteArray>
#include <QIODevice>
#include <QString>

// What identifies one state of a file: it changes whenever the file is replaced or written.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // nanoseconds
    bool operator==(const FileStamp &) const = default;
};

struct FileContents
{
    std::optional<QByteArray> bytes; // nothing when the file cannot be read
    QString reason;                  // the system's reason then
    FileStamp stamp;                 // of the file as read
};

// The stamp of the file at path now; nothing when there is none.
std::optional<FileStamp> stampOf(const QString &path);

// The whole contents of a regular file. The kind is checked on the opened file and the open
// never waits: a pipe under the name would block until someone writes to it, and a device
// such as /dev/zero never ends.
FileContents readRegularFile(const QString &path);

// Replaces the contents of the existing regular file target by those of the complete file
// source, in place, for a folder where no new file can be created (and so no rename is
// possible). The room for the new contents is reserved, or the free space checked, before
// the target is touched, so a full disk refuses the copy rather than leaving a short file.
// Returns the system's reason when it fails, else an empty text.
QString overwriteFile(const QString &source, const QString &target);

// Writes to an open file through its own buffer and keeps the system's reason when a write
// fails. QFileDevice loses it ("Unknown error") when a write gets only partly through, as
// the last write before a full disk does. The file stays open and owned by its opener.
class FileHandleWriter final : public QIODevice
{
public:
    explicit FileHandleWriter(int handle);
    bool isSequential() const override { return true; }
    // Writes out what is buffered; false with errorString() set when the system refuses.
    bool flushBuffer();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeThrough(const char *data, qint64 size);

    int m_handle;
    QByteArray m_buffer;
    bool m_failed = false;
};
