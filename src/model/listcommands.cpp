// SPDX-License-Identifier: MIT
// The small commands behind the list's undo and redo, one class per kind of change.
#include "model/addcommand.h"
#include "model/captioncommand.h"
#include "model/deletecommand.h"
#include "model/editcommand.h"
#include "model/movecommand.h"
#include "model/replacelistcommand.h"

#include <numeric>

#include "model/commandtexts.h"

namespace {

// An empty vector sums to 0, which is what a command reports while its pictures are back in the
// list.
std::uint64_t bytesOf(const std::vector<PictureEntry> &entries)
{
    return std::accumulate(
        entries.begin(), entries.end(), std::uint64_t(0),
        [](std::uint64_t sum, const PictureEntry &e) { return sum + e.pixelBytes(); });
}

} // namespace

void AddCommand::undo(PictureList &list)
{
    // The taken entries stay in m_taken until redo, so heldBytes counts them meanwhile.
    m_taken = list.takeEntries(m_first, m_count);
}

void AddCommand::redo(PictureList &list)
{
    list.insertEntries(m_first, std::move(m_taken));
    // A moved-from vector is valid but its contents are unspecified; clearing it makes heldBytes
    // report 0 for sure.
    m_taken.clear();
}

std::uint64_t AddCommand::heldBytes() const
{
    return bytesOf(m_taken);
}

CatalogueText DeleteCommand::name() const
{
    return commandtexts::Delete;
}

void DeleteCommand::undo(PictureList &list)
{
    list.insertEntries(m_index, std::move(m_taken));
    // Cleared for the same reason as in AddCommand::redo: the pictures are in the list again and
    // must not be counted as held.
    m_taken.clear();
}

void DeleteCommand::redo(PictureList &list)
{
    // The first redo comes from ListHistory::perform, so the deleted picture is held from then
    // until undo.
    m_taken = list.takeEntries(m_index, 1);
}

std::uint64_t DeleteCommand::heldBytes() const
{
    return bytesOf(m_taken);
}

// Undo and redo are the same exchange: the list's entries, selection and picture flag trade places
// with the stored ones, so each call reverses the one before it.
void ReplaceListCommand::swapWith(PictureList &list)
{
    const std::optional<int> selected = list.selected();
    const bool hasPictures = list.hasPictures();
    // Emptying the list first lets the stored entries go in at index 0 as the whole list.
    std::vector<PictureEntry> shown = list.takeEntries(0, list.count());
    list.insertEntries(0, std::move(m_outside));
    list.setSelected(m_outsideSelected);
    list.setHasPictures(m_outsideHasPictures);
    m_outside = std::move(shown);
    m_outsideSelected = selected;
    m_outsideHasPictures = hasPictures;
    // With both a stored sheet and settings, the sheet is swapped the same way: the settings in
    // force become the stored sheet once the stored one is applied.
    if (m_outsideSheet && m_settings) {
        const ProjectSheet inForce = sheetFromSettings(*m_settings, m_outsideSheet->size);
        applySheet(*m_outsideSheet, *m_settings);
        m_outsideSheet = inForce;
    }
}

void ReplaceListCommand::undo(PictureList &list)
{
    swapWith(list);
}

void ReplaceListCommand::redo(PictureList &list)
{
    // A new list starts with its first picture selected.
    if (!m_outsideSelected && !m_outside.empty())
        m_outsideSelected = 0;
    swapWith(list);
}

std::uint64_t ReplaceListCommand::heldBytes() const
{
    return bytesOf(m_outside);
}

CatalogueText MoveCommand::name() const
{
    return commandtexts::Move;
}

void MoveCommand::undo(PictureList &list)
{
    // Moves the entry from where redo put it back to its old index.
    list.moveEntry(m_to, m_from);
}

void MoveCommand::redo(PictureList &list)
{
    list.moveEntry(m_from, m_to);
}

CatalogueText EditCommand::name() const
{
    switch (m_kind) {
    case EditKind::TurnRight:
        return commandtexts::TurnRight;
    case EditKind::TurnLeft:
        return commandtexts::TurnLeft;
    case EditKind::MirrorLeftRight:
        return commandtexts::MirrorLeftRight;
    case EditKind::MirrorTopBottom:
        return commandtexts::MirrorTopBottom;
    case EditKind::Crop:
        return commandtexts::Crop;
    case EditKind::Reset:
        // Reset leaves the switch and returns after it, so every path returns a name.
        break;
    }
    return commandtexts::ResetEdits;
}

void EditCommand::undo(PictureList &list)
{
    list.setEdits(m_index, m_before);
}

void EditCommand::redo(PictureList &list)
{
    list.setEdits(m_index, m_after);
}

imaging::PictureEdits EditCommand::edited(const imaging::PictureEdits &before, EditKind kind,
                                          imaging::PictureSize source)
{
    // Working on a copy leaves before unchanged, ready to be kept for undo.
    imaging::PictureEdits after = before;
    switch (kind) {
    case EditKind::TurnRight:
        after.turnRight(source);
        break;
    case EditKind::TurnLeft:
        after.turnLeft(source);
        break;
    case EditKind::MirrorLeftRight:
        after.mirrorLeftRight(source);
        break;
    case EditKind::MirrorTopBottom:
        after.mirrorTopBottom(source);
        break;
    case EditKind::Crop:
        // Crop keeps the edits as they were; the caller builds the cropped edits from the user's
        // rectangle.
        break;
    case EditKind::Reset:
        after.reset();
        break;
    }
    return after;
}

CatalogueText CaptionCommand::name() const
{
    return commandtexts::Caption;
}

void CaptionCommand::undo(PictureList &list)
{
    list.setCaption(m_index, m_before);
}

void CaptionCommand::redo(PictureList &list)
{
    list.setCaption(m_index, m_after);
}

QString CaptionCommand::typed(const QString &text, const QString &listName)
{
    QString kept = text;
    // Each control character (tab, CR and LF among them) and each Unicode line or paragraph
    // separator becomes a space: "a\tb\n" gives "a b " and, trimmed, "a b".
    for (QChar &c : kept)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    kept = kept.trimmed();
    // With list name "Trip", typing " Trip " keeps an empty caption.
    return kept == listName ? QString() : kept;
}
