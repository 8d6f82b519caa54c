// SPDX-License-Identifier: MIT
#include "look/anicursor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Larger pictures than this are no cursor; the limit also keeps allocations small.
constexpr int MaxCursorSide = 256;
// Caps the frame and step counts in the anih header and the number of icon chunks accepted.
constexpr std::uint32_t MaxFrames = 1024;

// Every parse failure in this file becomes a CursorFormatError with this prefix.
[[noreturn]] void fail(const std::string &what)
{
    throw CursorFormatError("cursor data: " + what);
}

// Bounds-checked little-endian reading.
class Reader
{
public:
    // Only a view: the bytes must outlive the Reader and every span returned by sub.
    explicit Reader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t size() const { return m_data.size(); }
    std::uint8_t u8(std::size_t at) const
    {
        need(at, 1);
        return m_data[at];
    }
    std::uint16_t u16(std::size_t at) const
    {
        need(at, 2);
        // The bytes are promoted to int before shifting, so the high byte is not lost.
        return static_cast<std::uint16_t>(m_data[at] | (m_data[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const
    {
        need(at, 4);
        return static_cast<std::uint32_t>(m_data[at]) |
               (static_cast<std::uint32_t>(m_data[at + 1]) << 8) |
               (static_cast<std::uint32_t>(m_data[at + 2]) << 16) |
               (static_cast<std::uint32_t>(m_data[at + 3]) << 24);
    }
    bool tagAt(std::size_t at, std::string_view tag) const
    {
        need(at, 4);
        // Compares exactly four bytes, so tags are written with four characters, as in "seq ".
        return std::memcmp(m_data.data() + at, tag.data(), 4) == 0;
    }
    std::span<const std::uint8_t> sub(std::size_t at, std::size_t length) const
    {
        need(at, length);
        return m_data.subspan(at, length);
    }
    void need(std::size_t at, std::size_t length) const
    {
        // Written so that at + length is never computed and cannot wrap: at equal to the size with
        // length 0 passes, and any at beyond the size fails the first test.
        if (at > m_data.size() || length > m_data.size() - at)
            fail("truncated");
    }

private:
    std::span<const std::uint8_t> m_data;
};

// Builds little-endian output for both the cursor file and the RIFF container.
struct Writer
{
    std::vector<std::uint8_t> bytes;
    void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void tag(std::string_view t) { bytes.insert(bytes.end(), t.begin(), t.end()); }
    void patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // Opens a chunk and returns where its size goes.
    std::size_t open(std::string_view t)
    {
        tag(t);
        const std::size_t at = bytes.size();
        // A placeholder size, overwritten by close once the body is written.
        u32(0);
        return at;
    }
    void close(std::size_t sizeAt)
    {
        // The size counts only the body, not the tag or the size field: opened with the size at 4
        // and 36 body bytes written, 44 - 4 - 4 = 36.
        patch32(sizeAt, static_cast<std::uint32_t>(bytes.size() - sizeAt - 4));
        // RIFF chunks start on even offsets; the pad byte comes after the patch, so it is not
        // counted in the size.
        if (bytes.size() % 2 != 0)
            u8(0);
    }
};

// The device-independent bitmap of one icon picture: header, palette, colour rows, AND mask.
CursorFrame decodeDib(std::span<const std::uint8_t> dib, int hotX, int hotY)
{
    const Reader r(dib);
    // At least the 40-byte classic header; longer headers are accepted, and the palette starts
    // after the whole header.
    const std::uint32_t headerSize = r.u32(0);
    if (headerSize < 40 || headerSize > dib.size())
        fail("bad bitmap header");
    const auto width = static_cast<std::int32_t>(r.u32(4));
    // The height field counts the colour rows and the mask rows together, so it must be even and
    // is halved below.
    const auto doubledHeight = static_cast<std::int32_t>(r.u32(8));
    const int bitCount = r.u16(14);
    const std::uint32_t compression = r.u32(16);
    std::uint32_t colours = r.u32(32);
    if (width <= 0 || width > MaxCursorSide || doubledHeight <= 0 || doubledHeight % 2 != 0 ||
        doubledHeight / 2 > MaxCursorSide)
        fail("bad picture size");
    if (compression != 0)
        fail("compressed pictures are not supported");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        fail("unsupported colour depth");
    // A count of 0 means a full palette for the depth, for example 256 entries at 8 bits.
    if (bitCount <= 8 && colours == 0)
        colours = 1u << bitCount;
    // True-colour pictures have no palette, whatever the field says.
    if (bitCount > 8)
        colours = 0;
    if (colours > 256)
        fail("bad palette size");
    const int height = doubledHeight / 2;
    const std::size_t paletteAt = headerSize;
    // Each palette entry takes four bytes: blue, green, red and an unused byte.
    const std::size_t colourAt = paletteAt + colours * 4;
    // Rows are padded to 4-byte multiples: 10 pixels at 4 bits is 40 bits, giving (40 + 31) / 32 *
    // 4 = 8 bytes.
    const std::size_t colourStride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    const std::size_t maskAt = colourAt + colourStride * static_cast<std::size_t>(height);
    // The mask has one bit per pixel, padded the same way: 10 pixels give 4 bytes.
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // All colour rows must be present; the palette lies before them, so this covers it too.
    r.need(colourAt, colourStride * static_cast<std::size_t>(height));
    // Some writers leave out the mask of 32-bit pictures; alpha then says everything.
    const bool hasMask = maskAt + maskStride * static_cast<std::size_t>(height) <= dib.size();
    if (!hasMask && bitCount != 32)
        fail("mask missing");

    CursorFrame frame;
    frame.width = width;
    frame.height = height;
    frame.hotX = hotX;
    frame.hotY = hotY;
    frame.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row height - 1 - y.
        const std::size_t row = colourAt + colourStride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            const auto ux = static_cast<std::size_t>(x);
            if (bitCount == 32) {
                // 32-bit pixels are stored as blue, green, red, alpha.
                argb = (static_cast<std::uint32_t>(r.u8(row + ux * 4 + 3)) << 24) |
                       (static_cast<std::uint32_t>(r.u8(row + ux * 4 + 2)) << 16) |
                       (static_cast<std::uint32_t>(r.u8(row + ux * 4 + 1)) << 8) |
                       r.u8(row + ux * 4);
                // Records whether any alpha byte is nonzero; if none is, the mask decides
                // transparency below.
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bitCount == 24) {
                argb = 0xFF000000u | (static_cast<std::uint32_t>(r.u8(row + ux * 3 + 2)) << 16) |
                       (static_cast<std::uint32_t>(r.u8(row + ux * 3 + 1)) << 8) |
                       r.u8(row + ux * 3);
            } else {
                // Indices are packed most significant bits first: at 4 bits, x = 3 starts at bit
                // 12, in byte 1 with shift 8 - 4 - 4 = 0, the low nibble.
                const std::size_t bit = ux * static_cast<std::size_t>(bitCount);
                const unsigned byte = r.u8(row + bit / 8);
                const unsigned shift = 8 - static_cast<unsigned>(bitCount) - bit % 8;
                const unsigned index = (byte >> shift) & ((1u << bitCount) - 1);
                // An index may fit in its bits yet lie past a palette shorter than the depth
                // allows.
                if (index >= colours)
                    fail("palette index out of range");
                const std::size_t entry = paletteAt + index * 4;
                argb = 0xFF000000u | (static_cast<std::uint32_t>(r.u8(entry + 2)) << 16) |
                       (static_cast<std::uint32_t>(r.u8(entry + 1)) << 8) | r.u8(entry);
            }
            frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + ux] = argb;
        }
    }
    // A 32-bit picture with any nonzero alpha keeps its alpha and ignores the mask.
    if (bitCount == 32 && anyAlpha)
        return frame;
    // Reached by a 32-bit picture whose alpha bytes are all zero and which has no mask.
    if (!hasMask)
        fail("mask missing");
    for (int y = 0; y < height; ++y) {
        const std::size_t row = maskAt + maskStride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            // A set mask bit marks a transparent pixel, bits taken most significant first.
            const bool transparent = ((r.u8(row + ux / 8) >> (7 - ux % 8)) & 1) != 0;
            std::uint32_t &p =
                frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + ux];
            // Transparent pixels become 0 entirely, the rest fully opaque, which also repairs
            // 32-bit pictures whose alpha was all zero.
            p = transparent ? 0 : (p | 0xFF000000u);
        }
    }
    return frame;
}

} // namespace

// Reads an icon (type 1) or cursor (type 2) file, picks one picture from its directory with
// cursorPictureFor and decodes it.
CursorFrame parseCursorFile(std::span<const std::uint8_t> data, int wantedSide)
{
    const Reader r(data);
    const unsigned type = r.u16(2);
    if (r.u16(0) != 0 || (type != 1 && type != 2))
        fail("not an icon or cursor");
    const unsigned count = r.u16(4);
    if (count == 0)
        fail("no picture");
    // The directory's sizes are bytes, 0 standing for 256.
    std::vector<int> sides;
    for (unsigned i = 0; i < count; ++i) {
        // Directory entries are 16 bytes each, following the 6-byte file header.
        const std::size_t at = 6 + 16 * std::size_t(i);
        const int width = r.u8(at) == 0 ? 256 : r.u8(at);
        const int height = r.u8(at + 1) == 0 ? 256 : r.u8(at + 1);
        // Each picture is ranked by its larger side.
        sides.push_back(std::max(width, height));
    }
    const std::size_t entry = 6 + 16 * cursorPictureFor(sides, wantedSide);
    // Only cursors store a hot spot; icons use these two fields for something else, so they get
    // (0, 0).
    const int hotX = type == 2 ? r.u16(entry + 4) : 0;
    const int hotY = type == 2 ? r.u16(entry + 6) : 0;
    const std::uint32_t length = r.u32(entry + 8);
    const std::uint32_t offset = r.u32(entry + 12);
    // sub checks that the picture's offset and length lie inside the file before decoding.
    CursorFrame frame = decodeDib(r.sub(offset, length), hotX, hotY);
    // Checked against the decoded picture rather than the directory's sizes; the coordinates
    // cannot be negative, as they come from 16-bit unsigned reads.
    if (hotX >= frame.width || hotY >= frame.height)
        fail("hot spot outside the picture");
    return frame;
}

// With sides {16, 32, 48}, a wanted side of 24 gives index 1 (32) and 64 gives index 2 (48); ties
// keep the earlier picture, and a wanted side of 0 or less gives the first.
std::size_t cursorPictureFor(const std::vector<int> &sides, int wantedSide)
{
    if (wantedSide <= 0 || sides.empty())
        return 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < sides.size(); ++i) {
        const bool bestLargeEnough = sides[best] >= wantedSide;
        const bool largeEnough = sides[i] >= wantedSide;
        // The smallest picture that is large enough; failing that, the largest.
        if (largeEnough ? (!bestLargeEnough || sides[i] < sides[best])
                        : (!bestLargeEnough && sides[i] > sides[best]))
            best = i;
    }
    return best;
}

// Walks the chunks of a RIFF ACON file, collecting the header, rates, sequence and icon frames,
// then checks them against each other and fills in defaults.
AnimatedCursor parseAnimatedCursor(std::span<const std::uint8_t> data, int wantedSide)
{
    const Reader r(data);
    if (!r.tagAt(0, "RIFF") || !r.tagAt(8, "ACON"))
        fail("not a RIFF ACON file");
    const std::uint32_t riffSize = r.u32(4);
    // The tag checks above need at least 12 bytes, so data.size() - 8 cannot wrap.
    if (riffSize < 4 || riffSize > data.size() - 8)
        fail("RIFF size runs past the data");
    // The RIFF size counts from byte 8, the byte after the size field.
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);

    bool haveHeader = false;
    std::uint32_t frameCount = 0;
    std::uint32_t stepCount = 0;
    std::uint32_t defaultRate = 0;
    std::uint32_t flags = 0;
    std::vector<int> rates;
    std::vector<int> sequence;
    AnimatedCursor cursor;

    std::size_t at = 12;
    // Stops when fewer than 8 bytes remain for a chunk header; trailing bytes are ignored.
    while (at + 8 <= end) {
        const std::uint32_t length = r.u32(at + 4);
        // Compared against the space left instead of adding to at, so a huge length cannot wrap.
        if (length > end - at - 8)
            fail("chunk runs past the data");
        const std::size_t body = at + 8;
        if (r.tagAt(at, "anih")) {
            if (length < 36 || r.u32(body) < 36)
                fail("short anih header");
            // Frame count at 4, step count at 8, default rate at 28 and flags at 32 within the
            // header body.
            frameCount = r.u32(body + 4);
            stepCount = r.u32(body + 8);
            defaultRate = r.u32(body + 28);
            flags = r.u32(body + 32);
            if (frameCount == 0 || frameCount > MaxFrames || stepCount == 0 ||
                stepCount > MaxFrames)
                fail("bad frame or step count");
            // Bit 0 set means each frame is a whole icon or cursor file, the only kind parsed
            // here.
            if ((flags & 1u) == 0)
                fail("raw frames are not supported");
            haveHeader = true;
        } else if (r.tagAt(at, "rate") || r.tagAt(at, "seq ")) {
            // A later rate or seq chunk replaces an earlier one.
            std::vector<int> &list = r.tagAt(at, "rate") ? rates : sequence;
            list.clear();
            for (std::size_t i = 0; i + 4 <= length; i += 4)
                list.push_back(static_cast<int>(std::min<std::uint32_t>(r.u32(body + i), 0xFFFF)));
        } else if (r.tagAt(at, "LIST") && length >= 4 && r.tagAt(body, "fram")) {
            std::size_t icon = body + 4;
            const std::size_t listEnd = body + length;
            while (icon + 8 <= listEnd) {
                const std::uint32_t iconLength = r.u32(icon + 4);
                if (iconLength > listEnd - icon - 8)
                    fail("frame runs past its list");
                // Chunks other than icon inside the list are skipped.
                if (r.tagAt(icon, "icon")) {
                    if (cursor.frames.size() >= MaxFrames)
                        fail("too many frames");
                    // Each frame is a whole icon or cursor file, and the same wanted side picks
                    // its picture.
                    cursor.frames.push_back(
                        parseCursorFile(r.sub(icon + 8, iconLength), wantedSide));
                }
                // Pad bytes after odd-length chunks are skipped, here and at the outer level.
                icon += 8 + iconLength + (iconLength % 2);
            }
        }
        at = body + length + (length % 2);
    }

    if (!haveHeader)
        fail("anih header missing");
    if (cursor.frames.size() != frameCount)
        fail("frame count disagrees with the header");
    // Without a seq chunk the steps show the frames in order, which needs as many steps as frames.
    if (sequence.empty()) {
        if (stepCount != frameCount)
            fail("steps without a sequence");
        for (std::uint32_t i = 0; i < stepCount; ++i)
            sequence.push_back(static_cast<int>(i));
    }
    if (sequence.size() != stepCount)
        fail("sequence length disagrees with the header");
    for (const int index : sequence)
        if (index < 0 || static_cast<std::uint32_t>(index) >= frameCount)
            fail("sequence names a missing frame");
    if (!rates.empty() && rates.size() != stepCount)
        fail("rate count disagrees with the header");
    // Without a rate chunk every step uses the header's default rate.
    if (rates.empty())
        rates.assign(stepCount, static_cast<int>(std::min<std::uint32_t>(defaultRate, 0xFFFF)));
    // A rate of 0 becomes 1, so every step lasts at least one jiffy.
    for (int &rate : rates)
        if (rate <= 0)
            rate = 1;
    cursor.sequence = std::move(sequence);
    cursor.jiffies = std::move(rates);
    return cursor;
}

// Writes one frame as a single-picture cursor file with a 32-bit picture, its mask derived from
// alpha.
std::vector<std::uint8_t> writeCursorFile(const CursorFrame &frame)
{
    const auto w = static_cast<std::size_t>(frame.width);
    const auto h = static_cast<std::size_t>(frame.height);
    const std::size_t maskStride = ((w + 31) / 32) * 4;
    // Header, pixels and mask: a 32 x 32 frame gives 40 + 4096 + 128 = 4264 bytes.
    const std::size_t dibSize = 40 + w * h * 4 + maskStride * h;
    Writer out;
    // Reserved 0, type 2 for a cursor, one picture.
    out.u16(0);
    out.u16(2);
    out.u16(1);
    // Sides of 256 or more are stored as 0, which parseCursorFile reads back as 256.
    out.u8(frame.width >= 256 ? 0 : static_cast<unsigned>(frame.width));
    out.u8(frame.height >= 256 ? 0 : static_cast<unsigned>(frame.height));
    // No palette count and a reserved byte.
    out.u8(0);
    out.u8(0);
    out.u16(static_cast<unsigned>(frame.hotX));
    out.u16(static_cast<unsigned>(frame.hotY));
    out.u32(static_cast<std::uint32_t>(dibSize));
    // The picture starts right after the 6-byte header and one 16-byte entry.
    out.u32(22);
    out.u32(40);
    out.u32(static_cast<std::uint32_t>(frame.width));
    // Doubled to count the mask rows, as decodeDib expects.
    out.u32(static_cast<std::uint32_t>(frame.height * 2));
    // One plane, 32 bits per pixel.
    out.u16(1);
    out.u16(32);
    // Compression and the five remaining header fields, all zero, completing the 40 bytes.
    for (int i = 0; i < 6; ++i)
        out.u32(0);
    // Bottom-up rows, each pixel as blue, green, red, alpha.
    for (std::size_t y = h; y-- > 0;)
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = frame.pixels[y * w + x];
            out.u8(p & 0xFF);
            out.u8((p >> 8) & 0xFF);
            out.u8((p >> 16) & 0xFF);
            out.u8(p >> 24);
        }
    // A bit is set for each pixel with alpha 0, most significant first, rows padded to 4 bytes.
    for (std::size_t y = h; y-- > 0;) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (std::size_t x = 0; x < w; ++x)
            if ((frame.pixels[y * w + x] >> 24) == 0)
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
    }
    return out.bytes;
}

// Writes an ACON file; the sequence counts as in order when it is empty or names every frame in
// turn, and then no seq chunk is written.
std::vector<std::uint8_t> writeAnimatedCursor(const AnimatedCursor &cursor)
{
    std::vector<int> sequence = cursor.sequence;
    bool inOrder = sequence.empty() || sequence.size() == cursor.frames.size();
    for (std::size_t i = 0; inOrder && i < sequence.size(); ++i)
        inOrder = sequence[i] == static_cast<int>(i);
    // An empty sequence becomes the identity, so the step count equals the frame count.
    if (sequence.empty())
        for (std::size_t i = 0; i < cursor.frames.size(); ++i)
            sequence.push_back(static_cast<int>(i));

    Writer out;
    const std::size_t riff = out.open("RIFF");
    out.tag("ACON");
    const std::size_t header = out.open("anih");
    out.u32(36);
    out.u32(static_cast<std::uint32_t>(cursor.frames.size()));
    out.u32(static_cast<std::uint32_t>(sequence.size()));
    // Four header fields that parseAnimatedCursor does not read, written as zero.
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    // The first rate as the default, or 10 when no rates are given.
    out.u32(cursor.jiffies.empty() ? 10u : static_cast<std::uint32_t>(cursor.jiffies.front()));
    // Bit 0 marks icon frames, as the parser requires; bit 1 is added when a seq chunk follows.
    out.u32(inOrder ? 1u : 3u);
    out.close(header);
    // parseAnimatedCursor refuses a rate chunk whose count differs from the step count.
    if (!cursor.jiffies.empty()) {
        const std::size_t rate = out.open("rate");
        for (const int j : cursor.jiffies)
            out.u32(static_cast<std::uint32_t>(j));
        out.close(rate);
    }
    if (!inOrder) {
        const std::size_t seq = out.open("seq ");
        for (const int s : sequence)
            out.u32(static_cast<std::uint32_t>(s));
        out.close(seq);
    }
    const std::size_t list = out.open("LIST");
    out.tag("fram");
    for (const CursorFrame &frame : cursor.frames) {
        const std::size_t icon = out.open("icon");
        // Each frame becomes a whole cursor file inside its icon chunk.
        const std::vector<std::uint8_t> bytes = writeCursorFile(frame);
        out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
        out.close(icon);
    }
    out.close(list);
    // Closed last, so its size covers everything after its size field, the ACON tag included.
    out.close(riff);
    return out.bytes;
}
