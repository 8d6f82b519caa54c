// SPDX-License-Identifier: MIT
#include "imaging/alpharules.h"

#include "imaging/codecs_p.h"

namespace imaging {

void applyAlphaRules(Bitmap &bitmap)
{
    bool transparent = false;
    bool partial = false;
    for (std::int32_t y = 0; y < bitmap.height() && !partial; ++y) {
        const Pixel *row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t a = row[x] >> 24;
            transparent = transparent || a == 0;
            partial = partial || (a != 0 && a != 255);
        }
    }
    if (partial) {
        for (std::int32_t y = 0; y < bitmap.height(); ++y)
            detail::blendOntoWhite(bitmap.row(y), std::size_t(bitmap.width()));
    } else if (transparent) {
        // Magenta unless the picture uses it: the usual choice of a key colour.
        detail::keyTransparentPixels(bitmap, 0xFFFF00FFu);
    }
}

} // namespace imaging
