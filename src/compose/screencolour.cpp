// SPDX-License-Identifier: MIT
#include "compose/screencolour.h"

#include "imaging/colourtransform.h"

imaging::Bitmap screenCopyOf(const imaging::Bitmap &picture, const imaging::ColourProfile &profile)
{
    if (picture.isNull() || !imaging::conversionToSrgb(profile))
        return {};
    imaging::Bitmap copy = picture;
    // A sheet of many megapixels: on every core, the viewer waits for it.
    imaging::convertToSrgb(copy, profile, 0);
    return copy;
}
