// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/language.h"

class PictureList;

// One change of the picture list that can be taken back and done again. A command is made
// when its change is done (or does it by redo()); undo() and redo() then alternate, each on
// the list exactly as the other left it.
class ListCommand
{
public:
    virtual ~ListCommand() = default;
    // The change as the Edit menu names it: "Undo <name>", "Redo <name>".
    virtual CatalogueText name() const = 0;
    virtual void undo(PictureList &list) = 0;
    virtual void redo(PictureList &list) = 0;
    // Bytes of decoded pictures the command keeps while they are out of the list.
    virtual std::uint64_t heldBytes() const { return 0; }
};
