// SPDX-License-Identifier: MIT
// Command-line driver for bench/imaging.sh: each subcommand does one job end to end so that
// the script can time it beside djpeg, cjpeg and ImageMagick on the same files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <webp/encode.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/quantize.h"

using namespace imaging;

namespace {

// Deterministic photo-like picture: broad gradients, soft blobs, texture and sensor noise.
Bitmap makePhoto(int w, int h)
{
    // The picture depends only on w and h: one fixed-seed generator drives the blob placement and
    // the per-channel noise, and it is called in the same order on every run, so the same size
    // gives the same bytes.
    Bitmap b(w, h);
    std::uint32_t seed = 12345;
    // A 32-bit linear congruential step that wraps modulo 2^32. Its low bits repeat with short
    // periods, so it returns only the top 24 bits.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    struct Blob
    {
        double x, y, r, cr, cg, cb;
    };
    std::vector<Blob> blobs;
    // Each blob takes six draws: centre x and y within the picture, a radius of 200 to 1099
    // pixels, and red, green and blue offsets of -80 to 79.
    for (int i = 0; i < 24; ++i) {
        blobs.push_back({double(next() % unsigned(w)), double(next() % unsigned(h)),
                         200.0 + next() % 900, double(next() % 160) - 80, double(next() % 160) - 80,
                         double(next() % 160) - 80});
    }
    // Each channel is built from a smooth base, plus the blobs, plus a fixed texture and ±4 of
    // noise, then clamped to 0..255.
    for (int y = 0; y < h; ++y) {
        Pixel *row = b.row(y);
        for (int x = 0; x < w; ++x) {
            double r = 90 + 80 * double(y) / h + 30 * std::sin(x * 0.004);
            double g = 110 + 60 * std::sin((x + y) * 0.0021) + 20 * std::cos(y * 0.013);
            double bl = 140 - 90 * double(y) / h + 25 * std::sin(x * 0.017 + y * 0.003);
            for (const Blob &blob : blobs) {
                const double dx = x - blob.x, dy = y - blob.y;
                const double d2 = (dx * dx + dy * dy) / (blob.r * blob.r);
                // The cut-off at d2 < 4, or two radii from the centre, leaves out only tails of at
                // most 80·e⁻⁴, about 1.5 levels. It also saves an exp for most blob and pixel
                // pairs.
                if (d2 < 4) {
                    const double f = std::exp(-d2);
                    r += blob.cr * f;
                    g += blob.cg * f;
                    bl += blob.cb * f;
                }
            }
            const double texture = 12 * std::sin(x * 0.31) * std::sin(y * 0.27);
            // The lambda draws one noise value each time it is called. That makes three draws per
            // pixel, in red, green, blue order, and changing that order changes every later pixel.
            const auto clamp = [&](double v) {
                const int n = int(v + texture + double(next() % 9) - 4);
                return std::uint32_t(n < 0 ? 0 : n > 255 ? 255 : n);
            };
            row[x] = rgb(clamp(r), clamp(g), clamp(bl));
        }
    }
    return b;
}

void writePpm(const Bitmap &b, const char *path)
{
    // The whole file is built in memory and written with a single fwrite. A failed open, write or
    // close prints the error and ends the process with status 1.
    std::vector<std::uint8_t> out;
    const std::string header =
        "P6\n" + std::to_string(b.width()) + " " + std::to_string(b.height()) + "\n255\n";
    out.assign(header.begin(), header.end());
    out.reserve(out.size() + std::size_t(b.width()) * b.height() * 3);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            // Red is taken from bits 16 to 23, green from bits 8 to 15 and blue from bits 0 to 7.
            // They are written as R, G, B, which is the PPM sample order.
            const Pixel p = b.pixel(x, y);
            out.push_back(std::uint8_t(p >> 16));
            out.push_back(std::uint8_t(p >> 8));
            out.push_back(std::uint8_t(p));
        }
    std::FILE *f = std::fopen(path, "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(path);
        std::exit(1);
    }
}

// The PPM stands in for a picture the program already holds, so turning it into a bitmap should
// cost little beside the codec being timed: rows come in blocks and, where the processor has
// SSSE3, four pixels take one shuffle. Both loops read up to 4 bytes past the row's last
// pixel, so the caller pads its buffer.
void rgbToPixelsPlain(const std::uint8_t *p, Pixel *row, int w)
{
    // Each step reads four bytes, the pixel's R, G and B plus the first byte of the next pixel, as
    // one little-endian word. After the byte swap, R, G and B sit in the top three bytes. Shifting
    // right by 8 drops the extra byte and puts R in bits 16 to 23 and B in bits 0 to 7. The top
    // byte is then set to 0xFF.
    for (int x = 0; x < w; ++x, p += 3) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        row[x] = 0xFF000000u | (__builtin_bswap32(v) >> 8);
    }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("ssse3"))) void rgbToPixelsSsse3(const std::uint8_t *p, Pixel *row, int w)
{
    // For each output pixel the mask picks source bytes B, G and R into lanes 0 to 2 and zeroes
    // lane 3. This gives the same word as the plain loop. The alpha byte comes from the OR with
    // the next constant.
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    // Each 16-byte load uses only 12 bytes, which is four pixels. The remaining 4 bytes are why
    // the buffer needs padding.
    for (; x + 4 <= w; x += 4, p += 12) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x),
                         _mm_or_si128(_mm_shuffle_epi8(in, order), alpha));
    }
    // The 0 to 3 pixels left over go through the plain loop, starting at the next unconverted
    // byte.
    rgbToPixelsPlain(p, row + x, w - x);
}
#endif

void rgbToPixels(const std::uint8_t *p, Pixel *row, int w)
{
#if defined(__x86_64__) || defined(__i386__)
    // The CPU check runs once, on the first call, and is kept in the static for every later row.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return rgbToPixelsSsse3(p, row, w);
#endif
    rgbToPixelsPlain(p, row, w);
}

Bitmap readPpm(const char *path)
{
    std::FILE *f = std::fopen(path, "rb");
    int w = 0, h = 0, max = 0;
    // The spaces in the format match any run of whitespace, and only 8-bit files with a maximum
    // value of 255 are accepted.
    if (!f || std::fscanf(f, "P6 %d %d %d", &w, &h, &max) != 3 || max != 255) {
        std::fprintf(stderr, "%s: not a binary PPM\n", path);
        std::exit(1);
    }
    // This consumes the single whitespace byte that ends the header, so the next read starts at
    // the first sample.
    std::fgetc(f);
    // Every row is filled by rgbToPixels below, so the bitmap needs no clearing first.
    Bitmap b = Bitmap::uninitialised(w, h);
    const std::size_t lineBytes = std::size_t(w) * 3;
    // Rows are read about 256 KiB at a time, and always at least one row. For example, a width of
    // 4000 gives 12000 bytes a line, so 21 rows and 252000 bytes per read.
    const int block = std::max(1, int((std::size_t(1) << 18) / lineBytes));
    // The 16 spare bytes cover the up to 4 bytes that either conversion loop reads past the last
    // row of a block.
    std::vector<std::uint8_t> lines(lineBytes * std::size_t(block) + 16);
    for (int y0 = 0; y0 < h; y0 += block) {
        const int n = std::min(block, h - y0);
        if (std::fread(lines.data(), 1, lineBytes * std::size_t(n), f) !=
            lineBytes * std::size_t(n)) {
            std::fprintf(stderr, "%s: truncated\n", path);
            std::exit(1);
        }
        for (int i = 0; i < n; ++i)
            rgbToPixels(lines.data() + lineBytes * std::size_t(i), b.row(y0 + i), w);
    }
    std::fclose(f);
    return b;
}

// Process CPU time: the benchmark machine is shared, and its wall clock swings with the load.

double cpuNow()
{
    // std::clock counts CPU time used by the process, so time spent waiting for the CPU is not
    // counted.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double seconds(double since)
{
    // Returns the CPU seconds since a value taken earlier from cpuNow.
    return cpuNow() - since;
}

// giflib's deprecated median-cut quantiser, for comparison: mean error and time.
void giflibQuality(const Bitmap &b)
{
    // GifQuantizeBuffer takes separate red, green and blue planes, so the bitmap is split into
    // three arrays first. This split is done before the timer starts.
    const std::size_t n = std::size_t(b.width()) * b.height();
    std::vector<GifByteType> r(n), g(n), bl(n), out(n);
    for (int y = 0, i = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x, ++i) {
            const Pixel p = b.pixel(x, y);
            r[std::size_t(i)] = GifByteType(p >> 16);
            g[std::size_t(i)] = GifByteType(p >> 8);
            bl[std::size_t(i)] = GifByteType(p);
        }
    // The palette is value-initialised to black and asks for 256 colours.
    std::vector<GifColorType> map(256);
    int size = 256;
    const double start = cpuNow();
    if (GifQuantizeBuffer(unsigned(b.width()), unsigned(b.height()), &size, r.data(), g.data(),
                          bl.data(), out.data(), map.data()) == GIF_ERROR) {
        std::fprintf(stderr, "GifQuantizeBuffer failed\n");
        std::exit(1);
    }
    // Only the quantiser call is timed. Building the IndexedImage and measuring the error come
    // after.
    const double t = seconds(start);
    IndexedImage indexed;
    indexed.width = b.width();
    indexed.height = b.height();
    indexed.indices.assign(out.begin(), out.end());
    // All 256 palette entries are copied, whatever size the call left. Any entry it did not fill
    // stays black.
    for (int i = 0; i < 256; ++i)
        indexed.palette.push_back(
            rgb(map[std::size_t(i)].Red, map[std::size_t(i)].Green, map[std::size_t(i)].Blue));
    std::printf("giflib_quantize_seconds %.3f\ngiflib_mean_error %.2f\n", t,
                meanColourError(b, indexed));
}

double wallNow()
{
    // The steady clock never goes backwards, so differences between two calls are usable as wall
    // time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The WebP writer as it was before it chose its own speed: libwebp's defaults (method 4, one
// thread) at the given quality, the bitmap imported as BGRX, written to a file.
std::size_t writeWebpDefaults(const Bitmap &b, const char *path, int quality)
{
    WebPConfig config;
    WebPPicture picture;
    // Both init calls return false when the library's ABI version does not match the headers.
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        throw Error("libwebp does not match its headers");
    config.quality = float(quality);
    picture.width = b.width();
    picture.height = b.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // The bitmap's bytes are handed over as B, G, R, X, with its own line stride. This is the
    // memory order of a little-endian Pixel with red in bits 16 to 23.
    const bool ok =
        WebPPictureImportBGRX(&picture, reinterpret_cast<const std::uint8_t *>(b.bits()),
                              int(b.bytesPerLine())) &&
        WebPEncode(&config, &picture);
    // The encoded bytes are in the memory writer, not in the picture, so the picture can be freed
    // before writing. The file is opened only if the import and the encode both succeeded.
    WebPPictureFree(&picture);
    std::FILE *out = ok ? std::fopen(path, "wb") : nullptr;
    const bool written = out && std::fwrite(writer.mem, 1, writer.size, out) == writer.size;
    if (out)
        std::fclose(out);
    const std::size_t size = writer.size;
    // The writer's buffer is released on both the success path and the error path, before any
    // throw.
    WebPMemoryWriterClear(&writer);
    if (!written)
        throw Error("the default WebP encode failed");
    return size;
}

// Our WebP writer against libwebp's defaults on the same bitmap in one process: the best
// wall and CPU time of `runs` writes each, taken in turns, and the file sizes.
void webpSpeed(const Bitmap &b, int quality, const char *oldPath, const char *newPath, int runs)
{
    // Each minimum starts far above any real time, so the first run always replaces it. Running
    // the two writers in turns inside one loop exposes both to the same load changes.
    double oldWall = 1e9, oldCpu = 1e9, newWall = 1e9, newCpu = 1e9;
    std::size_t oldSize = 0;
    for (int i = 0; i < runs; ++i) {
        double wall = wallNow(), cpu = cpuNow();
        // Every run writes the same bitmap with the same settings, so the size kept from the last
        // run stands for them all.
        oldSize = writeWebpDefaults(b, oldPath, quality);
        oldWall = std::min(oldWall, wallNow() - wall);
        oldCpu = std::min(oldCpu, seconds(cpu));
        wall = wallNow();
        cpu = cpuNow();
        writeWebp(b, newPath, {quality, false, true});
        newWall = std::min(newWall, wallNow() - wall);
        newCpu = std::min(newCpu, seconds(cpu));
    }
    // Our writer's size is read back from the file's length after the loop. It stays 0 if the file
    // cannot be opened or the seek fails.
    std::FILE *f = std::fopen(newPath, "rb");
    long newSize = 0;
    if (f && std::fseek(f, 0, SEEK_END) == 0)
        newSize = std::ftell(f);
    if (f)
        std::fclose(f);
    std::printf("old_wall %.3f\nold_cpu %.3f\nnew_wall %.3f\nnew_cpu %.3f\nold_size %zu\n"
                "new_size %ld\n",
                oldWall, oldCpu, newWall, newCpu, oldSize, newSize);
}

int usage()
{
    std::fprintf(stderr, "usage: imaging_bench generate OUT.ppm [WIDTH HEIGHT]\n"
                         "       imaging_bench decode FILE\n"
                         "       imaging_bench jpeg IN.ppm QUALITY OUT.jpg\n"
                         "       imaging_bench png IN.ppm LEVEL OUT.png\n"
                         "       imaging_bench gif IN.ppm OUT.gif\n"
                         "       imaging_bench bmp IN.ppm OUT.bmp\n"
                         "       imaging_bench webp IN.ppm QUALITY LOSSLESS OUT.webp\n"
                         "       imaging_bench quality IN.ppm\n"
                         "       imaging_bench error IN.ppm FILE\n"
                         "       imaging_bench write-time jpeg|png|gif|bmp|webp IN.ppm PARAM OUT\n"
                         "       imaging_bench stretch-time IN.ppm\n"
                         "       imaging_bench decode-managed FILE\n"
                         "       imaging_bench jpeg-tagged IN.ppm QUALITY PROFILE.icc OUT\n"

                         "       imaging_bench webp-speed IN.ppm QUALITY RUNS OLD.webp NEW.webp\n");
    // Status 2 marks a usage error, which keeps it apart from the status 1 of a failed run.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Every subcommand needs at least one argument after its name.
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    try {
        if (command == "generate") {
            // Width and height are used only when both are given. With just one, it is ignored and
            // the picture is 4000 × 3000.
            const int w = argc > 4 ? std::atoi(argv[3]) : 4000;
            const int h = argc > 4 ? std::atoi(argv[4]) : 3000;
            writePpm(makePhoto(w, h), argv[2]);
        } else if (command == "decode") {
            const Bitmap b = decodeFile(argv[2]);
            std::printf("%d x %d\n", b.width(), b.height());
        } else if (command == "decode-managed") {
            // As a colour-managed loader does: profile read, then converted to sRGB.
            PictureInfo info;
            DecodeOptions options;
            options.info = &info;
            Bitmap b = decodeFile(argv[2], options);
            convertToSrgb(b, info.profile);
            std::printf("%d x %d\n", b.width(), b.height());
        } else if (command == "jpeg-tagged" && argc == 6) {
            std::FILE *f = std::fopen(argv[4], "rb");
            if (!f)
                throw Error("cannot open the profile");
            // At most 1 MiB of the profile is read, and the vector is cut down to the number of
            // bytes actually read.
            std::vector<std::uint8_t> bytes(1 << 20);
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
            PictureInfo info;
            info.profile = ColourProfile(std::move(bytes));
            writeJpeg(readPpm(argv[2]), argv[5], std::atoi(argv[3]), info);
        } else if (command == "jpeg" && argc == 5) {
            writeJpeg(readPpm(argv[2]), argv[4], std::atoi(argv[3]));
        } else if (command == "png" && argc == 5) {
            writePng(readPpm(argv[2]), argv[4], std::atoi(argv[3]));
        } else if (command == "gif" && argc == 4) {
            writeGif(readPpm(argv[2]), argv[3]);
        } else if (command == "bmp" && argc == 4) {
            writeBmp(readPpm(argv[2]), argv[3]);
        } else if (command == "webp" && argc == 6) {
            // Quality, then 1 for lossless: cwebp -q Q [-lossless].
            writeWebp(readPpm(argv[2]), argv[5],
                      {std::atoi(argv[3]), std::atoi(argv[4]) != 0, true});
        } else if (command == "quality") {
            const Bitmap b = readPpm(argv[2]);
            const double start = cpuNow();
            const IndexedImage indexed = toIndexed(b);
            const double t = seconds(start);
            std::printf("ours_quantize_seconds %.3f\nours_mean_error %.2f\n", t,
                        meanColourError(b, indexed));
            giflibQuality(b);
        } else if (command == "write-time" && argc == 6) {
            // Best of 3 in-process writes of a bitmap already in memory, as the program saves.
            const Bitmap b = readPpm(argv[3]);
            const std::string format = argv[2];
            const int param = std::atoi(argv[4]);
            double best = 1e9;
            // Only the write is timed, because the PPM is read once beforehand. Any format name
            // not listed falls through to BMP.
            for (int i = 0; i < 3; ++i) {
                const double start = cpuNow();
                if (format == "jpeg")
                    writeJpeg(b, argv[5], param);
                else if (format == "png")
                    writePng(b, argv[5], param);
                else if (format == "gif")
                    writeGif(b, argv[5]);
                else if (format == "webp")
                    writeWebp(b, argv[5], {param, false, true});
                else
                    writeBmp(b, argv[5]);
                best = std::min(best, seconds(start));
            }
            std::printf("%.3f\n", best);
        } else if (command == "webp-speed" && argc == 7) {
            webpSpeed(readPpm(argv[2]), std::atoi(argv[3]), argv[5], argv[6], std::atoi(argv[4]));
        } else if (command == "stretch-time") {
            // Nearest-pixel stretch of the 12 MP picture to a third of its height and to 1.5x.
            const Bitmap b = readPpm(argv[2]);
            // Integer division sets the target sizes. For example, 4000 × 3000 gives 1333 × 1000
            // down and 6000 × 4500 up.
            const struct
            {
                const char *name;
                int w, h;
            } targets[] = {{"stretch_down_seconds", b.width() / 3, b.height() / 3},
                           {"stretch_up_seconds", b.width() * 3 / 2, b.height() * 3 / 2}};
            for (const auto &t : targets) {
                // The destination is allocated once per target, outside the timed loop, so every
                // timed pass only draws.
                Bitmap dst(t.w, t.h);
                double best = 1e9;
                for (int i = 0; i < 3; ++i) {
                    const double start = cpuNow();
                    stretchDraw(b, dst, {0, 0, t.w, t.h});
                    best = std::min(best, seconds(start));
                }
                std::printf("%s %.3f\n", t.name, best);
            }
        } else if (command == "error" && argc == 4) {
            // Mean colour error of a decoded file against the original picture.
            const Bitmap a = readPpm(argv[2]);
            const Bitmap b = decodeFile(argv[3]);
            double total = 0;
            // The shifts 0, 8 and 16 take the blue, green and red channels. Alpha is left out.
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    for (int s = 0; s < 24; s += 8)
                        total += std::abs(int((a.pixel(x, y) >> s) & 0xFF) -
                                          int((b.pixel(x, y) >> s) & 0xFF));
            // The total is divided by three samples per pixel. For example, if one channel is off
            // by 6 in every pixel, the result is 2.00.
            std::printf("%.2f\n", total / (3.0 * a.width() * a.height()));
        } else {
            return usage();
        }
    } catch (const Error &e) {
        // Library errors end the run with status 1 after printing their message.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
