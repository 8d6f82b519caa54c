// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/bitmap.h"

namespace imaging {

// Brings a picture from elsewhere (the clipboard) under the decoders' rules, given its top
// byte as alpha: with partial alpha every pixel is blended onto white; with only fully
// transparent and opaque pixels the transparent ones take one colour that no opaque pixel
// has, which becomes the bitmap's transparent colour; an opaque picture stays as it is.
void applyAlphaRules(Bitmap &bitmap);

} // namespace imaging
