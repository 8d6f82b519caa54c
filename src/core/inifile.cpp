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

    Section *section(const QByteArray &name) const
    {
        const QByteArray id = lowered(name);
        auto known = sections.find(id);
        if (known == sections.end())
            known = sections.insert(id, find(name));
        return known->has_value() ? &**known : nullptr;
    }

    std::optional<Section> find(const QByteArray &name) const
    {
        qsizetype pos = 0;
        while (pos < text.size()) {
            const Line line = lineAt(pos);
            pos = line.next;
            const auto header = sectionName(view(line));
            if (!header || !sameName(*header, name))
                continue;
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
                    QByteArray id = lowered(*key);
                    if (!s.keys.contains(id)) // the first of a name wins
                        s.keys.insert(std::move(id), inside);
                    if (s.keys.size() > kIndexedKeys) {
                        s.indexed = false;
                        s.keys.clear();
                    }
                }
            }
            s.end = pos;
            return s;
        }
        return std::nullopt;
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

QByteArray IniFile::edited(const Document &d, const QByteArray &section,
                           const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    const QByteArray &nl = d.newline;
    Document::Section *found = d.section(section);
    if (!found) {
        // New section at the end of the file, after one blank line.
        QByteArray out = d.text;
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
        return out;
    }

    // Existing keys are replaced where they stand, terminators kept; new ones go after the
    // last non-blank line of the section, in the order given.
    std::vector<std::pair<Line, QByteArray>> replaced;
    QByteArray added;
    std::vector<QByteArray> keys;
    for (const auto &entry : values)
        keys.push_back(entry.first);
    const auto lines = d.keyLines(*found, keys);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto &[key, value] = values[i];
        if (lines[i])
            replaced.emplace_back(*lines[i], key + '=' + value);
        else
            added += key + '=' + value + nl;
    }
    std::sort(replaced.begin(), replaced.end(),
              [](const auto &a, const auto &b) { return a.first.begin < b.first.begin; });
    QByteArray out;
    out.reserve(d.text.size() + added.size() + 64 * qsizetype(replaced.size()) + 2);
    qsizetype copied = 0;
    const auto copyUpTo = [&](qsizetype to) {
        out.append(QByteArrayView(d.text).sliced(copied, to - copied));
        copied = to;
    };
    for (const auto &[line, entry] : replaced) {
        if (line.begin < copied)
            continue; // the same key twice
        copyUpTo(line.begin);
        out += entry;
        copied = line.end;
    }
    if (!added.isEmpty()) {
        const Line &after = found->lastFilled;
        copyUpTo(std::max(after.next, copied));
        if (after.next == after.end) // last line of the file without a terminator
            out += nl;
        out += added;
    }
    copyUpTo(d.text.size());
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

void IniFile::writeSections(const std::vector<SectionValues> &sections) const
{
    // Always the file as it is now: another IniFile may have written it since this one read.
    const auto current = currentDocument(m_path);
    const Document empty = parse(QByteArray());
    const Document *at = current ? current.get() : &empty;
    std::optional<Document> next;
    for (const auto &[section, values] : sections) {
        Document made = at->withText(edited(*at, section, values));
        next = std::move(made);
        at = &*next;
    }
    const QByteArray contents = encoded(at->encoding, at->text);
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
    if (next && stamp)
        keptDocument() = {m_path, *stamp, std::make_shared<Document>(std::move(*next))};
}
