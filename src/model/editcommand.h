// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/pictureedits.h"
#include "model/listcommand.h"

// The kinds of picture edit, each named in the Edit menu.
enum class EditKind
{
    TurnRight,
    TurnLeft,
    MirrorLeftRight,
    MirrorTopBottom,
    Crop,
    Reset
};

// One picture's edits changed; undo puts back the edits it had.
class EditCommand : public ListCommand
{
public:
    EditCommand(int index, EditKind kind, const imaging::PictureEdits &before,
                const imaging::PictureEdits &after)
        : m_index(index), m_kind(kind), m_before(before), m_after(after)
    {
    }
    CatalogueText name() const override;
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;

    // The edits after one edit of the given kind (not Crop, whose rectangle the user gives).
    static imaging::PictureEdits edited(const imaging::PictureEdits &before, EditKind kind,
                                        imaging::PictureSize source);

private:
    int m_index;
    EditKind m_kind;
    imaging::PictureEdits m_before;
    imaging::PictureEdits m_after;
};
