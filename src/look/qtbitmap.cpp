// SPDX-License-Identifier: MIT
#include "look/qtbitmap.h"

#include <cstring>

#include "imaging/alpharules.h"
#include "imaging/errors.h"

QImage wrapBitmap(const imaging::Bitmap &bitmap)
{
    if (bitmap.isNull())
        return {};
    // The pixel rows are not copied. bytesPerLine passes the bitmap's row stride, so rows with
    // padding are read correctly.
    return QImage(reinterpret_cast<const uchar *>(bitmap.bits()), bitmap.width(), bitmap.height(),
                  static_cast<qsizetype>(bitmap.bytesPerLine()), QImage::Format_RGB32);
}

imaging::Bitmap bitmapFromImage(const QImage &image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        throw imaging::DecodeError("the picture has no pixels (width or height is 0)");
    // The product is formed in 64 bits so that large dimensions cannot overflow int before they
    // are checked against the limit.
    const std::uint64_t pixels = std::uint64_t(image.width()) * std::uint64_t(image.height());
    if (pixels > imaging::kMaxPixels)
        throw imaging::DecodeError("the picture is too large (" + std::to_string(image.width()) +
                                   " x " + std::to_string(image.height()) + " pixels)");
    const bool alpha = image.hasAlphaChannel();
    const QImage words =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null result from convertToFormat is treated as running out of memory for 4 bytes per
    // pixel.
    if (words.isNull())
        throw imaging::AllocationError(pixels * 4);
    imaging::Bitmap bitmap = imaging::Bitmap::uninitialised(words.width(), words.height());
    // The copy goes row by row because the QImage stride and the bitmap stride may differ; only
    // width x 4 bytes of each row are copied.
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(bitmap.row(y), words.constScanLine(y), std::size_t(words.width()) * 4);
    if (alpha)
        imaging::applyAlphaRules(bitmap);
    return bitmap;
}
