// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace imaging {

// The bytes of an ICC colour profile, shared between copies. Empty means none: the pixels are
// taken as sRGB, as everywhere without colour management.
class ColourProfile
{
public:
    ColourProfile() = default;
    explicit ColourProfile(std::vector<std::uint8_t> bytes);

    bool isEmpty() const { return !m_bytes || m_bytes->empty(); }
    std::span<const std::uint8_t> bytes() const;

    // Byte for byte; two empty profiles are equal.
    friend bool operator==(const ColourProfile &a, const ColourProfile &b);

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
};

// Dots per inch across and down.
struct Resolution
{
    double horizontal = 0;
    double vertical = 0;
};

// What a picture file says beside its pixels: the colour space the samples are in and the
// size on paper. Decoders fill it on request; writers store what they are given.
struct PictureInfo
{
    ColourProfile profile;
    std::optional<Resolution> resolution;
    // Why an embedded profile or resolution was left out (damaged, incomplete, not matching
    // the picture), in English, for a verbose listing. Never a failure.
    std::vector<std::string> notes;
};

} // namespace imaging
