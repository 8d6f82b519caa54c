// SPDX-License-Identifier: MIT
#include "look/qtbitmap.h"

QImage WrapBitmap(const imaging::Bitmap &bitmap)
{
    if (bitmap.isNull())
        return {};
    return QImage(reinterpret_cast<const uchar *>(bitmap.bits()), bitmap.width(), bitmap.height(),
                  static_cast<qsizetype>(bitmap.bytesPerLine()), QImage::Format_RGB32);
}
