// SPDX-License-Identifier: MIT
#include "core/inifile.h"

#include <algorithm>
#include <stdexcept>

#include <QString>

#include "core/errors.h"
#include "core/filewrite.h"
#include "core/inifile_p.h"
#include "platform/fileaccess.h"

using namespace initext;

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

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
