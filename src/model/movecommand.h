// SPDX-License-Identifier: MIT
#pragma once

#include "model/listcommand.h"

// One picture moved to another place in the list (Move Up, Move Down, a dragged row).
class MoveCommand : public ListCommand
{
public:
    MoveCommand(int from, int to) : m_from(from), m_to(to) {}
    CatalogueText name() const override;
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;

private:
    int m_from;
    int m_to;
};
