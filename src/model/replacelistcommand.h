// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "model/listcommand.h"
#include "model/picturelist.h"
#include "model/projectfile.h"

struct Settings;

// The whole list replaced: New (by nothing) or an opened project (by its pictures and its
// sheet settings). Undo brings back the list as it was, selection and unsaved-work flag
// included, and the sheet settings that were in force.
class ReplaceListCommand : public ListCommand
{
public:
    ReplaceListCommand(std::vector<PictureEntry> replacement, CatalogueText name)
        : m_outside(std::move(replacement)), m_name(name)
    {
    }
    // The same, with the sheet settings that come with the list; settings (not owned) must
    // outlive the command: the program's own.
    ReplaceListCommand(std::vector<PictureEntry> replacement, CatalogueText name,
                       const ProjectSheet &sheet, Settings &settings)
        : m_outside(std::move(replacement)), m_outsideSheet(sheet), m_settings(&settings),
          m_name(name)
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
    std::optional<ProjectSheet> m_outsideSheet; // the sheet settings not in force
    Settings *m_settings = nullptr;
    CatalogueText m_name;
};
