// SPDX-License-Identifier: MIT
#include "compose/screencolour.h"

#include "imaging/colourtransform.h"

imaging::Bitmap screenCopyOf(const imaging::Bitmap &picture, const imaging::ColourProfile &profile)
{
    if (picture.isNull() || profile.isEmpty())
        return {};
    const auto transform =
        imaging::ColourTransform::toSrgb(profile, imaging::decodedLayout(profile));
    if (!transform || transform->isIdentity())
        return {};
    imaging::Bitmap copy = picture;
    // A sheet of many megapixels: on every core, the viewer waits for it.
    imaging::convertToSrgb(copy, profile, 0);
    return copy;
}
