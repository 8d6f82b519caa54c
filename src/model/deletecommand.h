// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "model/listcommand.h"
#include "model/picturelist.h"

// One picture deleted from the list; it is kept (decoded) for undo.
class DeleteCommand : public ListCommand
{
public:
    explicit DeleteCommand(int index) : m_index(index) {}
    CatalogueText name() const override;
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;
    std::uint64_t heldBytes() const override;

private:
    int m_index;
    std::vector<PictureEntry> m_taken; // while done
};
