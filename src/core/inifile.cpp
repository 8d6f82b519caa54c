// SPDX-License-Identifier: MIT
#include "core/inifile.h"

#include <stdexcept>

#include <QFile>
#include <QFileInfo>

#include "core/errors.h"
#include "core/filewrite.h"

namespace {

struct Line
{
    qsizetype begin; // first byte of the line
    qsizetype end;   // one past its last byte, terminator excluded
    qsizetype next;  // first byte of the next line
};

std::vector<Line> splitLines(const QByteArray &text)
{
    std::vector<Line> lines;
    // A UTF-8 byte order mark (editors add one) stays in the file but is not part of the
    // first line, which is usually the first section's header.
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype lf = text.indexOf('\n', pos);
        qsizetype next = lf < 0 ? n : lf + 1;
        qsizetype end = lf < 0 ? n : lf;
        if (end > pos && text[end - 1] == '\r')
            --end;
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
}

QByteArray lineText(const QByteArray &text, const Line &line)
{
    return text.mid(line.begin, line.end - line.begin);
}

// The section name of a header line, or nothing for other lines.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    return t.mid(1, close - 1).trimmed();
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key name of a "key=value" line.
std::optional<QByteArray> keyName(const QByteArray &line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    const QByteArray k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(';'))
        return std::nullopt;
    return k;
}

// Range of line indexes [first, last) of the first section with this name, first being the
// header; nothing when absent.
std::optional<std::pair<size_t, size_t>>
findSection(const QByteArray &text, const std::vector<Line> &lines, const QByteArray &section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lineText(text, lines[i]));
        if (!name || !sameName(*name, section))
            continue;
        size_t j = i + 1;
        while (j < lines.size() && !sectionName(lineText(text, lines[j])))
            ++j;
        return std::make_pair(i, j);
    }
    return std::nullopt;
}

// Only a regular file is read: a pipe would block the start for good and a device such as
// /dev/zero never ends.
bool readable(const QString &path)
{
    return QFileInfo(path).isFile();
}

QByteArray newline(const QByteArray &text)
{
    return text.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QByteArray> IniFile::valueIn(const QByteArray &contents, const QByteArray &section,
                                           const QByteArray &key)
{
    const auto lines = splitLines(contents);
    const auto range = findSection(contents, lines, section);
    if (!range)
        return std::nullopt;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        const QByteArray line = lineText(contents, lines[i]);
        auto name = keyName(line);
        if (!name || !sameName(*name, key))
            continue;
        QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.left(MaxValueLength);
    }
    return std::nullopt;
}

QByteArray IniFile::withValue(const QByteArray &contents, const QByteArray &section,
                              const QByteArray &key, const QByteArray &value)
{
    const auto lines = splitLines(contents);
    const QByteArray nl = newline(contents);
    const QByteArray entry = key + '=' + value;
    const auto range = findSection(contents, lines, section);

    if (!range) {
        // New section at the end of the file, after one blank line.
        QByteArray out = contents;
        if (!out.trimmed().isEmpty()) {
            if (!out.endsWith('\n'))
                out += nl;
            if (!out.endsWith("\n\n") && !out.endsWith("\n\r\n"))
                out += nl;
        }
        return out + '[' + section + ']' + nl + entry + nl;
    }

    // Existing key: replace its line, keep its terminator.
    for (size_t i = range->first + 1; i < range->second; ++i) {
        const QByteArray line = lineText(contents, lines[i]);
        auto name = keyName(line);
        if (name && sameName(*name, key)) {
            QByteArray out = contents.left(lines[i].begin);
            out += entry;
            out += contents.mid(lines[i].end);
            return out;
        }
    }

    // New key: after the last non-blank line of the section.
    size_t last = range->first;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        if (!lineText(contents, lines[i]).trimmed().isEmpty())
            last = i;
    }
    const Line &after = lines[last];
    QByteArray out = contents.left(after.next);
    if (after.next == after.end) // last line of the file without a terminator
        out += nl;
    out += entry + nl;
    out += contents.mid(after.next);
    return out;
}

std::optional<QByteArray> IniFile::readValue(const QByteArray &section, const QByteArray &key) const
{
    QFile file(m_path);
    if (!readable(m_path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return valueIn(file.readAll(), section, key);
}

void IniFile::writeValues(const QByteArray &section,
                          const std::vector<std::pair<QByteArray, QByteArray>> &values) const
{
    QByteArray contents;
    {
        QFile old(m_path);
        if (readable(m_path) && old.open(QIODevice::ReadOnly))
            contents = old.readAll();
    }
    for (const auto &[key, value] : values)
        contents = withValue(contents, section, key, value);

    const auto written = WriteFileAtomically(
        m_path,
        [&contents](QIODevice &out) {
            if (out.write(contents) != contents.size())
                throw std::runtime_error(out.errorString().toStdString());
        },
        LockedFolder::Refuse);
    if (!written)
        throw SettingsWriteError("Unable to write to " + m_path.toStdString());
}
