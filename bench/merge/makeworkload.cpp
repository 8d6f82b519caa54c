// SPDX-License-Identifier: MIT
// Writes the merge benchmark's pictures: the same bytes on every run (a fixed generator, no
// clock, no randomness from the system).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "imaging/bitmap.h"
#include "imaging/encode.h"

namespace {

struct Rng
{
    std::uint64_t s;
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 32);
    }
};

std::uint32_t clamp8(double v)
{
    return v < 0 ? 0u : v > 255 ? 255u : static_cast<std::uint32_t>(v);
}

// Soft gradients, a few large blobs and fine grain: compresses like a photograph (about 0.4
// bytes a pixel at quality 92) rather than like flat colour or white noise.
imaging::Bitmap photo(int w, int h, std::uint64_t seed)
{
    Rng rng{seed * 0x9E3779B97F4A7C15ull + 1};
    imaging::Bitmap b(w, h);
    double cx[6], cy[6], cr[6], cc[6][3];
    for (int i = 0; i < 6; ++i) {
        cx[i] = rng.next() % w;
        cy[i] = rng.next() % h;
        cr[i] = (w + h) / (4.0 + rng.next() % 6);
        for (auto &c : cc[i])
            c = rng.next() % 160 - 80.0;
    }
    const double fx = 2 * M_PI / w * (1 + rng.next() % 3);
    const double fy = 2 * M_PI / h * (1 + rng.next() % 3);
    for (int y = 0; y < h; ++y) {
        imaging::Pixel *row = b.row(y);
        for (int x = 0; x < w; ++x) {
            double r = 110 + 60 * std::sin(x * fx) * std::cos(y * fy);
            double g = 120 + 50 * std::cos(x * fx * 0.7 + y * fy * 0.3);
            double bl = 130 + 70 * std::sin(y * fy * 1.3);
            for (int i = 0; i < 6; ++i) {
                const double dx = x - cx[i], dy = y - cy[i];
                const double k = std::exp(-(dx * dx + dy * dy) / (cr[i] * cr[i]));
                r += cc[i][0] * k;
                g += cc[i][1] * k;
                bl += cc[i][2] * k;
            }
            const int grain = static_cast<int>(rng.next() % 25) - 12;
            row[x] = imaging::rgb(clamp8(r + grain), clamp8(g + grain), clamp8(bl + grain));
        }
    }
    return b;
}

// Few colours, so that GIF and palette-like PNG make sense; colour 0 is the transparent one.
imaging::Bitmap drawing(int w, int h, std::uint64_t seed, imaging::Pixel key)
{
    Rng rng{seed + 77};
    imaging::Bitmap b(w, h);
    imaging::Pixel palette[16];
    for (auto &p : palette)
        p = imaging::rgb(rng.next() % 256, rng.next() % 256, rng.next() % 256);
    palette[0] = key;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, palette[((x / 37) ^ (y / 23)) % 16]);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "photos");
    std::filesystem::create_directories(root / "small");
    std::filesystem::create_directories(root / "mixed");
    std::filesystem::create_directories(root / "tiles");

    // Eight photos of about 12 megapixels, 3000 to 5184 pixels a side, landscape and portrait.
    const int sizes[8][2] = {{4000, 3000}, {3000, 4000}, {4256, 2832}, {5184, 2250},
                             {3456, 3456}, {4032, 3024}, {3024, 4032}, {4608, 2592}};
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo%d.jpg", i + 1);
        imaging::writeJpeg(photo(sizes[i][0], sizes[i][1], i + 1), root / "photos" / name, 92);
    }
    for (int i = 0; i < 60; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "small%02d.jpg", i + 1);
        imaging::writeJpeg(photo(780 + (i * 7) % 41, 580 + (i * 11) % 41, 100 + i),
                           root / "small" / name, 92);
    }
    const imaging::Pixel key = imaging::rgb(0, 255, 0);
    imaging::writePng(photo(1600, 1200, 201), root / "mixed" / "1-photo.png", 6);
    auto keyed = drawing(1200, 900, 202, key);
    keyed.setTransparentColour(key);
    imaging::writePng(keyed, root / "mixed" / "2-trns.png", 6);
    auto gif = drawing(1000, 1000, 203, key);
    gif.setTransparentColour(key);
    imaging::writeGif(gif, root / "mixed" / "3-transparent.gif");
    imaging::writeBmp(photo(1400, 1050, 204), root / "mixed" / "4-photo.bmp");
    imaging::writeJpeg(photo(2000, 1500, 205), root / "mixed" / "5-photo.jpg", 92);
    // Forty different tiles of 1000 x 1000, from which the sheet benchmark links hundreds.
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "tile%02d.jpg", i + 1);
        imaging::writeJpeg(photo(1000, 1000, 300 + i), root / "tiles" / name, 90);
    }
    return 0;
}
