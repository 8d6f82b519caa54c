// SPDX-License-Identifier: MIT
#include "model/listhistory.h"

#include "model/picturelist.h"

void ListHistory::perform(PictureList &list, std::unique_ptr<ListCommand> command)
{
    // The change is done before it is recorded, so a redo that throws leaves both stacks
    // unchanged.
    command->redo(list);
    record(std::move(command));
}

void ListHistory::record(std::unique_ptr<ListCommand> command)
{
    m_redo.clear();
    m_undo.push_back(std::move(command));
    // The new command may itself hold pictures, so the limit is checked again.
    trim();
}

std::optional<CatalogueText> ListHistory::undoName() const
{
    if (m_undo.empty())
        return std::nullopt;
    return m_undo.back()->name();
}

std::optional<CatalogueText> ListHistory::redoName() const
{
    if (m_redo.empty())
        return std::nullopt;
    return m_redo.back()->name();
}

void ListHistory::undo(PictureList &list)
{
    if (m_undo.empty())
        return;
    // Moved only once its undo succeeded: a failure leaves both stacks as they were.
    m_undo.back()->undo(list);
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    // Undoing an Add moves pictures out of the list and into the command, which can push the total
    // past the limit.
    trim();
}

void ListHistory::redo(PictureList &list)
{
    if (m_redo.empty())
        return;
    m_redo.back()->redo(list);
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    trim();
}

void ListHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

std::uint64_t ListHistory::heldBytes() const
{
    std::uint64_t sum = 0;
    for (const auto &c : m_undo)
        sum += c->heldBytes();
    for (const auto &c : m_redo)
        sum += c->heldBytes();
    return sum;
}

void ListHistory::trim()
{
    // The total is summed over every command on each pass; the loop also stops once both stacks
    // are empty.
    while (heldBytes() > m_byteLimit) {
        if (!m_undo.empty())
            m_undo.pop_front();
        else if (!m_redo.empty())
            m_redo.pop_front();
        else
            break;
    }
}
