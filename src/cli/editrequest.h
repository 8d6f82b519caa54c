// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QString>

#include "imaging/bitmap.h"
#include "imaging/pictureedits.h"

// One input's --flip, --rotate and --crop. They apply in the order the desktop's edits do,
// whatever the order given: the flips, then the turn, then the crop, whose rectangle is in
// the coordinates of the flipped and turned picture.
struct EditRequest
{
    bool flipLeftRight = false;
    bool flipTopBottom = false;
    int quarterTurns = 0; // clockwise, 0 to 3
    std::optional<imaging::Rect> crop;
    QString cropOption;  // "--crop 3:0,0,200,100" as given, for messages
    QString firstOption; // the first of its options as given, for messages

    bool isEmpty() const { return !flipLeftRight && !flipTopBottom && quarterTurns == 0 && !crop; }
    friend bool operator==(const EditRequest &, const EditRequest &) = default;
};

// The edits for a picture of the given size, or nothing when the crop does not lie wholly
// inside the flipped and turned picture.
std::optional<imaging::PictureEdits> editsFor(const EditRequest &request,
                                              imaging::PictureSize source);
