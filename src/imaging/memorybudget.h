// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/formats.h"

namespace imaging {

// What the system will still give this process, in bytes: the smaller of the room left under
// the address-space limit (RLIMIT_AS) and the kernel's estimate of memory available without
// swapping (MemAvailable). Nothing when neither is known. Asked anew at each call.
std::optional<std::uint64_t> availableMemory();

// What decoding a picture of this size takes at its peak: the bitmap plus the decoder's own
// working pictures (HEIF's YCbCr planes and RGB image, an orientation's upright copy).
std::uint64_t decodeMemoryNeed(Format format, std::int64_t width, std::int64_t height);

// The same for a caller that decodes with its own buffers (bytes per pixel at the peak).
std::uint64_t memoryNeed(std::int64_t width, std::int64_t height, std::uint32_t bytesPerPixel);

// Throws MemoryShortError when the need is above what availableMemory() reports; does nothing
// when the available memory is unknown.
void requireMemory(std::int64_t width, std::int64_t height, std::uint64_t need);

} // namespace imaging
