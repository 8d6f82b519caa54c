// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "model/listcommand.h"

// One picture's typed caption changed; undo puts back the caption it had.
class CaptionCommand : public ListCommand
{
public:
    CaptionCommand(int index, const QString &before, const QString &after)
        : m_index(index), m_before(before), m_after(after)
    {
    }
    CatalogueText name() const override;
    void undo(PictureList &list) override;
    void redo(PictureList &list) override;

    // What a typed text keeps as the picture's caption: line breaks and tabs become spaces
    // and the ends are trimmed; a blank text, or the list name itself, leaves none (empty),
    // since the list name is what a picture without one shows.
    static QString typed(const QString &text, const QString &listName);

private:
    int m_index;
    QString m_before;
    QString m_after;
};
