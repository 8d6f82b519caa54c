// SPDX-License-Identifier: MIT
// Editing: values set in the text where their keys stand, new sections added, and the text
// written back in the file's encoding.
#include "core/inifile.h"

#include <algorithm>

#include <QString>

#include "core/inifile_p.h"

using namespace initext;

// Each value's key is looked up in one keyLines pass; a key that is found gets a splice over its
// line's bytes [begin, end), so the line end stays as it was. Keys not found are gathered into one
// insertion at the start of the line after the section's last non-blank line.
bool IniFile::Document::addSplices(const QByteArray &name, const Values &values,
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
        // When that line ends the file unterminated, a line end goes first: for "a=1" and a new b,
        // next == end == 3 and "\nb=2\n" is inserted at 3.
        if (after.next == after.end) // last line of the file without a terminator
            added.prepend(newline);
        splices.push_back({after.next, after.next, added});
    }
    return true;
}

bool IniFile::Document::unchangedBy(const std::vector<Splice> &splices) const
{
    // A splice changes nothing only when its replacement has the length and the bytes it replaces,
    // so every insertion with text counts as a change.
    return std::all_of(splices.begin(), splices.end(), [this](const Splice &s) {
        return s.end - s.begin == s.text.size() &&
               QByteArrayView(text).sliced(s.begin, s.end - s.begin) == s.text;
    });
}

QByteArray IniFile::Document::spliced(std::vector<Splice> splices, qsizetype room) const
{
    // The stable sort keeps the given order among splices that start at the same byte, so the skip
    // below keeps the first one given.
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice &a, const Splice &b) { return a.begin < b.begin; });
    QByteArray out;
    qsizetype grows = room;
    for (const Splice &s : splices)
        grows += s.text.size();
    // The room passed in is the space the caller will append after the splices, reserved here so
    // the text is not copied again.
    out.reserve(text.size() + grows);
    qsizetype copied = 0;
    for (const Splice &s : splices) {
        // A splice starting before the end of one already made overlaps it, such as a second
        // splice of the same key line, and is dropped.
        if (s.begin < copied)
            continue;
        out.append(QByteArrayView(text).sliced(copied, s.begin - copied));
        out += s.text;
        copied = s.end;
    }
    out.append(QByteArrayView(text).sliced(copied));
    return out;
}

IniFile::Document IniFile::Document::withText(QByteArray edited) const
{
    Document d;
    d.encoding = encoding;
    d.newline = newline;
    d.text = std::move(edited);
    // The terminator is worked out again from the edited text: CR only while the text holds no LF
    // at all.
    d.terminator = !d.text.contains('\n') && d.text.contains('\r') ? '\r' : '\n';
    return d;
}

namespace initext {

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
    // The text, held as UTF-8, is turned into UTF-16 code units and written after a two-byte mark,
    // each unit in the file's byte order: 'A' becomes 41 00 when little-endian.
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

namespace {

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

void appendSection(QByteArray &out, const QByteArray &nl, const QByteArray &section,
                   const Values &values)
{
    if (hasText(out)) {
        const bool terminated = endsWithLineEnd(out);
        // A CR LF pair is removed as one line end, so "a\r\n" does not count as ending in a blank
        // line.
        const bool blankLine = terminated && endsWithLineEnd(withoutLastLineEnd(out));
        if (!terminated)
            out += nl;
        if (!blankLine)
            out += nl;
    }
    // Text that is empty or only blanks gets no separating line ends before the header.
    out += '[' + section + ']' + nl;
    for (const auto &[key, value] : values)
        out += key + '=' + value + nl;
}

qsizetype sizeOf(const Values &values)
{
    qsizetype size = 0;
    // The 3 per pair covers '=' and a line end of up to two bytes.
    for (const auto &[key, value] : values)
        size += key.size() + value.size() + 3;
    return size;
}

} // namespace initext

QByteArray IniFile::edited(const Document &d, const QByteArray &section,
                           const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    std::vector<Splice> splices;
    // A section already in the text is edited where it stands; a missing one is appended with all
    // the values.
    if (d.addSplices(section, values, splices))
        return d.spliced(std::move(splices), 0);
    QByteArray out = d.text;
    appendSection(out, d.newline, section, values);
    return out;
}

QByteArray IniFile::withValue(const QByteArray &contents, const QByteArray &section,
                              const QByteArray &key, const QByteArray &value)
{
    const Document d = parse(contents);
    return encoded(d.encoding, edited(d, section, {{key, value}}));
}
