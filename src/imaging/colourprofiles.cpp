// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <lcms2.h>

#include "imaging/colour_p.h"
#include "imaging/colourtransform_p.h"

namespace imaging {

// Profiles share one immutable byte vector, so copying a ColourProfile, as the transform cache and
// PictureInfo do, copies only the pointer.
ColourProfile::ColourProfile(std::vector<std::uint8_t> bytes)
    : m_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{
}

std::span<const std::uint8_t> ColourProfile::bytes() const
{
    // Without a shared vector the profile gives an empty span, which later checks treat as no
    // profile.
    if (!m_bytes)
        return {};
    return {m_bytes->data(), m_bytes->size()};
}

bool operator==(const ColourProfile &a, const ColourProfile &b)
{
    const auto x = a.bytes();
    const auto y = b.bytes();
    // Copies of one profile match on the pointer and skip the byte comparison; two empty profiles
    // compare equal because both sizes are zero.
    return x.size() == y.size() &&
           (x.data() == y.data() || std::equal(x.begin(), x.end(), y.begin()));
}

namespace detail {

bool acceptProfile(std::vector<std::uint8_t> bytes, SampleLayout layout, PictureInfo &info)
{
    ColourProfile profile(std::move(bytes));
    std::string why;
    // The transform is made only to test the profile, and toSrgb caches it so a later conversion
    // reuses it; a CMYK profile on an RGB layout, for example, gives the note ending in describes
    // CMYK samples, the picture has RGB ones.
    if (!ColourTransform::toSrgb(profile, layout, &why)) {
        info.notes.push_back("the embedded colour profile is ignored: " + why);
        return false;
    }
    info.profile = std::move(profile);
    return true;
}

namespace {

ColourProfile saved(cmsHPROFILE handle)
{
    // owner closes the lcms2 profile on every return, so the handle passed in is always consumed.
    const ProfileHandle owner(handle);
    cmsUInt32Number size = 0;
    // The first call with no buffer only asks for the size; the second may report fewer bytes
    // written, hence the resize.
    if (!handle || !cmsSaveProfileToMem(handle, nullptr, &size) || size == 0)
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(handle, bytes.data(), &size))
        return {};
    bytes.resize(size);
    return ColourProfile(std::move(bytes));
}

struct CurveFreer
{
    void operator()(cmsToneCurve *c) const { cmsFreeToneCurve(c); }
};

ColourProfile build(const cmsCIExyY &white, const cmsCIExyYTRIPLE *primaries,
                    const TransferCurve &curve)
{
    installErrorHandler();
    const cmsFloat64Number params[5] = {curve.g, curve.a, curve.b, curve.c, curve.d};
    // Parametric type 4 takes the five values of TransferCurve in this order; the one curve serves
    // all three channels and is freed once the profile is serialised.
    const std::unique_ptr<cmsToneCurve, CurveFreer> tone(
        cmsBuildParametricToneCurve(nullptr, 4, params));
    if (!tone)
        return {};
    if (!primaries)
        return saved(cmsCreateGrayProfile(&white, tone.get()));
    cmsToneCurve *curves[3] = {tone.get(), tone.get(), tone.get()};
    return saved(cmsCreateRGBProfile(&white, primaries, curves));
}

} // namespace

ColourProfile builtSrgbProfile(bool grey)
{
    // The sRGB curve, and the D65 white and Rec. 709 primaries of IEC 61966-2-1.
    static const TransferCurve srgbCurve{2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    static const Chromaticities srgb{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
    // Local statics are built once with thread-safe initialisation, and every later call returns a
    // copy sharing the same bytes.
    static const ColourProfile rgbProfile = [] {
        installErrorHandler();
        return saved(cmsCreate_sRGBProfile());
    }();
    static const ColourProfile greyProfile = builtProfile(srgb, srgbCurve, true);
    return grey ? greyProfile : rgbProfile;
}

ColourProfile builtProfile(const Chromaticities &c, const TransferCurve &curve, bool grey)
{
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    // A white Y of zero or NaN leaves xyY undefined, so no profile is made.
    if (!(c.whiteY > 0))
        return {};
    return build(white, grey ? nullptr : &primaries, curve);
}

void setResolution(PictureInfo &info, double horizontal, double vertical, double unitsPerInch,
                   const char *source)
{
    // For example, 72 dots per centimetre with unitsPerInch 2.54 gives 182.88 dpi.
    const double x = horizontal * unitsPerInch;
    const double y = vertical * unitsPerInch;
    constexpr double kMostDpi = 1e6;
    // The test is negated so that NaN values also become a note.
    if (!(x > 0 && y > 0 && x <= kMostDpi && y <= kMostDpi)) {
        info.notes.push_back(std::string("the resolution in the ") + source + " is ignored: " +
                             std::to_string(x) + " x " + std::to_string(y) + " dpi");
        return;
    }
    info.resolution = Resolution{x, y};
}

ColourProfile profileToWrite(const PictureInfo &info)
{
    if (info.profile.isEmpty() || decodedLayout(info.profile) != SampleLayout::Rgb)
        return {};
    const auto transform = ColourTransform::toSrgb(info.profile, SampleLayout::Rgb);
    // A profile that converts to sRGB as an identity is left out, as is one that cannot be
    // converted.
    return transform && !transform->isIdentity() ? info.profile : ColourProfile();
}

std::uint32_t pixelsPerMetre(double dotsPerInch)
{
    // For example, 300 dpi / 0.0254 is about 11811.02, giving 11811; the clamp keeps zero or huge
    // values within 1..INT32_MAX.
    return std::uint32_t(std::clamp(std::lround(dotsPerInch / 0.0254), 1L, long(INT32_MAX)));
}

} // namespace detail

} // namespace imaging
