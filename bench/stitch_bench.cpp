// SPDX-License-Identifier: MIT
// Times the stitch search on ten 1080 x 2400 phone screenshots of a scrolled text page against
// decoding the same ten files, in the same process and the same rounds, for bench/stitch.py.
// Prints one line per figure: name and seconds (or a count).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "imaging/decode.h"
#include "imaging/encode.h"
#include "compose/sheetstitches.h"
#include "imaging/stitchsearch.h"
#include "scrollpages.h"

using namespace imaging;

namespace {

// CPU time of the process: the machine is shared, and its load moves wall times far more.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct File
{
    std::vector<std::uint8_t> bytes;
    Format format;
};

std::vector<Bitmap> decodeAll(const std::vector<File> &files)
{
    std::vector<Bitmap> out;
    out.reserve(files.size());
    for (const File &file : files)
        out.push_back(decodeMemory(file.bytes.data(), file.bytes.size(), file.format));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // A phone: status and title bar 210 lines, navigation bar 130; the page scrolls by 1350 to
    // 1650 lines a shot, so neighbours share 400 to 700.
    constexpr int kWidth = 1080;
    constexpr int kHeight = 2400;
    const scrollpages::Chrome chrome{210, 130};
    const int content = kHeight - chrome.header - chrome.footer;
    std::vector<int> offsets{0};
    for (int i = 1; i < 10; ++i)
        offsets.push_back(offsets.back() + 1350 + (i * 131) % 300);
    const Bitmap page = scrollpages::textPage(kWidth, offsets.back() + content, 2024);

    std::vector<File> png;
    std::vector<File> jpeg;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const Bitmap shot = scrollpages::screenshot(page, offsets[i], content, chrome, int(i));
        png.push_back({encodePng(shot, 6), Format::Png});
        jpeg.push_back({encodeJpeg(shot, 90), Format::Jpeg});
    }

    double bestPng = 1e9;
    double bestJpeg = 1e9;
    double bestStitch = 1e9;
    std::vector<double> ratios;
    int stitched = 0;
    for (int round = 0; round < rounds; ++round) {
        double start = cpuSeconds();
        const std::vector<Bitmap> pictures = decodeAll(png);
        const double pngTime = cpuSeconds() - start;

        start = cpuSeconds();
        decodeAll(jpeg);
        const double jpegTime = cpuSeconds() - start;

        std::vector<const Bitmap *> pointers;
        pointers.reserve(pictures.size());
        for (const Bitmap &picture : pictures)
            pointers.push_back(&picture);
        start = cpuSeconds();
        // As a sheet is planned: the pairs, then the chain of all ten as one series.
        const SheetStitches result = findSheetStitches(pointers, MergeDirection::Vertical, 0);
        const double stitchTime = cpuSeconds() - start;

        stitched = result.seamsStitched();
        bestPng = std::min(bestPng, pngTime);
        bestJpeg = std::min(bestJpeg, jpegTime);
        bestStitch = std::min(bestStitch, stitchTime);
        ratios.push_back(stitchTime / pngTime);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("stitch_seconds %.4f\n", bestStitch);
    std::printf("png_decode_seconds %.4f\n", bestPng);
    std::printf("jpeg_decode_seconds %.4f\n", bestJpeg);
    std::printf("ratio_median %.3f\n", ratios[ratios.size() / 2]);
    std::printf("seams_stitched %d\n", stitched);
    return stitched == 9 ? 0 : 1;
}
