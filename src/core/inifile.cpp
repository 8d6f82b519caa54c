// SPDX-License-Identifier: MIT
#include "core/inifile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <QHash>
#include <QString>

#include "core/errors.h"
#include "core/filewrite.h"
#include "platform/fileaccess.h"

namespace {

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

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

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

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
    const QByteArrayView k = trimmed(line.first(eq));
    if (k.isEmpty() || k.startsWith(';'))
        return std::nullopt;
    return k;
}

} // namespace

struct IniFile::Document
{
    Encoding encoding = Encoding::Bytes;
    QByteArray text;
    QByteArray newline = QByteArrayLiteral("\n"); // the file's first line end

    // Lines end at LF (a CR before it is not part of the line), or at CR in a file without
    // any LF, as old Mac editors wrote them.
    char terminator = '\n';

    // The line that starts at pos (< text.size()).
    Line lineAt(qsizetype pos) const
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
    QByteArrayView view(const Line &line) const
    {
        return QByteArrayView(text).sliced(line.begin, line.end - line.begin);
    }

    // The first section of a name: its header, the first line of each key, and its last
    // line that is not blank. Found by one pass that stops at the section's end.
    struct Section
    {
        Line header;
        Line lastFilled;
        qsizetype end = 0; // one past the section's last line
        // Every key by lower-case name, unless the section holds more than kIndexedKeys (a
        // hostile file of millions): then only the keys looked up so far, found or not.
        bool indexed = true;
        QHash<QByteArray, std::optional<Line>> keys;
    };
    static constexpr qsizetype kIndexedKeys = 4096;
    mutable QHash<QByteArray, std::optional<Section>> sections; // looked up so far
    // Where the first header of each section name starts, by lower-case name: one pass finds
    // them all, so that a name the file lacks costs no pass of its own.
    mutable std::optional<QHash<QByteArray, qsizetype>> headers;

    Section *section(const QByteArray &name) const
    {
        const QByteArray id = lowered(name);
        auto known = sections.find(id);
        if (known == sections.end())
            known = sections.insert(id, find(id));
        return known->has_value() ? &**known : nullptr;
    }

    const QHash<QByteArray, qsizetype> &headerIndex() const
    {
        if (headers)
            return *headers;
        headers.emplace();
        const char *data = text.constData();
        const qsizetype n = text.size();
        for (qsizetype pos = 0; pos < n;) {
            // Only a line whose first character after blanks is '[' can be a header.
            qsizetype first = pos;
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
            const auto *hit =
                static_cast<const char *>(std::memchr(data + first, terminator, size_t(n - first)));
            pos = hit ? hit - data + 1 : n;
        }
        return *headers;
    }

    // The section whose lower-case name is id: its lines up to the next header.
    std::optional<Section> find(const QByteArray &id) const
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
            if (sectionName(content))
                break;
            pos = inside.next;
            if (trimmed(content).isEmpty())
                continue;
            s.lastFilled = inside;
            if (!s.indexed)
                continue;
            if (const auto key = keyName(content)) {
                QByteArray keyId = lowered(*key);
                if (!s.keys.contains(keyId)) // the first of a name wins
                    s.keys.insert(std::move(keyId), inside);
                if (s.keys.size() > kIndexedKeys) {
                    s.indexed = false;
                    s.keys.clear();
                }
            }
        }
        s.end = pos;
        return s;
    }

    // The first line of each key, in one pass through a section too large to index.
    std::vector<std::optional<Line>> keyLines(Section &s,
                                              const std::vector<QByteArray> &names) const
    {
        std::vector<QByteArray> ids;
        for (const QByteArray &name : names)
            ids.push_back(lowered(name));
        if (!s.indexed) {
            std::vector<QByteArray> missing;
            for (const QByteArray &id : ids) {
                if (!s.keys.contains(id) &&
                    std::find(missing.begin(), missing.end(), id) == missing.end())
                    missing.push_back(id);
            }
            std::vector<std::optional<Line>> found(missing.size());
            qsizetype left = qsizetype(missing.size());
            for (qsizetype pos = s.header.next; left > 0 && pos < s.end;) {
                const Line line = lineAt(pos);
                pos = line.next;
                const auto key = keyName(view(line));
                if (!key)
                    continue;
                for (std::size_t i = 0; i < missing.size(); ++i) {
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

    // The splices that set values in the first section of a name: existing keys are
    // replaced where they stand, terminators kept; new ones go after the last non-blank line
    // of the section, in the order given. False, and nothing added, when the section is
    // missing.
    bool addSplices(const QByteArray &name, const Values &values,
                    std::vector<Splice> &splices) const
    {
        Section *found = section(name);
        if (!found)
            return false;
        std::vector<QByteArray> keys;
        for (const auto &entry : values)
            keys.push_back(entry.first);
        const auto lines = keyLines(*found, keys);
        QByteArray added;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto &[key, value] = values[i];
            if (lines[i])
                splices.push_back({lines[i]->begin, lines[i]->end, key + '=' + value});
            else
                added += key + '=' + value + newline;
        }
        if (!added.isEmpty()) {
            const Line &after = found->lastFilled;
            if (after.next == after.end) // last line of the file without a terminator
                added.prepend(newline);
            splices.push_back({after.next, after.next, added});
        }
        return true;
    }

    // Whether the splices leave the text as it is.
    bool unchangedBy(const std::vector<Splice> &splices) const
    {
        return std::all_of(splices.begin(), splices.end(), [this](const Splice &s) {
            return s.end - s.begin == s.text.size() &&
                   QByteArrayView(text).sliced(s.begin, s.end - s.begin) == s.text;
        });
    }

    // The text with the splices made, in one copy. Of two splices of one line (the same key
    // given twice) the first given wins.
    QByteArray spliced(std::vector<Splice> splices, qsizetype room) const
    {
        std::stable_sort(splices.begin(), splices.end(),
                         [](const Splice &a, const Splice &b) { return a.begin < b.begin; });
        QByteArray out;
        qsizetype grows = room;
        for (const Splice &s : splices)
            grows += s.text.size();
        out.reserve(text.size() + grows);
        qsizetype copied = 0;
        for (const Splice &s : splices) {
            if (s.begin < copied)
                continue;
            out.append(QByteArrayView(text).sliced(copied, s.begin - copied));
            out += s.text;
            copied = s.end;
        }
        out.append(QByteArrayView(text).sliced(copied));
        return out;
    }

    // A document holding the edited text of this one, in the same encoding and line ends.
    Document withText(QByteArray edited) const
    {
        Document d;
        d.encoding = encoding;
        d.newline = newline;
        d.text = std::move(edited);
        d.terminator = !d.text.contains('\n') && d.text.contains('\r') ? '\r' : '\n';
        return d;
    }
};

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Document IniFile::parse(QByteArray bytes)
{
    Document d;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        d.encoding = little ? Encoding::Utf16Little : Encoding::Utf16Big;
        QString text(qsizetype((bytes.size() - 2) / 2), Qt::Uninitialized);
        const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto first = in[2 * i], second = in[2 * i + 1];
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
        if (!d.text.contains('\n') && d.text.contains('\r'))
            d.terminator = '\r';
        const Line first = d.lineAt(0);
        if (first.next > first.end)
            d.newline = d.text.sliced(first.end, first.next - first.end);
    }
    return d;
}

namespace {

QByteArray encoded(Encoding encoding, const QByteArray &text)
{
    switch (encoding) {
    case Encoding::Bytes:
        return text;
    case Encoding::Utf8Mark:
        return "\xEF\xBB\xBF" + text;
    case Encoding::Utf16Little:
    case Encoding::Utf16Big:
        break;
    }
    const bool little = encoding == Encoding::Utf16Little;
    const QString wide = QString::fromUtf8(text);
    QByteArray out(2 + wide.size() * 2, Qt::Uninitialized);
    out[0] = little ? '\xFF' : '\xFE';
    out[1] = little ? '\xFE' : '\xFF';
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i].unicode();
        out[2 + 2 * i] = char(little ? c & 0xFF : c >> 8);
        out[3 + 2 * i] = char(little ? c >> 8 : c & 0xFF);
    }
    return out;
}

bool endsWithLineEnd(QByteArrayView text)
{
    return !text.isEmpty() && (text.back() == '\n' || text.back() == '\r');
}

QByteArrayView withoutLastLineEnd(QByteArrayView text)
{
    if (text.endsWith("\r\n"))
        return text.chopped(2);
    return endsWithLineEnd(text) ? text.chopped(1) : text;
}

bool hasText(const QByteArray &text)
{
    for (const char c : text) {
        if (!isBlank(c))
            return true;
    }
    return false;
}

} // namespace

namespace {

// A new section at the end of the text, after one blank line.
void appendSection(QByteArray &out, const QByteArray &nl, const QByteArray &section,
                   const Values &values)
{
    if (hasText(out)) {
        const bool terminated = endsWithLineEnd(out);
        const bool blankLine = terminated && endsWithLineEnd(withoutLastLineEnd(out));
        if (!terminated)
            out += nl;
        if (!blankLine)
            out += nl;
    }
    out += '[' + section + ']' + nl;
    for (const auto &[key, value] : values)
        out += key + '=' + value + nl;
}

qsizetype sizeOf(const Values &values)
{
    qsizetype size = 0;
    for (const auto &[key, value] : values)
        size += key.size() + value.size() + 3;
    return size;
}

} // namespace

QByteArray IniFile::edited(const Document &d, const QByteArray &section,
                           const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    std::vector<Splice> splices;
    if (d.addSplices(section, values, splices))
        return d.spliced(std::move(splices), 0);
    QByteArray out = d.text;
    appendSection(out, d.newline, section, values);
    return out;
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
    QByteArrayView value = trimmed(line.sliced(line.indexOf('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(std::min<qsizetype>(value.size(), MaxValueLength)).toByteArray();
}

std::optional<QByteArray> IniFile::valueIn(const QByteArray &contents, const QByteArray &section,
                                           const QByteArray &key)
{
    return lookUp(parse(contents), section, key);
}

QByteArray IniFile::withValue(const QByteArray &contents, const QByteArray &section,
                              const QByteArray &key, const QByteArray &value)
{
    const Document d = parse(contents);
    return encoded(d.encoding, edited(d, section, {{key, value}}));
}

namespace {

// The file read or written last, kept while it stays as it was: start-up and exit go through
// several IniFiles on the same file, and a large file is then read and decoded once.
struct KeptDocument
{
    QString path;
    FileStamp stamp;
    std::shared_ptr<IniFile::Document> document;
};

KeptDocument &keptDocument()
{
    static KeptDocument kept;
    return kept;
}

} // namespace

std::shared_ptr<IniFile::Document> IniFile::document() const
{
    if (!m_document)
        m_document = currentDocument(m_path);
    return m_document;
}

// The file as it is now: the kept document while the file has not changed, else read anew.
std::shared_ptr<IniFile::Document> IniFile::currentDocument(const QString &path)
{
    KeptDocument &kept = keptDocument();
    const auto stamp = stampOf(path);
    if (kept.document && stamp && kept.path == path && kept.stamp == *stamp)
        return kept.document;
    auto contents = readRegularFile(path);
    if (!contents.bytes)
        return nullptr;
    auto document = std::make_shared<Document>(parse(std::move(*contents.bytes)));
    kept = {path, contents.stamp, document};
    return document;
}

std::optional<QByteArray> IniFile::readValue(const QByteArray &section, const QByteArray &key) const
{
    const auto d = document();
    if (!d)
        return std::nullopt;
    return lookUp(*d, section, key);
}

void IniFile::expectKeys(const QByteArray &section, const std::vector<QByteArray> &keys) const
{
    const auto d = document();
    if (!d)
        return;
    if (Document::Section *found = d->section(section))
        d->keyLines(*found, keys);
}

void IniFile::writeValues(const QByteArray &section,
                          const std::vector<std::pair<QByteArray, QByteArray>> &values) const
{
    writeSections({{section, values}});
}

namespace {

bool shareAKey(const Values &a, const Values &b)
{
    for (const auto &x : a) {
        for (const auto &y : b) {
            if (sameName(x.first, y.first))
                return true;
        }
    }
    return false;
}

// The sections with the values of one name joined, in the order of their first mention, when
// no key is given twice for a name: then setting them all at once is the same as setting them
// in turn. Nothing when a key is given twice.
std::optional<std::vector<IniFile::SectionValues>>
joinedSections(const std::vector<IniFile::SectionValues> &sections)
{
    std::vector<IniFile::SectionValues> joined;
    for (const IniFile::SectionValues &entry : sections) {
        const auto &section = entry.first;
        const auto &values = entry.second;
        const auto same = std::find_if(joined.begin(), joined.end(), [&section](const auto &j) {
            return sameName(j.first, section);
        });
        if (same == joined.end()) {
            joined.emplace_back(section, values);
            continue;
        }
        if (shareAKey(same->second, values))
            return std::nullopt;
        same->second.insert(same->second.end(), values.begin(), values.end());
    }
    return joined;
}

} // namespace

void IniFile::writeSections(const std::vector<SectionValues> &sections) const
{
    // Always the file as it is now: another IniFile may have written it since this one read.
    const auto current = currentDocument(m_path);
    const Document empty = parse(QByteArray());
    const Document &original = current ? *current : empty;
    std::optional<Document> next;
    if (const auto joined = joinedSections(sections)) {
        // One pass over the text: the sections it has are edited where they stand, the
        // others follow at its end in the order given.
        std::vector<Splice> splices;
        std::vector<const SectionValues *> appended;
        qsizetype room = 0;
        for (const SectionValues &entry : *joined) {
            if (!original.addSplices(entry.first, entry.second, splices)) {
                appended.push_back(&entry);
                room += entry.first.size() + sizeOf(entry.second) + 8;
            }
        }
        // Nothing would change: the file stays untouched, its time stamp included, and a
        // hostile 50 MB file costs no write.
        if (current && appended.empty() && original.unchangedBy(splices))
            return;
        QByteArray text = original.spliced(std::move(splices), room);
        for (const SectionValues *entry : appended)
            appendSection(text, original.newline, entry->first, entry->second);
        next = original.withText(std::move(text));
    } else {
        const Document *at = &original;
        for (const auto &[section, values] : sections) {
            Document made = at->withText(edited(*at, section, values));
            next = std::move(made);
            at = &*next;
        }
        if (current && next->text == current->text)
            return;
    }
    const QByteArray contents = encoded(next->encoding, next->text);
    m_document.reset(); // read again at the next readValue
    keptDocument() = {};

    const auto written = writeFileAtomically(
        m_path,
        [&contents](QIODevice &out) {
            if (out.write(contents) != contents.size())
                throw std::runtime_error(out.errorString().toStdString());
        },
        LockedFolder::Refuse);
    if (!written)
        throw SettingsWriteError("Unable to write to " + m_path.toStdString());
    // What was just written is what the next read would find.
    const auto stamp = stampOf(m_path);
    if (stamp)
        keptDocument() = {m_path, *stamp, std::make_shared<Document>(std::move(*next))};
}
