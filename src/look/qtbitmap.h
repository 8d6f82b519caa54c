// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "imaging/bitmap.h"

// A QImage over the bitmap's pixels, without copying: valid while the bitmap lives and is
// not changed. Both use 0xAARRGGBB words with opaque alpha.
QImage WrapBitmap(const imaging::Bitmap &bitmap);
