// SPDX-License-Identifier: MIT
#include "cli/rowsource.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "imaging/decode.h"
#include "imaging/errors.h"
#include "imaging/regularfile.h"

namespace {

// The same limits as the imaging library's JPEG decoder, so both fail on the same files.
constexpr int kMaxScans = 1000;
// Corrupt-data warnings beyond this count abort the decode in streamEmitMessage, as scans beyond
// kMaxScans do in streamProgress, each with its own message.
constexpr long kMaxWarnings = 10000;

// Extends libjpeg's error manager. mgr must stay the first member, because cinfo->err points at it
// and every handler casts it back to StreamError. jump is where each failure lands, message keeps
// the reason that fail() reports, and warnings counts corrupt-data warnings.
struct StreamError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    long warnings;
};

// Replaces libjpeg's exit on a fatal error. The reason is formatted into message and control jumps
// back to the setjmp of whichever jpeg* function is running, which then returns false. The
// decompress object stays allocated until closeStream.
extern "C" void streamErrorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<StreamError *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Negative levels are corrupt-data warnings: each is counted, and the one that makes the count
// kMaxWarnings + 1 aborts like a fatal error. Trace messages are ignored.
extern "C" void streamEmitMessage(j_common_ptr cinfo, int level)
{
    auto *err = reinterpret_cast<StreamError *>(cinfo->err);
    if (level < 0 && ++err->warnings > kMaxWarnings) {
        std::snprintf(err->message, sizeof err->message, "too many errors in the JPEG data");
        std::longjmp(err->jump, 1);
    }
}

// Nothing is printed; reasons reach the caller only through message.
extern "C" void streamOutputMessage(j_common_ptr) {}

// libjpeg calls this as decoding proceeds. A progressive file past its thousandth scan is refused
// here, with the reason set before the jump.
extern "C" void streamProgress(j_common_ptr cinfo)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto *err = reinterpret_cast<StreamError *>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans in the JPEG file");
        std::longjmp(err->jump, 1);
    }
}

// Orientation 1 when the first Exif block says so or names none; nullopt when it names
// another or cannot be read (such files are decoded whole, orientation applied).
std::optional<int> exifOrientation(const std::uint8_t *data, std::size_t size)
{
    // 14 bytes hold the 6-byte Exif header and the 8-byte TIFF header: byte order, the number 42
    // and the first directory's offset.
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return std::nullopt;
    // Every Exif offset counts from t, the start of the TIFF header, not from the start of the
    // marker.
    const std::uint8_t *t = data + 6;
    const std::size_t n = size - 6;
    const bool big = t[0] == 'M' && t[1] == 'M';
    if (!big && !(t[0] == 'I' && t[1] == 'I'))
        return std::nullopt;
    // Reads 16 bits at offset at in the file's byte order, or nullopt when fewer than 2 bytes
    // remain. Testing at > n first keeps n - at from wrapping.
    auto u16 = [&](std::size_t at) -> std::optional<std::uint32_t> {
        if (at > n || n - at < 2)
            return std::nullopt;
        return big ? (std::uint32_t(t[at]) << 8 | t[at + 1])
                   : (std::uint32_t(t[at + 1]) << 8 | t[at]);
    };
    // Two 16-bit reads joined in byte order: the little-endian bytes 08 00 00 00 give a = 8 and b
    // = 0, and so 8.
    auto u32 = [&](std::size_t at) -> std::optional<std::uint32_t> {
        const auto a = u16(at);
        const auto b = u16(at + 2);
        if (!a || !b)
            return std::nullopt;
        return big ? (*a << 16 | *b) : (*b << 16 | *a);
    };
    const auto magic = u16(2);
    const auto ifd = u32(4);
    if (!magic || *magic != 42 || !ifd)
        return std::nullopt;
    const auto count = u16(*ifd);
    if (!count)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // Entries are 12 bytes each and follow the 2-byte count, with the value field at +8. With
        // the directory at 8, entry 1 starts at 8 + 2 + 12 = 22.
        const std::size_t entry = std::size_t(*ifd) + 2 + std::size_t(i) * 12;
        const auto tag = u16(entry);
        if (!tag)
            return std::nullopt;
        if (*tag != 0x0112)
            continue;
        // Orientation is a 16-bit value in the first bytes of the value field. Any value but 1, or
        // one past the block, makes the picture decode whole.
        const auto value = u16(entry + 8);
        if (!value || *value != 1)
            return std::nullopt;
        return 1;
    }
    // No orientation tag in the first directory counts as upright.
    return 1;
}

// Feeds libjpeg from the file a piece at a time, opening it only for each read: a sheet with
// thousands of pictures side by side then never holds thousands of descriptors. End of file
// and skipping behave as libjpeg's own stdio source does, so damaged files decode the same.
struct ReopeningSource
{
    // pub comes first so that cinfo->src casts back to this struct. path points into
    // JpegStream::path, offset is the file position of the next read, and startOfFile tells an
    // empty file from one cut short.
    jpeg_source_mgr pub;
    const char *path;
    std::uint64_t offset;
    bool startOfFile;
    JOCTET buffer[1 << 14];
};

// cinfo.err points into err, cinfo.src into source, and source.path into path, so a JpegStream
// must not move once jpegOpen has run; it lives behind a unique_ptr. created says whether
// closeStream must destroy cinfo.
struct JpegStream
{
    jpeg_decompress_struct cinfo;
    StreamError err;
    jpeg_progress_mgr progress;
    ReopeningSource source;
    std::string path;
    bool created = false;
    bool streamable = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Puts the system error's text into message and jumps as a libjpeg error does, so read failures
// reach the caller the same way.
[[noreturn]] void failRead(j_decompress_ptr cinfo, int error)
{
    auto *err = reinterpret_cast<StreamError *>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "cannot read the file: %s",
                  std::strerror(error));
    std::longjmp(err->jump, 1);
}

// Set again at each decode start, so a file with no bytes at all is told apart from one that ends
// early.
extern "C" void reopeningInit(j_decompress_ptr cinfo)
{
    reinterpret_cast<ReopeningSource *>(cinfo->src)->startOfFile = true;
}

// Each call opens the file by path, reads up to 16 KiB at offset with pread, and closes it again.
// O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then refuses as not a regular
// file.
extern "C" boolean reopeningFill(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<ReopeningSource *>(cinfo->src);
    const int fd = ::open(src->path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failRead(cinfo, errno);
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failRead(cinfo, EINVAL);
    }
    ssize_t got = 0;
    do {
        got = ::pread(fd, src->buffer, sizeof src->buffer, off_t(src->offset));
    } while (got < 0 && errno == EINTR);
    // errno is saved before close, which may change it.
    const int error = errno;
    ::close(fd);
    if (got < 0)
        failRead(cinfo, error);
    // Zero bytes at the very start is a fatal empty-input error. Later it is a warning, counted
    // toward kMaxWarnings, and a fake end marker is supplied.
    if (got == 0) {
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // An end marker stands in for the missing rest, as libjpeg's stdio source does.
        src->buffer[0] = JOCTET(0xFF);
        src->buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    } else {
        // offset moves only by real bytes, so a fill after the fake marker reads the same end of
        // file again.
        src->offset += std::uint64_t(got);
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = std::size_t(got);
    src->startOfFile = false;
    return TRUE;
}

// Drops whole buffers and refills until the rest of count fits. With 100 bytes buffered and count
// 40000, two full refills leave 39900 - 32768 = 7132 bytes to step over. reopeningFill never
// returns FALSE, so its result is not checked.
extern "C" void reopeningSkip(j_decompress_ptr cinfo, long count)
{
    auto *src = reinterpret_cast<ReopeningSource *>(cinfo->src);
    if (count <= 0)
        return;
    while (std::size_t(count) > src->pub.bytes_in_buffer) {
        count -= long(src->pub.bytes_in_buffer);
        reopeningFill(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= std::size_t(count);
}

// No descriptor is held between reads, so nothing is left to close.
extern "C" void reopeningTerm(j_decompress_ptr) {}

// Reads the header; streamable is false for CMYK, a turned picture, or an odd Exif block.
// Kept C-like: nothing with a destructor lives between setjmp and longjmp.
bool jpegOpen(JpegStream *s)
{
    s->err.message[0] = '\0';
    s->err.warnings = 0;
    jpeg_std_error(&s->err.mgr);
    s->err.mgr.error_exit = streamErrorExit;
    s->err.mgr.emit_message = streamEmitMessage;
    s->err.mgr.output_message = streamOutputMessage;
    s->cinfo.err = &s->err.mgr;
    // Any libjpeg failure below lands here with message set. Each jpeg* function sets its own
    // jump, because a jump target is valid only until the function that set it returns.
    if (setjmp(s->err.jump))
        return false;
    jpeg_create_decompress(&s->cinfo);
    s->created = true;
    s->progress.progress_monitor = streamProgress;
    s->cinfo.progress = &s->progress;
    s->cinfo.mem->max_memory_to_use = 2048L * 1024 * 1024;
    s->source.pub.init_source = reopeningInit;
    s->source.pub.fill_input_buffer = reopeningFill;
    s->source.pub.skip_input_data = reopeningSkip;
    s->source.pub.resync_to_restart = jpeg_resync_to_restart;
    s->source.pub.term_source = reopeningTerm;
    s->source.pub.bytes_in_buffer = 0;
    s->source.pub.next_input_byte = nullptr;
    // Points into s->path, which lives as long as s.
    s->source.path = s->path.c_str();
    s->source.offset = 0;
    s->cinfo.src = &s->source.pub;
    // APP1 markers are kept whole, up to 65535 bytes, so the Exif block can be inspected once the
    // header is read.
    jpeg_save_markers(&s->cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&s->cinfo, TRUE);
    s->width = std::int32_t(s->cinfo.image_width);
    s->height = std::int32_t(s->cinfo.image_height);
    // CMYK and YCCK are left to the imaging library's whole decode.
    s->streamable = s->cinfo.jpeg_color_space != JCS_CMYK && s->cinfo.jpeg_color_space != JCS_YCCK;
    // Only the first APP1 marker that starts with the Exif header decides.
    for (jpeg_saved_marker_ptr m = s->cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
            std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            if (exifOrientation(m->data, m->data_length) != 1)
                s->streamable = false;
            break;
        }
    }
    return true;
}

// Started at the first row, not when opened: a progressive file holds all its coefficients
// from here on.
bool jpegStart(JpegStream *s)
{
    if (setjmp(s->err.jump))
        return false;
    // As the imaging library decodes: B, G, R, 0xFF words, the accurate integer transform.
    s->cinfo.out_color_space = JCS_EXT_BGRA;
    s->cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&s->cinfo);
    return true;
}

bool jpegReadRow(JpegStream *s, imaging::Pixel *row)
{
    if (setjmp(s->err.jump))
        return false;
    // Reads one row per call into the caller's buffer, which must hold the picture's width in
    // 4-byte BGRA pixels.
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row)};
    jpeg_read_scanlines(&s->cinfo, rows, 1);
    return true;
}

bool jpegFinish(JpegStream *s)
{
    if (setjmp(s->err.jump))
        return false;
    jpeg_finish_decompress(&s->cinfo);
    return true;
}

void closeStream(JpegStream &s)
{
    // created is cleared, so a second call, such as the destructor's after fail(), does nothing.
    if (s.created)
        jpeg_destroy_decompress(&s.cinfo);
    s.created = false;
}

// Reads the header. Throws imaging::DecodeError when the file cannot be opened.
std::unique_ptr<JpegStream> openStream(const std::filesystem::path &path, bool &headerRead)
{
    std::fclose(imaging::openRegularFile(path)); // the reasons a file cannot be read, first
    auto s = std::make_unique<JpegStream>();
    s->path = path.string();
    // On false the stream is still returned, its message holding libjpeg's reason, and the caller
    // must close it.
    headerRead = jpegOpen(s.get());
    return s;
}

class JpegRowSource final : public PictureSource
{
public:
    JpegRowSource(std::filesystem::path path, std::int32_t width, std::int32_t height)
        : m_path(std::move(path))
    {
        // width and height are the header's values, read when the source was opened; start()
        // checks that the file still gives them.
        m_width = width;
        m_height = height;
    }
    ~JpegRowSource() override
    {
        if (m_s)
            closeStream(*m_s);
    }

    const imaging::Pixel *row(std::int32_t y) override
    {
        // Decoding only moves forward: rows from m_next up to y are decoded into m_row, and the
        // last one is returned. With m_next 3 and y 5, rows 3, 4 and 5 are read. A y below m_next
        // returns m_row as it stands.
        if (!m_s)
            start();
        while (m_next <= y)
            readNext(m_row.data());
        return m_row.data();
    }
    // Decoded straight into place: one copy of every row fewer.
    void copyRow(std::int32_t y, imaging::Pixel *out) override
    {
        if (!m_s)
            start();
        // A row already decoded is copied from m_row, which holds the last row decoded into it.
        if (y < m_next) {
            std::copy_n(m_row.data(), m_width, out);
            return;
        }
        // Rows before y go through m_row and row y goes straight into out, so afterwards m_row
        // does not hold row y.
        while (m_next < y)
            readNext(m_row.data());
        readNext(out);
    }
    void readToEnd() override
    {
        if (!m_s)
            start();
        // Reaching the last row runs jpegFinish, so damage after the pixels is still reported.
        while (m_next < m_height)
            readNext(m_row.data());
    }
    bool streams() const override { return true; }

private:
    void start()
    {
        // Runs at the first row asked for: the file is opened and its header is read again.
        bool headerRead = false;
        m_s = openStream(m_path, headerRead);
        if (!headerRead)
            fail();
        // A header that no longer gives the probed size, or that now needs a whole decode, means
        // the file was replaced after openRowSource looked at it.
        if (!m_s->streamable || m_s->width != m_width || m_s->height != m_height) {
            closeStream(*m_s);
            throw imaging::DecodeError("the file changed while it was being read");
        }
        if (!jpegStart(m_s.get()))
            fail();
        m_row.resize(static_cast<size_t>(m_width));
    }
    void readNext(imaging::Pixel *into)
    {
        if (!jpegReadRow(m_s.get(), into))
            fail();
        ++m_next;
        // Reads on to the end marker, as a whole decode does, so trailing damage counts.
        if (m_next == m_height && !jpegFinish(m_s.get()))
            fail();
    }
    [[noreturn]] void fail()
    {
        // The reason is copied before closeStream. m_s stays set with created false, so the
        // destructor does not destroy it again.
        const std::string reason = std::string("damaged JPEG file: ") + m_s->err.message;
        closeStream(*m_s);
        throw imaging::DecodeError(reason);
    }

    std::filesystem::path m_path;
    std::unique_ptr<JpegStream> m_s;
    std::vector<imaging::Pixel> m_row;
    std::int32_t m_next = 0;
};

class BitmapRowSource final : public PictureSource
{
public:
    explicit BitmapRowSource(imaging::Bitmap b) : m_bitmap(std::move(b))
    {
        m_width = m_bitmap.width();
        m_height = m_bitmap.height();
        m_transparent = m_bitmap.transparentColour();
    }
    const imaging::Pixel *row(std::int32_t y) override { return m_bitmap.row(y); }
    bool streams() const override { return false; }
    const imaging::Bitmap *whole() const override { return &m_bitmap; }

private:
    imaging::Bitmap m_bitmap;
};

} // namespace

PictureSize readPictureSize(const QString &path, imaging::PictureInfo *picture)
{
    const auto info = imaging::readInfo(QFile::encodeName(path).toStdString(), picture);
    return {info.width, info.height};
}

std::unique_ptr<PictureSource> openRowSource(const QString &path, bool colourManaged)
{
    const std::filesystem::path fsPath(QFile::encodeName(path).toStdString());
    // Only a file with a known picture extension is probed for streaming. Its first three bytes
    // must still sniff as JPEG, so a file whose content is not JPEG is decoded whole.
    const auto byName = imaging::formatFromPath(fsPath);
    if (byName) {
        bool headerRead = false;
        std::unique_ptr<JpegStream> s;
        std::uint8_t head[3] = {};
        std::FILE *probe = imaging::openRegularFile(fsPath);
        const bool jpeg = std::fread(head, 1, 3, probe) == 3 &&
                          imaging::sniffFormat(head, 3) == imaging::Format::Jpeg;
        std::fclose(probe);
        if (jpeg)
            s = openStream(fsPath, headerRead);
        if (s) {
            // The imaging library refuses the same sizes, with its own reasons: let it speak.
            const bool sane =
                headerRead && s->width > 0 && s->height > 0 &&
                std::uint64_t(s->width) * std::uint64_t(s->height) <= imaging::kMaxPixels;
            const bool streams = sane && s->streamable;
            const std::int32_t width = s->width;
            const std::int32_t height = s->height;
            // The probe stream is closed either way. A JpegRowSource reopens the file when its
            // first row is wanted, so no file stays open in between.
            closeStream(*s);
            if (streams)
                return std::make_unique<JpegRowSource>(fsPath, width, height);
        }
    }
    // Anything that does not stream is decoded whole, with info handed to the decoder only when
    // colour managed.
    imaging::PictureInfo info;
    imaging::DecodeOptions options;
    if (colourManaged)
        options.info = &info;
    auto bitmap = imaging::decodeFile(fsPath, options);
    // A zero-width or zero-height result is refused here.
    if (bitmap.width() < 1 || bitmap.height() < 1)
        throw imaging::DecodeError("the picture has no pixels");
    return std::make_unique<BitmapRowSource>(std::move(bitmap));
}
