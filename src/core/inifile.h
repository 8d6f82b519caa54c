// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// A settings file in the classic INI form, read and written by hand so that the file keeps
// exactly its layout: lines of other sections and keys, comments and blank lines stay as
// they are, an existing key keeps its place, a new key goes after the last line of its
// section and a new section to the end of the file. Names compare without regard to ASCII
// case; the first section and the first key of a name win. Lines may end in CR LF, LF or CR
// alone; a file saved as UTF-16 (with its byte order mark) is read as such, and both the
// encoding and the line ends are written back as the file had them. Reading and writing take
// one pass through the file.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The value of a key, blanks trimmed and surrounding quotes removed, at most 2047
    // characters (UTF-8); nothing when the file, the section or the key is missing. The file
    // is read once, at the first call.
    std::optional<QByteArray> readValue(const QByteArray &section, const QByteArray &key) const;

    // The keys about to be read from a section: one pass finds them all, where a section of
    // millions of keys (a hostile file) is not indexed.
    void expectKeys(const QByteArray &section, const std::vector<QByteArray> &keys) const;

    // Writes all pairs in one go: the new file is written beside the old one, flushed and
    // renamed over it, so a crash or a full disk never leaves a half-written file.
    // Throws SettingsWriteError ("Unable to write to <path>") when the file system refuses.
    void writeValues(const QByteArray &section,
                     const std::vector<std::pair<QByteArray, QByteArray>> &values) const;
    // The same for several sections, edited in turn as separate writes would, written once.
    using SectionValues = std::pair<QByteArray, std::vector<std::pair<QByteArray, QByteArray>>>;
    void writeSections(const std::vector<SectionValues> &sections) const;

    // The edit itself, on file contents in memory (writeValues does all pairs at once).
    static QByteArray withValue(const QByteArray &contents, const QByteArray &section,
                                const QByteArray &key, const QByteArray &value);
    static std::optional<QByteArray> valueIn(const QByteArray &contents, const QByteArray &section,
                                             const QByteArray &key);

    static constexpr int MaxValueLength = 2047;

    struct Document;

private:
    std::shared_ptr<Document> document() const;
    static std::shared_ptr<Document> currentDocument(const QString &path);
    static Document parse(QByteArray bytes);
    static std::optional<QByteArray> lookUp(const Document &document, const QByteArray &section,
                                            const QByteArray &key);
    static QByteArray edited(const Document &document, const QByteArray &section,
                             const std::vector<std::pair<QByteArray, QByteArray>> &values);

    QString m_path;
    mutable std::shared_ptr<Document> m_document; // read at the first readValue
};
