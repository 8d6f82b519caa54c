// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "model/listcommand.h"

class PictureList;

// Undone deletes and News keep their decoded pictures; past this many bytes of such pictures
// the oldest steps are forgotten.
constexpr std::uint64_t kHistoryByteLimit = std::uint64_t(1) << 30;

// The list's undo and redo stacks. A new change forgets what could be redone. The steps that
// keep pictures out of the list hold at most byteLimit bytes of them: past it, the oldest
// steps are dropped first (the oldest undo, then the farthest redo), even the newest one if
// it alone is larger.
class ListHistory
{
public:
    explicit ListHistory(std::uint64_t byteLimit = kHistoryByteLimit) : m_byteLimit(byteLimit) {}

    // Does the change (the command's redo) and records it.
    void perform(PictureList &list, std::unique_ptr<ListCommand> command);
    // Records a change the list has already made.
    void record(std::unique_ptr<ListCommand> command);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The name of the change Undo would take back (Redo would do again).
    std::optional<CatalogueText> undoName() const;
    std::optional<CatalogueText> redoName() const;

    void undo(PictureList &list);
    void redo(PictureList &list);
    void clear();

    int undoCount() const { return static_cast<int>(m_undo.size()); }
    int redoCount() const { return static_cast<int>(m_redo.size()); }
    std::uint64_t heldBytes() const;

private:
    void trim();

    std::deque<std::unique_ptr<ListCommand>> m_undo; // newest at the back
    std::deque<std::unique_ptr<ListCommand>> m_redo; // next to redo at the back
    std::uint64_t m_byteLimit;
};
