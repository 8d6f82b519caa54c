// SPDX-License-Identifier: MIT
#include "imaging/colourtransform.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <lcms2.h>

#include "imaging/colour_p.h"
#include "imaging/colourtransform_p.h"

namespace imaging {

using detail::installErrorHandler;
using detail::ProfileHandle;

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

void detail::installErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { cmsSetLogErrorHandler(lcmsError); });
}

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
                                 ? detail::makeChannelTables(in.get(), kTransformFlags)
                                 : nullptr) {
        // lcms2's own 8-bit transform is not needed: making it costs milliseconds.
        auto made = std::shared_ptr<ColourTransform>(new ColourTransform(nullptr, layout));
        made->m_tables = std::move(tables);
        made->m_identity = identityOf(*made, layout);
        entry.transform = std::move(made);
    } else {
        const cmsHPROFILE out = detail::srgbProfile();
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

std::shared_ptr<const ColourTransform> conversionToSrgb(const ColourProfile &profile)
{
    if (profile.isEmpty())
        return nullptr;
    auto transform = ColourTransform::toSrgb(profile, decodedLayout(profile));
    if (!transform || transform->isIdentity())
        return nullptr;
    return transform;
}

void ColourTransform::convert(const Pixel *in, Pixel *out, std::size_t count,
                              std::optional<Pixel> key) const
{
    std::copy_n(in, count, out);
    convert(out, count);
    if (!key)
        return;
    const Pixel k = *key | 0xFF000000u;
    for (std::size_t x = 0; x < count; ++x) {
        if ((in[x] | 0xFF000000u) == k)
            out[x] = in[x];
        else if (out[x] == k)
            out[x] ^= 1u;
    }
}

void convertToSrgb(Bitmap &bitmap, const ColourProfile &profile, int threads)
{
    if (bitmap.isNull())
        return;
    const auto transform = conversionToSrgb(profile);
    if (!transform)
        return;
    const auto key = bitmap.transparentColour();
    const auto convertRows = [&bitmap, &transform, key](std::int32_t from, std::int32_t to) {
        const auto width = std::size_t(bitmap.width());
        std::vector<Pixel> kept;
        for (std::int32_t y = from; y < to; ++y) {
            Pixel *row = bitmap.row(y);
            if (!key) {
                transform->convert(row, width);
                continue;
            }
            kept.assign(row, row + width);
            transform->convert(kept.data(), row, width, key);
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

} // namespace imaging
