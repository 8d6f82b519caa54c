// SPDX-License-Identifier: MIT
// Reading: the text decoded, its section headers indexed and its keys found.
#include "core/inifile.h"

#include <algorithm>
#include <cstring>

#include <QHash>
#include <QString>

#include "core/inifile_p.h"

using namespace initext;

namespace initext {

// Only the six ASCII whitespace bytes count as blanks. Bytes inside multi-byte UTF-8 sequences are
// never blank, so trimming cannot cut a character in two.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// Returns a view into the same bytes, so the result is valid only as long as the text it came
// from. Input that is empty or all blank gives an empty view.
QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

namespace {

// Folds only ASCII letters. Other bytes compare exactly, so non-Latin letters in different cases
// count as different names.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

// Compares names without regard to ASCII case: "Language" matches "LANGUAGE". Names of different
// lengths are rejected before any byte is looked at.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Builds the lower-case id that keys both the header index and the per-section key maps, so a
// lookup in any casing reaches the same entry.
QByteArray lowered(QByteArrayView name)
{
    QByteArray out(name.data(), name.size());
    for (char &c : out)
        c = lower(c);
    return out;
}

// The section name of a header line, or nothing for other lines.
std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    if (!t.startsWith('['))
        return std::nullopt;
    // A header with no closing bracket still counts: close becomes the trimmed length, and the
    // name is everything after '['. For example, "  [ Layout ] ;x" gives "Layout", and "[Main"
    // gives "Main".
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    return trimmed(t.sliced(1, close - 1));
}

// The key name of a "key=value" line.
std::optional<QByteArrayView> keyName(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    // The split is at the first '=', so "a=b=c" has the key "a". A line such as "=x", whose key is
    // empty, has no key, and neither does a line whose key starts with ';', which is a comment.
    const QByteArrayView k = trimmed(line.first(eq));
    if (k.isEmpty() || k.startsWith(';'))
        return std::nullopt;
    return k;
}

} // namespace initext

// Caches the result of find() under the lowered name, a miss included, so each section is scanned
// at most once per Document. The returned pointer points into that cache. It is nullptr when no
// header has the name.
IniFile::Document::Section *IniFile::Document::section(const QByteArray &name) const
{
    const QByteArray id = lowered(name);
    auto known = sections.find(id);
    if (known == sections.end())
        known = sections.insert(id, find(id));
    return known->has_value() ? &**known : nullptr;
}

// Built on first use and reused afterwards. It maps each lowered section name to the offset of its
// header line.
const QHash<QByteArray, qsizetype> &IniFile::Document::headerIndex() const
{
    if (headers)
        return *headers;
    headers.emplace();
    const char *data = text.constData();
    const qsizetype n = text.size();
    for (qsizetype pos = 0; pos < n;) {
        // Only a line whose first character after blanks is '[' can be a header.
        qsizetype first = pos;
        // The walk stops at the terminator, so a line that is blank up to its end does not run
        // into the next line.
        while (first < n && data[first] != terminator && isBlank(data[first]))
            ++first;
        if (first < n && data[first] == '[') {
            const Line line = lineAt(pos);
            if (const auto header = sectionName(view(line))) {
                QByteArray id = lowered(*header);
                if (!headers->contains(id)) // the first of a name wins
                    headers->insert(std::move(id), pos);
            }
            pos = line.next;
            continue;
        }
        // A line that cannot be a header is skipped by jumping past its terminator with memchr,
        // without parsing it. A last line without a terminator ends the scan.
        const auto *hit =
            static_cast<const char *>(std::memchr(data + first, terminator, size_t(n - first)));
        pos = hit ? hit - data + 1 : n;
    }
    return *headers;
}

// Returns nothing when the header index has no entry for the id. Otherwise, the section starts
// with its last filled line at the header itself and its end just past the header, and both move
// as lines are read.
std::optional<IniFile::Document::Section> IniFile::Document::find(const QByteArray &id) const
{
    const auto at = headerIndex().constFind(id);
    if (at == headerIndex().constEnd())
        return std::nullopt;
    const Line line = lineAt(*at);
    qsizetype pos = line.next;
    Section s{line, line, line.next, true, {}};
    while (pos < text.size()) {
        const Line inside = lineAt(pos);
        const QByteArrayView content = view(inside);
        // Any header ends the section, even a repeat of this section's own name. A later block
        // with the same name is therefore never read into this section.
        if (sectionName(content))
            break;
        pos = inside.next;
        // Blank lines are passed over without updating lastFilled, so lastFilled ends on the last
        // non-blank line before the section's end.
        if (trimmed(content).isEmpty())
            continue;
        s.lastFilled = inside;
        if (!s.indexed)
            continue;
        if (const auto key = keyName(content)) {
            QByteArray keyId = lowered(*key);
            if (!s.keys.contains(keyId)) // the first of a name wins
                s.keys.insert(std::move(keyId), inside);
            // Once more than kIndexedKeys distinct keys are seen, the index is dropped and indexed
            // is cleared. The scan still continues, so end remains correct. keyLines then searches
            // for keys on demand.
            if (s.keys.size() > kIndexedKeys) {
                s.indexed = false;
                s.keys.clear();
            }
        }
    }
    s.end = pos;
    return s;
}

// Returns one entry per name, in the given order, with nothing where a key is absent. An unindexed
// section is searched in one pass for the names not yet known. Their results, misses included, are
// stored in keys, so asking again does not rescan.
std::vector<std::optional<Line>>
IniFile::Document::keyLines(Section &s, const std::vector<QByteArray> &names) const
{
    std::vector<QByteArray> ids;
    for (const QByteArray &name : names)
        ids.push_back(lowered(name));
    if (!s.indexed) {
        std::vector<QByteArray> missing;
        for (const QByteArray &id : ids) {
            // A name asked for twice is searched for only once.
            if (!s.keys.contains(id) &&
                std::find(missing.begin(), missing.end(), id) == missing.end())
                missing.push_back(id);
        }
        std::vector<std::optional<Line>> found(missing.size());
        qsizetype left = qsizetype(missing.size());
        // The pass stops early once every missing name has been found.
        for (qsizetype pos = s.header.next; left > 0 && pos < s.end;) {
            const Line line = lineAt(pos);
            pos = line.next;
            const auto key = keyName(view(line));
            if (!key)
                continue;
            for (std::size_t i = 0; i < missing.size(); ++i) {
                // A line fills at most one name, and a name is filled only once, so the first line
                // of a name wins, as it does in the index.
                if (!found[i] && sameName(*key, missing[i])) {
                    found[i] = line;
                    --left;
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < missing.size(); ++i)
            s.keys.insert(missing[i], found[i]);
    }
    std::vector<std::optional<Line>> lines;
    for (const QByteArray &id : ids) {
        const auto at = s.keys.constFind(id);
        lines.push_back(at == s.keys.constEnd() ? std::nullopt : *at);
    }
    return lines;
}

// The byte-order mark decides the encoding: UTF-16 in either byte order is turned into UTF-8, a
// UTF-8 mark is removed, and any other text is kept as it is. encoding records which case was
// found.
IniFile::Document IniFile::parse(QByteArray bytes)
{
    Document d;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        d.encoding = little ? Encoding::Utf16Little : Encoding::Utf16Big;
        // An odd last byte is dropped, because (size - 2) / 2 rounds down. For example, 7 bytes
        // give 2 code units.
        QString text(qsizetype((bytes.size() - 2) / 2), Qt::Uninitialized);
        const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto first = in[2 * i], second = in[2 * i + 1];
            // In little-endian order the second byte is the high one, so the bytes 41 00 give
            // U+0041.
            text[i] = QChar(char16_t(little ? (second << 8 | first) : (first << 8 | second)));
        }
        d.text = text.toUtf8();
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Editors add the mark; it is kept but is not part of the first header.
        d.encoding = Encoding::Utf8Mark;
        d.text = bytes.sliced(3);
    } else {
        d.text = std::move(bytes);
    }
    if (!d.text.isEmpty()) {
        // '\r' becomes the terminator only in text that has carriage returns and no line feeds.
        // newline is copied from the ending of the first line, for example "\r\n". A text of one
        // unterminated line leaves newline as it was.
        if (!d.text.contains('\n') && d.text.contains('\r'))
            d.terminator = '\r';
        const Line first = d.lineAt(0);
        if (first.next > first.end)
            d.newline = d.text.sliced(first.end, first.next - first.end);
    }
    return d;
}

std::optional<QByteArray> IniFile::lookUp(const Document &d, const QByteArray &section,
                                          const QByteArray &key)
{
    Document::Section *found = d.section(section);
    if (!found)
        return std::nullopt;
    const auto at = d.keyLines(*found, {key}).front();
    if (!at)
        return std::nullopt;
    const QByteArrayView line = d.view(*at);
    // The value is what follows the first '=', trimmed. One pair of matching quotes is removed, so
    // 'abc' gives abc, but a value that opens with one kind of quote and closes with the other is
    // kept whole. The result is then cut to at most MaxValueLength bytes.
    QByteArrayView value = trimmed(line.sliced(line.indexOf('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min<qsizetype>(value.size(), MaxValueLength)).toByteArray();
}

std::optional<QByteArray> IniFile::valueIn(const QByteArray &contents, const QByteArray &section,
                                           const QByteArray &key)
{
    // Parses the whole content on every call. For many lookups, reusing one parsed Document with
    // lookUp avoids this.
    return lookUp(parse(contents), section, key);
}
