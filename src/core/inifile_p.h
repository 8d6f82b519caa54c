// SPDX-License-Identifier: MIT
#pragma once

// Internal to the INI code: the text as read, its lines and the edits made to it, shared by
// inifile.cpp (the file), inifile_parse.cpp (finding sections and keys) and inifile_edit.cpp
// (setting values and writing the text back).

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include "core/inifile.h"

namespace initext {

enum class Encoding
{
    Bytes,       // as it is: ASCII, UTF-8 or a local 8-bit code page
    Utf8Mark,    // UTF-8 after a byte order mark
    Utf16Little, // UTF-16 after FF FE, held as UTF-8 in between
    Utf16Big,    // UTF-16 after FE FF, held as UTF-8 in between
};

struct Line
{
    qsizetype begin; // first byte of the line
    qsizetype end;   // one past its last byte, terminator excluded
    qsizetype next;  // first byte of the next line
};

// Bytes [begin, end) of a text replaced by text; begin == end inserts.
struct Splice
{
    qsizetype begin;
    qsizetype end;
    QByteArray text;
};

using Values = std::vector<std::pair<QByteArray, QByteArray>>;

bool isBlank(char c);
QByteArrayView trimmed(QByteArrayView text);
bool sameName(QByteArrayView a, QByteArrayView b);
QByteArray lowered(QByteArrayView name);
std::optional<QByteArrayView> sectionName(QByteArrayView line);
std::optional<QByteArrayView> keyName(QByteArrayView line);

// The text in the file's own encoding, byte order mark included.
QByteArray encoded(Encoding encoding, const QByteArray &text);
// A new section at the end of the text, after one blank line.
void appendSection(QByteArray &out, const QByteArray &nl, const QByteArray &section,
                   const Values &values);
qsizetype sizeOf(const Values &values);

} // namespace initext

struct IniFile::Document
{
    initext::Encoding encoding = initext::Encoding::Bytes;
    QByteArray text;
    QByteArray newline = QByteArrayLiteral("\n"); // the file's first line end

    // Lines end at LF (a CR before it is not part of the line), or at CR in a file without
    // any LF, as old Mac editors wrote them.
    char terminator = '\n';

    // The line that starts at pos (< text.size()).
    initext::Line lineAt(qsizetype pos) const
    {
        const char *data = text.constData();
        const qsizetype n = text.size();
        const auto *hit =
            static_cast<const char *>(std::memchr(data + pos, terminator, size_t(n - pos)));
        qsizetype end = hit ? hit - data : n;
        const qsizetype next = hit ? end + 1 : n;
        if (terminator == '\n' && end > pos && data[end - 1] == '\r')
            --end;
        return {pos, end, next};
    }
    QByteArrayView view(const initext::Line &line) const
    {
        return QByteArrayView(text).sliced(line.begin, line.end - line.begin);
    }

    // The first section of a name: its header, the first line of each key, and its last
    // line that is not blank. Found by one pass that stops at the section's end.
    struct Section
    {
        initext::Line header;
        initext::Line lastFilled;
        qsizetype end = 0; // one past the section's last line
        // Every key by lower-case name, unless the section holds more than kIndexedKeys (a
        // hostile file of millions): then only the keys looked up so far, found or not.
        bool indexed = true;
        QHash<QByteArray, std::optional<initext::Line>> keys;
    };
    static constexpr qsizetype kIndexedKeys = 4096;
    mutable QHash<QByteArray, std::optional<Section>> sections; // looked up so far
    // Where the first header of each section name starts, by lower-case name: one pass finds
    // them all, so that a name the file lacks costs no pass of its own.
    mutable std::optional<QHash<QByteArray, qsizetype>> headers;

    Section *section(const QByteArray &name) const;
    const QHash<QByteArray, qsizetype> &headerIndex() const;
    // The section whose lower-case name is id: its lines up to the next header.
    std::optional<Section> find(const QByteArray &id) const;
    // The first line of each key, in one pass through a section too large to index.
    std::vector<std::optional<initext::Line>> keyLines(Section &s,
                                                       const std::vector<QByteArray> &names) const;

    // The splices that set values in the first section of a name: existing keys are
    // replaced where they stand, terminators kept; new ones go after the last non-blank line
    // of the section, in the order given. False, and nothing added, when the section is
    // missing.
    bool addSplices(const QByteArray &name, const initext::Values &values,
                    std::vector<initext::Splice> &splices) const;
    // Whether the splices leave the text as it is.
    bool unchangedBy(const std::vector<initext::Splice> &splices) const;
    // The text with the splices made, in one copy. Of two splices of one line (the same key
    // given twice) the first given wins.
    QByteArray spliced(std::vector<initext::Splice> splices, qsizetype room) const;
    // A document holding the edited text of this one, in the same encoding and line ends.
    Document withText(QByteArray edited) const;
};
