// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "imaging/bitmap.h"
#include "imaging/encode.h"

namespace imaging {

// Writes an 8-bit RGB PNG, not interlaced, with a tRNS chunk for a transparent colour, from
// rows handed in top down, so a picture never has to be whole in memory. The rows are cut
// into chunks of about kChunkBytes of filtered data that are deflated at once on several
// threads into one zlib stream: each chunk is primed with the 32 KiB before it and ends on a
// byte boundary (a sync flush), and the Adler-32 sums are combined, so any decoder reads the
// result as one stream. The bytes depend on the pixels and the level only, never on the
// number of threads or on how the rows were handed in. Failures throw WriteError (out of
// memory included); whatever the output function throws passes through.
class PngWriter
{
public:
    // Called only on the thread that calls the writer.
    using Output = ByteOutput;

    static constexpr std::size_t kChunkBytes = 512 * 1024;

    // Balanced: libpng's choice of filter per row, the files of a save. Quick: one filter for
    // every row, for a picture another program reads at once (the clipboard).
    enum class Effort
    {
        Balanced,
        Quick,
    };

    // level: zlib's 0..9 (clamped). threads: deflating threads, 0 for one per core.
    // info: an iCCP chunk for a profile that is not plain sRGB, pHYs for a resolution.
    // Writes the signature and the header chunks at once.
    PngWriter(std::int32_t width, std::int32_t height, int level,
              std::optional<Pixel> transparentColour, Output output, int threads = 0,
              const PictureInfo &info = {}, Effort effort = Effort::Balanced);
    ~PngWriter();
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;

    // count rows of width pixels, stride pixels apart; never more rows than the height.
    void writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count);
    // After the last row: writes what is left and the end chunk.
    void finish();

    // Rows of the given width in one chunk; the chunks start at multiples of it.
    static std::int32_t rowsPerChunk(std::int32_t width);

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};

} // namespace imaging
