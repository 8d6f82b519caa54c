// SPDX-License-Identifier: MIT
#include "cli/editrequest.h"

std::optional<imaging::PictureEdits> editsFor(const EditRequest &request,
                                              imaging::PictureSize source)
{
    imaging::PictureEdits edits;
    if (request.flipLeftRight)
        edits.mirrorLeftRight(source);
    if (request.flipTopBottom)
        edits.mirrorTopBottom(source);
    // Each quarter turn is given the original size, and the crop is checked only after all flips
    // and turns; setCrop failing yields nullopt.
    for (int i = 0; i < request.quarterTurns; ++i)
        edits.turnRight(source);
    if (request.crop && !edits.setCrop(*request.crop, source))
        return std::nullopt;
    return edits;
}
