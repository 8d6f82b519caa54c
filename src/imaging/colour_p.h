// SPDX-License-Identifier: MIT
#pragma once

// Internal to the imaging library: what the decoders share to fill PictureInfo.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/colourtransform.h"
#include "imaging/pictureinfo.h"

namespace imaging::detail {

// Keeps an embedded profile in info when it can describe samples of this layout; otherwise
// only a note saying why it was left out. Returns whether it was kept.
bool acceptProfile(std::vector<std::uint8_t> bytes, SampleLayout layout, PictureInfo &info);

// lcms2's sRGB, as RGB or as grey with the sRGB curve: for a PNG sRGB chunk.
ColourProfile builtSrgbProfile(bool grey);

// CIE xy chromaticities of the white point and the three primaries.
struct Chromaticities
{
    double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
};

// A transfer curve in the ICC parametric form Y = (a X + b)^g for X >= d, c X below:
// g, a, b, c, d. A pure power has a = 1 and b = c = d = 0.
struct TransferCurve
{
    double g = 1, a = 1, b = 0, c = 0, d = 0;
};

// A profile made from chromaticities and a curve (PNG gAMA with cHRM, HEIF nclx); grey
// pictures use only the white point. Empty when lcms2 refuses the values.
ColourProfile builtProfile(const Chromaticities &chromaticities, const TransferCurve &curve,
                           bool grey);

// Records a resolution given in dots per unit, where unitsPerInch is 1 for inches and 2.54
// for centimetres; an absurd value (not above 0 or over a million dpi) becomes a note.
void setResolution(PictureInfo &info, double horizontal, double vertical, double unitsPerInch,
                   const char *source);

// Resolution from the IFD0 of a TIFF structure, an EXIF APP1 payload or a bare one:
// XResolution, YResolution and ResolutionUnit (inches when absent). False when absent,
// damaged or without a unit.
bool exifResolution(const std::uint8_t *data, std::size_t size, PictureInfo &info);

// The profile a writer stores for info: its RGB profile unless that is plain sRGB or
// unusable; empty when nothing is to be written.
ColourProfile profileToWrite(const PictureInfo &info);

// Pixels per metre for a resolution in dots per inch, as PNG pHYs and BMP store it.
std::uint32_t pixelsPerMetre(double dotsPerInch);

} // namespace imaging::detail
