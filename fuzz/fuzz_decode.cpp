// SPDX-License-Identifier: MIT
// libFuzzer entry point; FUZZ_FORMAT picks the decoder the bytes are offered to.
#include <cstddef>
#include <cstdint>

#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr auto format = imaging::Format::FUZZ_FORMAT;
    // 2^22 pixels keep every allocation far below libFuzzer's 2 GiB memory limit.
    imaging::DecodeOptions options;
    options.maxPixels = std::uint64_t(1) << 22;
    // Half the runs also read the colour profile and resolution and convert through the
    // profile, so lcms2 sees the embedded profiles.
    imaging::PictureInfo info;
    try {
        (void)imaging::readInfoMemory(data, size, format, (size & 1) ? &info : nullptr);
    } catch (const imaging::Error &) {
    }
    if (size & 1)
        options.info = &info;
    try {
        imaging::Bitmap bitmap = imaging::decodeMemory(data, size, format, options);
        if (options.info && std::uint64_t(bitmap.width()) * std::uint64_t(bitmap.height()) <= 65536)
            imaging::convertToSrgb(bitmap, info.profile);
        // Some small results also go through the writers that keep a transparent colour;
        // the quantiser's 2^18-cell histogram would slow every run down.
        if (std::uint64_t(bitmap.width()) * std::uint64_t(bitmap.height()) <= 4096 &&
            (data[size - 1] & 7) == 0) {
            const auto gif = imaging::encodeGif(bitmap);
            (void)imaging::decodeMemory(gif.data(), gif.size(), imaging::Format::Gif);
            (void)imaging::encodePng(bitmap, 1);
            const auto webp = imaging::encodeWebp(bitmap, {50, (data[0] & 1) != 0, true});
            (void)imaging::decodeMemory(webp.data(), webp.size(), imaging::Format::Webp);
        }
    } catch (const imaging::Error &) {
    }
    return 0;
}
