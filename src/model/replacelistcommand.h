// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "model/listcommand.h"
#include "model/picturelist.h"

// The whole list replaced: New (by nothing) or an opened project (by its pictures). Undo
// brings back the list as it was, selection and unsaved-work flag included.
class ReplaceListCommand : public ListCommand
{
public:
    ReplaceListCommand(std::vector<PictureEntry> replacement, CatalogueText name)
        : m_outside(std::move(replacement)), m_name(name)
    {
    }
    CatalogueText name() const override { return m_name; }
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;
    std::uint64_t heldBytes() const override;

private:
    void swapWith(PictureList &list);

    std::vector<PictureEntry> m_outside; // whichever list is not shown
    std::optional<int> m_outsideSelected;
    bool m_outsideHasPictures = true;
    CatalogueText m_name;
};
