// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "model/listcommand.h"
#include "model/picturelist.h"

// Pictures added at the end of the list (opened, dropped, pasted): made after the list took
// them; undo takes them out and keeps them for redo.
class AddCommand : public ListCommand
{
public:
    AddCommand(int first, int count, CatalogueText name)
        : m_first(first), m_count(count), m_name(name)
    {
    }
    CatalogueText name() const override { return m_name; }
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;
    std::uint64_t heldBytes() const override;

private:
    int m_first;
    int m_count;
    CatalogueText m_name;
    std::vector<PictureEntry> m_taken; // while undone
};
