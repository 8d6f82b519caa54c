// SPDX-License-Identifier: MIT
#include "imaging/jpegwriter.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <exception>
#include <string>
#include <utility>

#include "imaging/colour_p.h"
#include "imaging/errors.h"
#include "imaging/jpegwriter_p.h"

static_assert(imaging::kJpegMaxSide == JPEG_MAX_DIMENSION);

namespace imaging {

namespace {

using State = detail::JpegOut;

// Stands in for libjpeg's error_exit, which must not return: it formats the message into the state
// and longjmps to the setjmp of whichever step is running, where that step returns false.
extern "C" void jpegWriteError(j_common_ptr cinfo)
{
    auto *s = static_cast<State *>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, s->message);
    std::longjmp(s->jump, 1);
}

// Drops libjpeg's warnings and trace messages, which by default would be printed to stderr.
extern "C" void jpegWriteMessage(j_common_ptr) {}

// Returns false, with the exception kept, when the output threw.
bool sendOut(State *s, std::size_t bytes) noexcept
{
    // An exception must not unwind through libjpeg's C frames, so it is caught here. The callback
    // then longjmps out instead, and fail() rethrows the exception.
    try {
        s->output(s->buffer, bytes);
        return true;
    } catch (...) {
        s->outputFailure = std::current_exception();
        return false;
    }
}

// libjpeg calls this from jpeg_start_compress, so each file starts with the whole 64 KiB chunk
// free.
extern "C" void jpegInitDestination(j_compress_ptr cinfo)
{
    auto *s = static_cast<State *>(cinfo->client_data);
    s->dest.next_output_byte = s->buffer;
    s->dest.free_in_buffer = detail::kJpegOutChunk;
}

// libjpeg calls this only when the chunk is full, so all kJpegOutChunk bytes are sent. Returning
// TRUE tells libjpeg the buffer is free again, so compression never suspends.
extern "C" boolean jpegEmptyBuffer(j_compress_ptr cinfo)
{
    auto *s = static_cast<State *>(cinfo->client_data);
    if (!sendOut(s, detail::kJpegOutChunk))
        std::longjmp(s->jump, 1);
    s->dest.next_output_byte = s->buffer;
    s->dest.free_in_buffer = detail::kJpegOutChunk;
    return TRUE;
}

extern "C" void jpegTermDestination(j_compress_ptr cinfo)
{
    auto *s = static_cast<State *>(cinfo->client_data);
    // Sends only the used part of the chunk. For example, with 1000 bytes still free, 65536 - 1000
    // = 64536 bytes go out.
    if (!sendOut(s, detail::kJpegOutChunk - s->dest.free_in_buffer))
        std::longjmp(s->jump, 1);
}

} // namespace

namespace detail {

bool setUpCompress(State *s, std::int32_t width, std::int32_t height, int quality,
                   const HeaderExtras *extras)
{
    s->cinfo.err = jpeg_std_error(&s->mgr);
    s->mgr.error_exit = jpegWriteError;
    s->mgr.output_message = jpegWriteMessage;
    s->cinfo.client_data = s;
    // A failure inside jpeg_create_compress comes back here before created is set, so ~JpegOut
    // does not destroy a compressor that was never made.
    if (setjmp(s->jump))
        return false;
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    s->dest.init_destination = jpegInitDestination;
    s->dest.empty_output_buffer = jpegEmptyBuffer;
    s->dest.term_destination = jpegTermDestination;
    s->cinfo.dest = &s->dest;
    s->cinfo.image_width = JDIMENSION(width);
    s->cinfo.image_height = JDIMENSION(height);
    // Rows go in as B, G, R, X words straight from the bitmap.
    s->cinfo.input_components = 4;
    s->cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&s->cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&s->cinfo, quality, TRUE);
    s->cinfo.dct_method = JDCT_ISLOW;
    if (extras->densityX > 0 && extras->densityY > 0) {
        s->cinfo.density_unit = 1; // dots per inch
        s->cinfo.X_density = extras->densityX;
        s->cinfo.Y_density = extras->densityY;
    }
    return true;
}

bool startCompress(State *s, const HeaderExtras *extras)
{
    if (setjmp(s->jump))
        return false;
    // The ICC profile must follow jpeg_start_compress and come before the first scanline, so it is
    // written here.
    jpeg_start_compress(&s->cinfo, TRUE);
    if (extras && extras->profile)
        jpeg_write_icc_profile(&s->cinfo, extras->profile, extras->profileSize);
    return true;
}

bool compressRows(State *s, JSAMPARRAY rows, JDIMENSION count)
{
    if (setjmp(s->jump))
        return false;
    JDIMENSION done = 0;
    // jpeg_write_scanlines may take fewer rows than offered, so it is called again with the rest
    // until all are taken.
    while (done < count)
        done += jpeg_write_scanlines(&s->cinfo, rows + done, count - done);
    return true;
}

bool finishCompress(State *s)
{
    if (setjmp(s->jump))
        return false;
    jpeg_finish_compress(&s->cinfo);
    return true;
}

[[noreturn]] void fail(State &s)
{
    // A kept output exception goes first, because the longjmp that follows it leaves no libjpeg
    // message.
    if (s.outputFailure)
        std::rethrow_exception(s.outputFailure);
    throw WriteError(std::string("cannot encode JPEG: ") +
                     (s.message[0] ? s.message : "out of memory"));
}

HeaderExtras headerExtras(const PictureInfo &info, const ColourProfile &profile)
{
    HeaderExtras extras;
    if (info.resolution) {
        // Rounding, then clamping to 1..65535, fits the value into UINT16 and keeps it above zero,
        // since zero would mean no density. For example, 0.3 becomes 1 and 72.6 becomes 73.
        const auto dpi = [](double v) { return UINT16(std::clamp(std::lround(v), 1L, 65535L)); };
        extras.densityX = dpi(info.resolution->horizontal);
        extras.densityY = dpi(info.resolution->vertical);
    }
    // jpeg_write_icc_profile splits it over as many APP2 markers as it needs (255 at most).
    constexpr std::size_t kMostProfileBytes = 255 * (65533 - 14);
    // A profile larger than 255 × 65519 = 16,707,345 bytes is left out, and the file is written
    // without one.
    if (!profile.isEmpty() && profile.bytes().size() <= kMostProfileBytes) {
        extras.profile = profile.bytes().data();
        extras.profileSize = unsigned(profile.bytes().size());
    }
    return extras;
}

} // namespace detail

using detail::compressRows;
using detail::fail;
using detail::finishCompress;
using detail::HeaderExtras;
using detail::setUpCompress;
using detail::startCompress;

JpegWriter::JpegWriter(std::int32_t width, std::int32_t height, int quality, ByteOutput output,
                       const PictureInfo &info)
    : m_state(std::make_unique<detail::JpegOut>())
{
    // The size is checked before any libjpeg state is made.
    if (width < 1 || height < 1)
        throw WriteError("cannot save an empty picture");
    m_state->output = std::move(output);
    m_state->height = height;
    const ColourProfile profile = detail::profileToWrite(info);
    const HeaderExtras extras = detail::headerExtras(info, profile);
    // The quality is clamped first, so 150 becomes 100 and -5 becomes 0.
    if (!setUpCompress(m_state.get(), width, height, std::clamp(quality, 0, 100), &extras) ||
        !startCompress(m_state.get(), &extras))
        fail(*m_state);
}

JpegWriter::~JpegWriter() = default;

void JpegWriter::writeRows(const Pixel *pixels, std::int64_t stride, std::int32_t count)
{
    detail::JpegOut &s = *m_state;
    // At most height - rowsIn rows may be given. With a height of 100 and 90 rows already in,
    // count may be 0..10.
    if (count < 0 || count > s.height - s.rowsIn)
        throw WriteError("cannot write JPEG: more rows than the picture has");
    // The vector of row pointers is kept in the state and reused from call to call.
    s.rows.resize(std::size_t(count));
    // libjpeg only reads the rows, whatever the prototype says.
    for (std::int32_t i = 0; i < count; ++i)
        s.rows[std::size_t(i)] =
            reinterpret_cast<JSAMPROW>(const_cast<Pixel *>(pixels + i * stride));
    if (!compressRows(&s, s.rows.data(), JDIMENSION(count)))
        fail(s);
    // rowsIn advances only after libjpeg has taken every row.
    s.rowsIn += count;
}

void JpegWriter::finish()
{
    // finish needs rowsIn to equal the height, so a short picture throws before libjpeg writes the
    // end of the file.
    if (m_state->rowsIn != m_state->height)
        throw WriteError("cannot write JPEG: rows are missing");
    if (!finishCompress(m_state.get()))
        fail(*m_state);
}

} // namespace imaging
