// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

#include "compose/mergelayout.h"
#include "compose/picturesource.h"
#include "imaging/pictureinfo.h"

// The picture's size as decoding will give it (orientation applied), from its headers alone;
// info, when not nullptr, receives its colour profile and resolution. Throws imaging::Error.
PictureSize readPictureSize(const QString &path, imaging::PictureInfo *info = nullptr);

// Opens a picture as the desktop program would decode it, with the same pixels. A JPEG that
// is baseline or progressive YCbCr or grey, upright, streams from the top, holding no file
// open between reads; anything else is decoded whole by the imaging library here. Throws
// imaging::Error or std::bad_alloc. With colourManaged a CMYK JPEG goes through its profile,
// as the desktop decodes it then; the band renderer converts other pictures' rows.
std::unique_ptr<PictureSource> openRowSource(const QString &path, bool colourManaged = false);
