// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "imaging/bitmap.h"

// A QImage over the bitmap's pixels, without copying: valid while the bitmap lives and is
// not changed. Both use 0xAARRGGBB words with opaque alpha.
QImage wrapBitmap(const imaging::Bitmap &bitmap);

// The picture of a QImage in any format, under the decoders' alpha rules (partial alpha on
// white, one fully transparent colour as the transparent colour; imaging::applyAlphaRules).
// Throws imaging::DecodeError for an image without pixels or above the picture size limit,
// imaging::AllocationError when memory runs out.
imaging::Bitmap bitmapFromImage(const QImage &image);
