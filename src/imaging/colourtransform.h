// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

namespace imaging {

// How a decoder leaves samples in a bitmap's pixel words before they are converted.
enum class SampleLayout
{
    Rgb,         // ordinary 0xAARRGGBB words
    Grey,        // a grey picture: red, green and blue hold the same level
    Cmyk,        // bytes C, M, Y, K in memory order, 0 = no ink
    InvertedCmyk // the same as Adobe writes it, 255 = no ink
};

// Converts pixels from an embedded profile to sRGB with lcms2: relative colorimetric with
// black-point compensation, as jpgicc and tificc -t 1 -b do. RGB matrix/curve profiles go
// through tables of lcms2's results, within one level of its 8-bit transform. One transform
// may be used by any number of threads at once; transforms are kept per profile, so asking
// again is cheap.
class ColourTransform
{
public:
    // nullptr when the profile cannot describe such samples (damaged, another colour space,
    // a device link); *why then says so in English.
    static std::shared_ptr<const ColourTransform>
    toSrgb(const ColourProfile &profile, SampleLayout layout, std::string *why = nullptr);

    ~ColourTransform();
    ColourTransform(const ColourTransform &) = delete;
    ColourTransform &operator=(const ColourTransform &) = delete;

    // In place; the result is opaque 0xFFRRGGBB words.
    void convert(Pixel *pixels, std::size_t count) const;
    // in converted into out (count pixels each, apart): pixels of the transparent colour key
    // keep their value, and a converted pixel that would land on it is moved off by one level
    // of blue, so the key still marks exactly the transparent pixels.
    void convert(const Pixel *in, Pixel *out, std::size_t count, std::optional<Pixel> key) const;

    // True when the transform changes no colour by more than one level: the profile is sRGB
    // stated in another way (a vendor's sRGB, an sRGB chunk, the nclx code points of sRGB).
    bool isIdentity() const { return m_identity; }

    // True when pixels go through tables of lcms2's results rather than lcms2 itself (see
    // ChannelTables); such results are within one level of lcms2's own.
    bool usesTables() const { return m_tables != nullptr; }

    struct ChannelTables;

private:
    ColourTransform(void *transform, SampleLayout layout);
    void convertWithLcms(Pixel *pixels, std::size_t count) const;

    void *m_transform;                             // cmsHTRANSFORM, owned; none with tables
    std::unique_ptr<const ChannelTables> m_tables; // for RGB matrix/curve profiles, or none
    SampleLayout m_layout;
    std::uint64_t m_serial; // tells a thread's remembered colours which transform they are for
    bool m_identity = false;
};

// True for an empty profile and for any RGB profile whose conversion to sRGB is an identity.
bool isSrgb(const ColourProfile &profile);

// The layout a decoded bitmap with this profile has: Grey for a grey profile, Rgb otherwise.
SampleLayout decodedLayout(const ColourProfile &profile);

// The transform a decoded picture with this profile needs to become sRGB; nullptr when it
// needs none (no profile, sRGB stated another way, or a profile that cannot be used).
std::shared_ptr<const ColourTransform> conversionToSrgb(const ColourProfile &profile);

// Converts a decoded bitmap from its profile (as PictureInfo gives it) to sRGB, in place, on
// the calling thread and threads - 1 more (0: one per core); nothing happens for an sRGB or
// unusable profile. The transparent colour keeps its pixels; a converted pixel that would
// land on it is moved off by one level of blue.
void convertToSrgb(Bitmap &bitmap, const ColourProfile &profile, int threads = 1);

} // namespace imaging
