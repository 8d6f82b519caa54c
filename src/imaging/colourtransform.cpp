// SPDX-License-Identifier: MIT
#include "imaging/colourtransform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <lcms2.h>

#include "imaging/colour_p.h"

namespace imaging {

namespace {

// Numbers each transform made, so that no two are ever taken for one another.
std::atomic<std::uint64_t> transformSerials{0};

// lcms2 reports through one process-wide handler; the text goes to the thread that asked.
thread_local std::string lcmsMessage;

extern "C" void lcmsError(cmsContext, cmsUInt32Number, const char *text)
{
    if (lcmsMessage.empty() && text)
        lcmsMessage = text;
}

void installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { cmsSetLogErrorHandler(lcmsError); });
}

struct ProfileCloser
{
    void operator()(void *p) const { cmsCloseProfile(p); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

// Relative colorimetric with black-point compensation; no one-pixel cache, which lcms2 keeps
// in the transform and so would be shared by every thread using it.
constexpr cmsUInt32Number kTransformFlags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;

// A grey sample in the blue byte, the other three bytes skipped.
constexpr cmsUInt32Number kGreyInBgra =
    COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3);

cmsUInt32Number inputFormat(SampleLayout layout)
{
    switch (layout) {
    case SampleLayout::Rgb:
        return TYPE_BGRA_8;
    case SampleLayout::Grey:
        return kGreyInBgra;
    case SampleLayout::Cmyk:
        return TYPE_CMYK_8;
    case SampleLayout::InvertedCmyk:
        return TYPE_CMYK_8_REV;
    }
    return TYPE_BGRA_8;
}

cmsColorSpaceSignature spaceOf(SampleLayout layout)
{
    switch (layout) {
    case SampleLayout::Grey:
        return cmsSigGrayData;
    case SampleLayout::Cmyk:
    case SampleLayout::InvertedCmyk:
        return cmsSigCmykData;
    case SampleLayout::Rgb:
        break;
    }
    return cmsSigRgbData;
}

const char *spaceName(cmsColorSpaceSignature space)
{
    switch (space) {
    case cmsSigRgbData:
        return "RGB";
    case cmsSigGrayData:
        return "grey";
    case cmsSigCmykData:
        return "CMYK";
    default:
        return "another colour space";
    }
}

bool identityOf(const ColourTransform &t, SampleLayout layout)
{
    std::vector<Pixel> before;
    if (layout == SampleLayout::Grey) {
        for (std::uint32_t v = 0; v < 256; ++v)
            before.push_back(rgb(v, v, v));
    } else if (layout == SampleLayout::Rgb) {
        constexpr std::uint32_t levels[] = {0, 16, 48, 96, 128, 160, 208, 240, 255};
        for (const auto r : levels)
            for (const auto g : levels)
                for (const auto b : levels)
                    before.push_back(rgb(r, g, b));
    } else {
        return false;
    }
    std::vector<Pixel> after = before;
    t.convert(after.data(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = int((before[i] >> shift) & 0xFF);
            const int b = int((after[i] >> shift) & 0xFF);
            if (std::abs(a - b) > 1)
                return false;
        }
    }
    return true;
}

struct CacheEntry
{
    ColourProfile profile;
    SampleLayout layout;
    std::shared_ptr<const ColourTransform> transform;
    std::string why;
};

// Pictures of one sheet usually share a few profiles; the oldest entry goes first.
constexpr std::size_t kCacheSize = 32;
std::mutex cacheMutex;
std::vector<CacheEntry> cache;

} // namespace

ColourProfile::ColourProfile(std::vector<std::uint8_t> bytes)
    : m_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{
}

std::span<const std::uint8_t> ColourProfile::bytes() const
{
    if (!m_bytes)
        return {};
    return {m_bytes->data(), m_bytes->size()};
}

bool operator==(const ColourProfile &a, const ColourProfile &b)
{
    const auto x = a.bytes();
    const auto y = b.bytes();
    return x.size() == y.size() &&
           (x.data() == y.data() || std::equal(x.begin(), x.end(), y.begin()));
}

// An RGB profile made of curves and a matrix converts, in lcms2 as in the ICC's model, by
// taking each channel through its curve to linear light, mixing the three with a matrix (with
// black-point compensation an offset too), clipping and applying the sRGB curve. In linear
// light each output channel is then a sum of one term per input channel, so the whole
// transform fits in three 256-entry tables of lcms2's own linear results and one table of
// lcms2's sRGB curve that also clips: three additions and three look-ups a pixel, in integers,
// so every machine gives the same for the same tables. Over all 2^24 colours it differs from
// lcms2's 8-bit transform by at most one level (tst_colour).
struct ColourTransform::ChannelTables
{
    static constexpr int kFieldBits = 21; // one output channel in a term or a sum of three
    static constexpr std::int64_t kFieldLimit = std::int64_t(1) << kFieldBits;
    static constexpr std::int64_t kOne = 1 << 18;   // linear light 1.0
    static constexpr std::int64_t kTermBias = kOne; // terms may be as low as -1.0
    static constexpr int kIndexShift = 4;           // linear light in steps of 1/16384
    static constexpr std::size_t kIndexMask = (std::size_t(1) << (kFieldBits - kIndexShift)) - 1;
    using Encoding = std::array<std::uint8_t, kIndexMask + 1>;

    // By input channel (red, green, blue) and level: the linear red, green and blue it adds,
    // plus kTermBias, as fields from the top; the red table also holds black and rounding.
    std::array<std::array<std::uint64_t, 256>, 3> terms;
    // The sRGB level by a field's sum of three terms, shifted: linear light from -3 to 5.
    // The same for every profile, so made once.
    const Encoding *encode = nullptr;

    Pixel convert(Pixel p) const
    {
        const std::uint64_t sum =
            terms[0][(p >> 16) & 0xFF] + terms[1][(p >> 8) & 0xFF] + terms[2][p & 0xFF];
        const std::uint32_t r = (*encode)[sum >> (2 * kFieldBits + kIndexShift)];
        const std::uint32_t g = (*encode)[(sum >> (kFieldBits + kIndexShift)) & kIndexMask];
        const std::uint32_t b = (*encode)[(sum >> kIndexShift) & kIndexMask];
        return (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
};

ColourTransform::ColourTransform(void *transform, SampleLayout layout)
    : m_transform(transform), m_layout(layout), m_serial(++transformSerials)
{
}

ColourTransform::~ColourTransform()
{
    if (m_transform)
        cmsDeleteTransform(m_transform);
}

namespace {

// The colours a thread converted last, by transform: a photo repeats most of its colours
// within a few rows, and a looked-up colour costs a fraction of lcms2's transform. Each entry
// holds exactly what lcms2 gave for that colour, so the result is the same either way.
struct ConvertedColours
{
    static constexpr int kBits = 15;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // no 0xRRGGBB colour is this
    static constexpr std::size_t kBlock = 4096;          // pixels looked up before converting

    std::uint64_t transform = 0;     // the serial number of the transform the entries are for
    std::vector<std::uint32_t> from; // 0xRRGGBB, or kEmpty
    std::vector<std::uint32_t> to;   // 0xRRGGBB
    std::vector<std::uint32_t> missed;
    std::vector<std::uint32_t> missedColour;
    std::vector<std::uint32_t> missedAt;

    void keepFor(std::uint64_t serial)
    {
        if (transform == serial && !from.empty())
            return;
        transform = serial;
        from.assign(std::size_t(1) << kBits, kEmpty);
        to.assign(std::size_t(1) << kBits, 0);
    }
    static std::size_t slot(std::uint32_t colour) { return (colour * 0x9E3779B1u) >> (32 - kBits); }
};

thread_local ConvertedColours convertedColours;

} // namespace

void ColourTransform::convert(Pixel *pixels, std::size_t count) const
{
    if (!m_tables) {
        convertWithLcms(pixels, count);
        return;
    }
    // Two pixels a round, so that the look-ups of one overlap those of the other: this loop
    // is all the cost (about 10 % faster than one at a time).
    const ChannelTables &tables = *m_tables;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const Pixel a = tables.convert(pixels[i]);
        const Pixel b = tables.convert(pixels[i + 1]);
        pixels[i] = a;
        pixels[i + 1] = b;
    }
    if (i < count)
        pixels[i] = tables.convert(pixels[i]);
}

void ColourTransform::convertWithLcms(Pixel *pixels, std::size_t count) const
{
    if (m_layout == SampleLayout::Rgb) {
        ConvertedColours &kept = convertedColours;
        kept.keepFor(m_serial);
        for (std::size_t first = 0; first < count; first += ConvertedColours::kBlock) {
            const std::size_t end = std::min(count, first + ConvertedColours::kBlock);
            kept.missed.clear();
            kept.missedAt.clear();
            for (std::size_t i = first; i < end; ++i) {
                const std::uint32_t colour = pixels[i] & 0xFFFFFFu;
                const std::size_t at = ConvertedColours::slot(colour);
                if (kept.from[at] == colour) {
                    pixels[i] = (pixels[i] & 0xFF000000u) | kept.to[at];
                } else {
                    kept.missed.push_back(pixels[i]);
                    kept.missedAt.push_back(std::uint32_t(i - first));
                }
            }
            if (kept.missed.empty())
                continue;
            kept.missedColour = kept.missed;
            cmsDoTransform(m_transform, kept.missed.data(), kept.missed.data(),
                           cmsUInt32Number(kept.missed.size()));
            for (std::size_t k = 0; k < kept.missed.size(); ++k) {
                const std::uint32_t colour = kept.missedColour[k] & 0xFFFFFFu;
                const std::uint32_t converted = kept.missed[k] & 0xFFFFFFu;
                const std::size_t at = ConvertedColours::slot(colour);
                kept.from[at] = colour;
                kept.to[at] = converted;
                Pixel &p = pixels[first + kept.missedAt[k]];
                p = (p & 0xFF000000u) | converted;
            }
        }
        return;
    }
    // In place is allowed when both sides have the same bytes per pixel (4 here). lcms2
    // leaves the output's fourth byte alone, which for CMYK held the black.
    constexpr std::size_t kStep = std::size_t(1) << 30;
    for (std::size_t done = 0; done < count; done += kStep) {
        const auto n = cmsUInt32Number(std::min(kStep, count - done));
        cmsDoTransform(m_transform, pixels + done, pixels + done, n);
    }
    if (m_layout == SampleLayout::Cmyk || m_layout == SampleLayout::InvertedCmyk) {
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] |= 0xFF000000u;
    }
}

namespace {

using TransformHandle = std::unique_ptr<void, decltype(&cmsDeleteTransform)>;

// The profiles every transform is made towards, made once: sRGB, and linear-light sRGB
// (lcms2's own sRGB primaries and white with straight curves). Only used under cacheMutex.
cmsHPROFILE srgbProfile()
{
    static const ProfileHandle profile(cmsCreate_sRGBProfile());
    return profile.get();
}

cmsHPROFILE linearSrgbProfile()
{
    static const ProfileHandle profile = [] {
        const cmsCIExyY d65{0.3127, 0.3290, 1.0};
        const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
        cmsToneCurve *straight = cmsBuildGamma(nullptr, 1.0);
        if (!straight)
            return ProfileHandle(nullptr);
        cmsToneCurve *curves[3] = {straight, straight, straight};
        ProfileHandle made(cmsCreateRGBProfile(&d65, &primaries, curves));
        cmsFreeToneCurve(straight);
        return made;
    }();
    return profile.get();
}

// lcms2's sRGB curve as it reverses it for output, from linear light 0 to 1 in 1/16384 steps,
// clipped below and above; nullptr if lcms2 could not make it.
const ColourTransform::ChannelTables::Encoding *srgbEncoding()
{
    using Tables = ColourTransform::ChannelTables;
    static const std::unique_ptr<const Tables::Encoding> encoding =
        []() -> std::unique_ptr<const Tables::Encoding> {
        const cmsHPROFILE srgb = srgbProfile();
        const auto *curve =
            srgb ? static_cast<const cmsToneCurve *>(cmsReadTag(srgb, cmsSigRedTRCTag)) : nullptr;
        const std::unique_ptr<cmsToneCurve, decltype(&cmsFreeToneCurve)> encoder(
            curve ? cmsReverseToneCurve(curve) : nullptr, cmsFreeToneCurve);
        if (!encoder)
            return nullptr;
        constexpr std::size_t kSteps = Tables::kOne >> Tables::kIndexShift;
        std::vector<std::uint8_t> encoded(kSteps + 1);
        for (std::size_t i = 0; i <= kSteps; ++i) {
            const auto level = cmsUInt16Number((i * 65535 + kSteps / 2) / kSteps);
            encoded[i] =
                std::uint8_t((cmsEvalToneCurve16(encoder.get(), level) * 255u + 32767u) / 65535u);
        }
        auto table = std::make_unique<Tables::Encoding>();
        constexpr auto kZero = std::int64_t(3 * Tables::kTermBias) >> Tables::kIndexShift;
        for (std::size_t i = 0; i < table->size(); ++i) {
            const auto step =
                std::clamp(std::int64_t(i) - kZero, std::int64_t(0), std::int64_t(kSteps));
            (*table)[i] = encoded[std::size_t(step)];
        }
        return table;
    }();
    return encoding.get();
}

// The tables for an RGB matrix/curve profile, or nullptr when it is not one. lcms2 gives the
// linear light of each level alone on its channel; that the light of any colour is the sum of
// its channels' is checked on a sample of mixed colours, so a profile lcms2 would take through
// anything else (a lookup table it prefers, say) is refused.
std::unique_ptr<ColourTransform::ChannelTables> makeChannelTables(void *in, cmsUInt32Number flags)
{
    using Tables = ColourTransform::ChannelTables;
    if (!cmsIsMatrixShaper(in) || cmsIsCLUT(in, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT))
        return nullptr;
    const cmsHPROFILE linear = linearSrgbProfile();
    const Tables::Encoding *encoding = srgbEncoding();
    if (!linear || !encoding)
        return nullptr;
    const TransformHandle toLinear(cmsCreateTransform(in, TYPE_RGB_FLT, linear, TYPE_RGB_FLT,
                                                      INTENT_RELATIVE_COLORIMETRIC, flags),
                                   cmsDeleteTransform);
    if (!toLinear)
        return nullptr;

    // Linear light of each level alone on its channel, of black, and of the mixed colours.
    constexpr float kMixed[] = {1, 5, 40, 128, 200, 255};
    constexpr std::size_t kMixedCount = std::size(kMixed) * std::size(kMixed) * std::size(kMixed);
    std::vector<float> levels(3 * (3 * 256 + 1 + kMixedCount), 0.0f);
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v)
            levels[std::size_t(3 * (256 * k + v) + k)] = float(v) / 255.0f;
    float *mixed = &levels[3 * (3 * 256 + 1)];
    for (const float r : kMixed)
        for (const float g : kMixed)
            for (const float b : kMixed) {
                *mixed++ = r / 255.0f;
                *mixed++ = g / 255.0f;
                *mixed++ = b / 255.0f;
            }
    cmsDoTransform(toLinear.get(), levels.data(), levels.data(),
                   cmsUInt32Number(levels.size() / 3));
    const float *black = &levels[3 * 3 * 256];
    auto tables = std::make_unique<Tables>();
    tables->encode = encoding;
    std::array<std::int64_t, 3> highest{};
    for (int k = 0; k < 3; ++k) {
        std::array<std::int64_t, 3> high{};
        for (int v = 0; v < 256; ++v) {
            std::uint64_t packed = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const double light = levels[std::size_t(3 * (256 * k + v)) + c];
                if (!std::isfinite(light) || std::abs(light) > 8.0)
                    return nullptr;
                std::int64_t term =
                    std::llround((light - black[c]) * Tables::kOne) + Tables::kTermBias;
                if (k == 0)
                    term += std::llround(double(black[c]) * Tables::kOne) +
                            (1 << (Tables::kIndexShift - 1));
                if (term < 0 || term >= Tables::kFieldLimit)
                    return nullptr;
                high[c] = std::max(high[c], term);
                packed |= std::uint64_t(term) << ((2 - c) * Tables::kFieldBits);
            }
            tables->terms[std::size_t(k)][std::size_t(v)] = packed;
        }
        for (std::size_t c = 0; c < 3; ++c)
            highest[c] += high[c];
    }
    // Sums of three must stay within a field, or they would carry into the next.
    for (std::size_t c = 0; c < 3; ++c) {
        if (highest[c] >= Tables::kFieldLimit)
            return nullptr;
    }

    // Within a quarter of a table step of what lcms2 gives for the colour as a whole.
    constexpr double kTolerance = 0.25 / double(Tables::kOne >> Tables::kIndexShift);
    mixed = &levels[3 * (3 * 256 + 1)];
    for (const float r : kMixed)
        for (const float g : kMixed)
            for (const float b : kMixed) {
                const float *channel[] = {&levels[std::size_t(3 * (256 * 0 + int(r)))],
                                          &levels[std::size_t(3 * (256 * 1 + int(g)))],
                                          &levels[std::size_t(3 * (256 * 2 + int(b)))]};
                for (std::size_t c = 0; c < 3; ++c) {
                    const double sum = double(channel[0][c]) + channel[1][c] + channel[2][c] -
                                       2.0 * double(black[c]);
                    if (!(std::abs(sum - double(mixed[c])) <= kTolerance))
                        return nullptr;
                }
                mixed += 3;
            }
    return tables;
}

} // namespace

std::shared_ptr<const ColourTransform>
ColourTransform::toSrgb(const ColourProfile &profile, SampleLayout layout, std::string *why)
{
    // Held while making one too: decode threads that meet the same new profile at once
    // wait for it rather than each making it again (a few milliseconds of lcms2 each).
    std::lock_guard lock(cacheMutex);
    for (const auto &entry : cache) {
        if (entry.layout == layout && entry.profile == profile) {
            if (why)
                *why = entry.why;
            return entry.transform;
        }
    }
    installErrorHandler();
    lcmsMessage.clear();
    CacheEntry entry{profile, layout, nullptr, {}};
    const auto bytes = profile.bytes();
    ProfileHandle in(bytes.empty()
                         ? nullptr
                         : cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
    if (!in) {
        entry.why = lcmsMessage.empty() ? "it is not an ICC profile" : lcmsMessage;
    } else if (cmsGetColorSpace(in.get()) != spaceOf(layout)) {
        entry.why = std::string("it describes ") + spaceName(cmsGetColorSpace(in.get())) +
                    " samples, the picture has " + spaceName(spaceOf(layout)) + " ones";
    } else if (const auto kind = cmsGetDeviceClass(in.get()); kind == cmsSigLinkClass ||
                                                              kind == cmsSigAbstractClass ||
                                                              kind == cmsSigNamedColorClass) {
        entry.why = "it is a device link, abstract or named-colour profile";
    } else if (auto tables = layout == SampleLayout::Rgb
                                 ? makeChannelTables(in.get(), kTransformFlags)
                                 : nullptr) {
        // lcms2's own 8-bit transform is not needed: making it costs milliseconds.
        auto made = std::shared_ptr<ColourTransform>(new ColourTransform(nullptr, layout));
        made->m_tables = std::move(tables);
        made->m_identity = identityOf(*made, layout);
        entry.transform = std::move(made);
    } else {
        const cmsHPROFILE out = srgbProfile();
        void *transform = out ? cmsCreateTransform(in.get(), inputFormat(layout), out, TYPE_BGRA_8,
                                                   INTENT_RELATIVE_COLORIMETRIC, kTransformFlags)
                              : nullptr;
        if (!transform) {
            entry.why = lcmsMessage.empty() ? "lcms2 cannot convert from it" : lcmsMessage;
        } else {
            auto made = std::shared_ptr<ColourTransform>(new ColourTransform(transform, layout));
            made->m_identity = identityOf(*made, layout);
            entry.transform = std::move(made);
        }
    }
    if (why)
        *why = entry.why;
    if (cache.size() >= kCacheSize)
        cache.erase(cache.begin());
    cache.push_back(entry);
    return entry.transform;
}

SampleLayout decodedLayout(const ColourProfile &profile)
{
    const auto bytes = profile.bytes();
    if (bytes.size() >= 20 && std::memcmp(bytes.data() + 16, "GRAY", 4) == 0)
        return SampleLayout::Grey;
    return SampleLayout::Rgb;
}

bool isSrgb(const ColourProfile &profile)
{
    if (profile.isEmpty())
        return true;
    const auto transform = ColourTransform::toSrgb(profile, SampleLayout::Rgb);
    return transform && transform->isIdentity();
}

void convertToSrgb(Bitmap &bitmap, const ColourProfile &profile, int threads)
{
    if (profile.isEmpty() || bitmap.isNull())
        return;
    const auto transform = ColourTransform::toSrgb(profile, decodedLayout(profile));
    if (!transform || transform->isIdentity())
        return;
    const auto key = bitmap.transparentColour();
    const auto convertRows = [&bitmap, &transform, key](std::int32_t from, std::int32_t to) {
        std::vector<Pixel> keep;
        for (std::int32_t y = from; y < to; ++y) {
            Pixel *row = bitmap.row(y);
            if (!key) {
                transform->convert(row, std::size_t(bitmap.width()));
                continue;
            }
            const Pixel k = *key | 0xFF000000u;
            keep.assign(row, row + bitmap.width());
            transform->convert(row, std::size_t(bitmap.width()));
            for (std::int32_t x = 0; x < bitmap.width(); ++x) {
                if ((keep[std::size_t(x)] | 0xFF000000u) == k)
                    row[x] = keep[std::size_t(x)];
                else if (row[x] == k)
                    row[x] ^= 1u;
            }
        }
    };
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, bitmap.height());
    // Rows are converted one by one, so the bands give the same pixels on any number of threads.
    std::vector<std::thread> helpers;
    const auto bandStart = [&bitmap, threads](int band) {
        return std::int32_t(std::int64_t(bitmap.height()) * band / threads);
    };
    int band = 1;
    try {
        for (; band < threads; ++band)
            helpers.emplace_back(convertRows, bandStart(band), bandStart(band + 1));
    } catch (const std::system_error &) {
        // No more threads: the bands left are converted here.
    }
    convertRows(0, bandStart(1));
    for (; band < threads; ++band)
        convertRows(bandStart(band), bandStart(band + 1));
    for (std::thread &helper : helpers)
        helper.join();
}

namespace detail {

bool acceptProfile(std::vector<std::uint8_t> bytes, SampleLayout layout, PictureInfo &info)
{
    ColourProfile profile(std::move(bytes));
    std::string why;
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
    const ProfileHandle owner(handle);
    cmsUInt32Number size = 0;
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
    if (!(c.whiteY > 0))
        return {};
    return build(white, grey ? nullptr : &primaries, curve);
}

void setResolution(PictureInfo &info, double horizontal, double vertical, double unitsPerInch,
                   const char *source)
{
    const double x = horizontal * unitsPerInch;
    const double y = vertical * unitsPerInch;
    constexpr double kMostDpi = 1e6;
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
    return transform && !transform->isIdentity() ? info.profile : ColourProfile();
}

std::uint32_t pixelsPerMetre(double dotsPerInch)
{
    return std::uint32_t(std::clamp(std::lround(dotsPerInch / 0.0254), 1L, long(INT32_MAX)));
}

} // namespace detail

} // namespace imaging
