// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

#include "compose/mergelayout.h"
#include "compose/picturesource.h"

// The picture's size as decoding will give it (orientation applied), from its headers alone.
// Throws imaging::Error.
PictureSize readPictureSize(const QString &path);

// Opens a picture as the desktop program would decode it, with the same pixels. A JPEG that
// is baseline or progressive YCbCr or grey, upright, streams from the top, holding no file
// open between reads; anything else is decoded whole by the imaging library here. Throws
// imaging::Error or std::bad_alloc.
std::unique_ptr<PictureSource> openRowSource(const QString &path);
