// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

// What the screen shows of a picture in a colour profile: the screen is taken to be sRGB, so
// a picture (or a sheet that kept its pictures' common profile) in any other profile is shown
// converted by imaging::convertToSrgb, the conversion the saves use, while the picture itself
// keeps its pixels and profile for saving and copying. A null bitmap when the picture is sRGB
// already (or its profile unusable): show the picture itself. Throws on lack of memory.
imaging::Bitmap screenCopyOf(const imaging::Bitmap &picture, const imaging::ColourProfile &profile);
