// SPDX-License-Identifier: MIT
#include "compose/bandrenderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "imaging/colourtransform.h"
#include "imaging/errors.h"
#include "imaging/smoothscale.h"

using imaging::Pixel;

namespace {

// A picture's rows converted to sRGB as they are read, on the thread that draws it, the same
// way convertToSrgb() converts a whole bitmap (the transparent colour kept).
class ConvertingSource final : public PictureSource
{
public:
    // The constructor caches the size and the transparent colour. m_row holds one converted row
    // and is empty for a negative width.
    ConvertingSource(std::unique_ptr<PictureSource> source,
                     std::shared_ptr<const imaging::ColourTransform> transform)
        : m_source(std::move(source)), m_transform(std::move(transform))
    {
        m_width = m_source->width();
        m_height = m_source->height();
        m_transparent = m_source->transparentColour();
        m_row.resize(std::size_t(std::max(m_width, 0)));
    }

    // Only the most recently converted row is cached. Asking for the same y again returns it
    // without converting, while another y overwrites it, so a pointer from an earlier call then
    // shows the new row.
    const Pixel *row(std::int32_t y) override
    {
        if (y == m_converted)
            return m_row.data();
        m_transform->convert(m_source->row(y), m_row.data(), m_row.size(), m_transparent);
        m_converted = y;
        return m_row.data();
    }
    void copyRow(std::int32_t y, Pixel *out) override
    {
        // With a transparent colour, or when row y is already cached, the base class copyRow is
        // used. Otherwise the row is copied straight into out and converted there, leaving the
        // cache untouched.
        if (m_transparent || y == m_converted) {
            PictureSource::copyRow(y, out);
            return;
        }
        m_source->copyRow(y, out);
        m_transform->convert(out, std::size_t(m_width));
    }
    // Both calls go straight to the wrapped source.
    void readToEnd() override { m_source->readToEnd(); }
    bool streams() const override { return m_source->streams(); }

private:
    std::unique_ptr<PictureSource> m_source;
    std::shared_ptr<const imaging::ColourTransform> m_transform;
    std::vector<Pixel> m_row;
    std::int32_t m_converted = -1;
};

// The source itself, or its rows converted when the plan says so and the profile changes them.
std::unique_ptr<PictureSource> convertingAsPlanned(std::unique_ptr<PictureSource> source,
                                                   const imaging::ColourProfile &from)
{
    // A null source stays null, so that drawerFor reports it.
    if (!source)
        return source;
    auto transform = imaging::conversionToSrgb(from);
    // A null transform means nothing to convert, and the source is returned unwrapped.
    if (!transform)
        return source;
    return std::make_unique<ConvertingSource>(std::move(source), std::move(transform));
}

// over laid on under with coverage alpha (0..255), each channel rounded to nearest.
Pixel mixed(Pixel under, Pixel over, std::uint32_t alpha)
{
    // Full and zero coverage skip the arithmetic.
    if (alpha == 255)
        return over;
    if (alpha == 0)
        return under;
    const std::uint32_t rest = 255 - alpha;
    // The result is always opaque: only the three low bytes are mixed. For example, over 200,
    // under 100 and alpha 128 give (25600 + 12700 + 127) / 255 = 150.
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (over >> shift) & 0xFFu;
        const std::uint32_t b = (under >> shift) & 0xFFu;
        out |= ((a * alpha + b * rest + 127) / 255) << shift;
    }
    return out;
}

// The translucent strip under a caption over a picture: the background at this opacity.
constexpr std::uint32_t kStripOpacity = 176;

bool rowsMeet(const Placement &p, std::int64_t first, std::int64_t last)
{
    // This is true when the box is non-empty and its rows [y, y + height) overlap [first, last).
    return p.width > 0 && p.height > 0 && p.y < last && p.y + p.height > first;
}

} // namespace

// Per-picture state kept between bands: the open source, its key, and either the column map or the
// smooth scaler.
struct BandRenderer::Drawer
{
    std::unique_ptr<PictureSource> source;
    std::optional<Pixel> key;
    std::vector<std::int32_t> columns;             // source column of each sheet column, scaled
    std::unique_ptr<imaging::SmoothScaler> smooth; // set when scaled smoothly
};

// Each picture gets one empty drawer slot and one finished flag; sources are opened only when
// drawerFor first needs them.
BandRenderer::BandRenderer(const SheetPlan &plan, SourceOpener open)
    : m_plan(plan), m_open(std::move(open)), m_drawers(plan.pictures.size()),
      m_finished(plan.pictures.size(), 0)
{
}

BandRenderer::~BandRenderer() = default;

// This applies the same test as rowsMeet to each picture's place and returns the indices in plan
// order.
std::vector<std::size_t> BandRenderer::picturesIn(std::int64_t first, std::int64_t last) const
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < m_plan.pictures.size(); ++i) {
        const Placement &p = m_plan.pictures[i].place;
        if (p.width > 0 && p.height > 0 && p.y < last && p.y + p.height > first)
            found.push_back(i);
    }
    return found;
}

// The background goes first and the pictures over it in plan order, so where pictures overlap the
// later one wins.
void BandRenderer::render(std::int64_t first, std::int64_t last, Pixel *rows, std::int64_t stride)
{
    fillBackground(first, last, rows, stride);
    for (const std::size_t i : picturesIn(first, last))
        drawPicture(i, first, last, rows, stride);
}

void BandRenderer::fillBackground(std::int64_t first, std::int64_t last, Pixel *rows,
                                  std::int64_t stride) const
{
    // For each row, the spans of the pictures covering it are sorted and only the gaps get the
    // background, leaving picture pixels to drawPicture. With width 100 and spans [10,30) and
    // [20,50), columns 0..10 and 50..100 are filled.
    const std::vector<std::size_t> inBand = picturesIn(first, last);
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    const std::int64_t width = m_plan.width;
    for (std::int64_t r = first; r < last; ++r) {
        spans.clear();
        for (const std::size_t i : inBand) {
            const Placement &p = m_plan.pictures[i].place;
            if (r >= p.y && r < p.y + p.height)
                spans.emplace_back(p.x, p.x + p.width);
        }
        std::sort(spans.begin(), spans.end());
        Pixel *row = rows + (r - first) * stride;
        std::int64_t x = 0;
        for (const auto &[from, to] : spans) {
            if (from > x)
                std::fill(row + x, row + from, m_plan.background);
            // Taking the max lets overlapping or nested spans be skipped as one.
            x = std::max(x, to);
        }
        if (x < width)
            std::fill(row + x, row + width, m_plan.background);
    }
    // Frames and captions below pictures belong to the background. Captions over pictures are
    // drawn by drawPicture, after the picture's pixels.
    if (m_plan.hasFrames)
        drawFrames(first, last, rows, stride);
    if (m_plan.hasCaptions && !m_plan.captionsOver) {
        for (const PlannedPicture &planned : m_plan.pictures) {
            // Caption rows are clipped to the band; a caption outside it gives an empty range.
            const std::int64_t from = std::max(first, planned.caption.y);
            const std::int64_t to = std::min(last, planned.caption.y + planned.caption.height);
            for (std::int64_t r = from; r < to; ++r)
                drawCaptionRow(planned, r, rows + (r - first) * stride + planned.caption.x);
        }
    }
}

// r is a sheet row and out points at the caption box's first column. The mask sits at (mask.x,
// mask.y) inside that box. An empty mask, or a row outside it, leaves out unchanged; otherwise
// each coverage byte mixes captionColor over the pixel already there.
void BandRenderer::drawCaptionRow(const PlannedPicture &planned, std::int64_t r, Pixel *out) const
{
    const CaptionMask &mask = planned.captionMask;
    const std::int64_t y = r - planned.caption.y - mask.y;
    if (mask.empty() || y < 0 || y >= mask.height)
        return;
    const std::uint8_t *cover = mask.coverage.data() + std::size_t(y) * std::size_t(mask.width);
    Pixel *at = out + mask.x;
    for (std::int32_t x = 0; x < mask.width; ++x)
        at[x] = mixed(at[x], m_plan.captionColor, cover[x]);
}

void BandRenderer::drawFrames(std::int64_t first, std::int64_t last, Pixel *rows,
                              std::int64_t stride) const
{
    // frame is the border width, taken off each side of the framed box to find what it surrounds.
    const std::int64_t frame = m_plan.frame;
    for (const PlannedPicture &planned : m_plan.pictures) {
        // A stitched chain shares its first member's box: framed once, around all of it.
        if (planned.stitched)
            continue;
        const Placement &box = planned.framed;
        if (!rowsMeet(box, first, last))
            continue;
        // What the frame surrounds: the picture, or the chain's pictures together.
        const Placement p{box.x + frame, box.y + frame, box.width - 2 * frame,
                          box.height - 2 * frame};
        // A negative corner index means square corners, that is, full coverage everywhere.
        const CornerMask *corner =
            planned.corner >= 0 ? &m_plan.corners[std::size_t(planned.corner)] : nullptr;
        const std::int64_t from = std::max(first, box.y);
        const std::int64_t to = std::min(last, box.y + box.height);
        for (std::int64_t r = from; r < to; ++r) {
            Pixel *row = rows + (r - first) * stride;
            // On rows beside the picture, x jumps to the picture's last column, and the loop's ++x
            // resumes just right of it.
            const bool besidePicture = p.width > 0 && r >= p.y && r < p.y + p.height;
            for (std::int64_t x = box.x; x < box.x + box.width; ++x) {
                if (besidePicture && x == p.x) {
                    x = p.x + p.width - 1; // the picture's own pixels are drawPicture's
                    continue;
                }
                const std::uint32_t cover =
                    corner ? corner->at(x - box.x, r - box.y, box.width, box.height) : 255;
                // The frame colour is mixed with the background, not with the pixel underneath, so
                // the background shows outside a rounded corner.
                row[x] = mixed(m_plan.background, m_plan.frameColor, cover);
            }
        }
    }
}

// Only rows within the radius of the framed box's top or bottom are touched. In those rows, the
// picture's columns inside each corner square are mixed toward the background by the corner
// coverage; out indexes from the picture's first column.
void BandRenderer::roundCorners(const PlannedPicture &planned, std::int64_t r, Pixel *out) const
{
    const CornerMask &corner = m_plan.corners[std::size_t(planned.corner)];
    const Placement &box = planned.framed;
    const Placement &p = planned.place;
    const std::int64_t y = r - box.y;
    if (y >= corner.radius && y < box.height - corner.radius)
        return;
    // Only the picture's columns that lie in a corner's square.
    const std::int64_t ranges[2][2] = {{box.x, box.x + corner.radius},
                                       {box.x + box.width - corner.radius, box.x + box.width}};
    for (const auto &range : ranges) {
        const std::int64_t from = std::max(range[0], p.x);
        const std::int64_t to = std::min(range[1], p.x + p.width);
        for (std::int64_t x = from; x < to; ++x)
            out[x - p.x] = mixed(m_plan.background, out[x - p.x],
                                 corner.at(x - box.x, y, box.width, box.height));
    }
}

// The source is opened and set up on a picture's first draw and reused by later bands, until
// drawPicture drops it at the picture's last row.
BandRenderer::Drawer &BandRenderer::drawerFor(std::size_t index)
{
    auto &slot = m_drawers[index];
    if (slot)
        return *slot;
    const PlannedPicture &planned = m_plan.pictures[index];
    auto drawer = std::make_unique<Drawer>();
    drawer->source = convertingAsPlanned(m_open(index), planned.convertFrom);
    // A source that cannot be opened, or whose size differs from the planned source size, ends the
    // draw with DecodeError.
    if (!drawer->source || drawer->source->width() != planned.sourceWidth ||
        drawer->source->height() != planned.sourceHeight)
        throw imaging::DecodeError("the file changed while it was being read");
    // Edits wrap the converted source, so they see sRGB rows, and the key is read after them.
    if (!planned.edits.isIdentity())
        drawer->source = std::make_unique<EditedSource>(std::move(drawer->source), planned.edits);
    drawer->key = drawer->source->transparentColour();
    const std::int32_t width = drawer->source->width();
    const std::int32_t height = drawer->source->height();
    const Placement &place = planned.place;
    // Smooth scaling keeps one SmoothScaler per picture. Plain scaling instead maps each sheet
    // column to a source column once, here.
    if (place.scaled && m_plan.smooth) {
        // Transparent parts are mixed with white, never with the key.
        drawer->smooth = std::make_unique<imaging::SmoothScaler>(
            width, height, std::int32_t(place.width), std::int32_t(place.height), drawer->key,
            imaging::KeyHandling{imaging::kWhite});
    } else if (place.scaled) {
        drawer->columns.resize(std::size_t(place.width));
        for (std::int64_t c = 0; c < place.width; ++c)
            drawer->columns[std::size_t(c)] =
                imaging::stretchSourceIndex(c, width, std::int32_t(place.width));
    }
    slot = std::move(drawer);
    return *slot;
}

void BandRenderer::drawPicture(std::size_t index, std::int64_t first, std::int64_t last,
                               Pixel *rows, std::int64_t stride)
{
    const PlannedPicture &planned = m_plan.pictures[index];
    const Placement &place = planned.place;
    // The picture's rows are clipped to the band; nothing is drawn when they miss it or the width
    // is zero.
    const std::int64_t from = std::max(first, place.y);
    const std::int64_t to = std::min(last, place.y + place.height);
    if (from >= to || place.width <= 0)
        return;
    Drawer &d = drawerFor(index);
    PictureSource &source = *d.source;
    const auto n = std::size_t(place.width);
    for (std::int64_t r = from; r < to; ++r) {
        const std::int64_t local = r - place.y;
        // out is the picture's first column in sheet row r.
        Pixel *out = rows + (r - first) * stride + place.x;
        if (d.smooth) {
            // The scaler pulls the source rows it needs through the callback.
            d.smooth->scaleRow(std::int32_t(local), out,
                               [&source](std::int32_t y) { return source.row(y); });
        } else if (place.scaled) {
            // Stretched onto white: transparent pixels stay white.
            const Pixel *in = source.row(
                imaging::stretchSourceIndex(local, source.height(), std::int32_t(place.height)));
            // Plain scaling picks the nearest source row and, per column, the precomputed source
            // column.
            if (d.key) {
                for (std::size_t c = 0; c < n; ++c) {
                    const Pixel v = in[d.columns[c]];
                    out[c] = v == *d.key ? imaging::kWhite : v;
                }
            } else {
                for (std::size_t c = 0; c < n; ++c)
                    out[c] = in[d.columns[c]];
            }
        } else {
            // Copied 1:1: transparent pixels show the background.
            if (d.key) {
                const Pixel *in = source.row(std::int32_t(local));
                for (std::size_t c = 0; c < n; ++c)
                    out[c] = in[c] == *d.key ? m_plan.background : in[c];
            } else {
                // Without a key, the source writes the row straight into the sheet.
                source.copyRow(std::int32_t(local), out);
            }
        }
        // For captions over the picture, the background is laid over its rows at 176/255 coverage,
        // and the text goes on top.
        if (m_plan.captionsOver && r >= planned.caption.y &&
            r < planned.caption.y + planned.caption.height) {
            for (std::size_t c = 0; c < n; ++c)
                out[c] = mixed(out[c], m_plan.background, kStripOpacity);
            drawCaptionRow(planned, r, out);
        }
        // Corners are rounded last, so they also clip any caption strip.
        if (planned.corner >= 0)
            roundCorners(planned, r, out);
    }
    // Only the band holding the picture's last row reads the source to the end, frees its drawer
    // and marks it finished. An exception from readToEnd leaves it unmarked.
    if (to == place.y + place.height) {
        // Reading on to the end finds damage below the last row used.
        source.readToEnd();
        m_drawers[index].reset();
        m_finished[index] = 1;
    }
}

void renderSheet(const SheetPlan &plan, const SourceOpener &open, Pixel *rows, std::int64_t stride,
                 int threads, const std::function<void(std::int64_t)> &progress)
{
    // An empty sheet draws nothing, and progress is never called.
    if (plan.height <= 0 || plan.width <= 0)
        return;
    // Bands of about a megabyte: small enough to share the work evenly, large enough that a
    // smooth resampler seldom starts over.
    const std::int64_t bandRows =
        std::clamp<std::int64_t>((std::int64_t(1) << 18) / plan.width, 8, 512);
    const std::int64_t bands = (plan.height + bandRows - 1) / bandRows;
    // There are never more workers than bands, and always at least one.
    const int workers = int(std::clamp<std::int64_t>(threads, 1, bands));

    std::atomic<std::int64_t> nextBand{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::int64_t rowsDone = 0;
    int running = workers;
    std::exception_ptr failure;

    // Each worker owns a BandRenderer, so sources are not shared between threads, and claims bands
    // from the shared counter in no fixed order. A picture spanning bands taken by different
    // workers is opened by each of them.
    const auto work = [&] {
        try {
            BandRenderer renderer(plan, open);
            for (;;) {
                const std::int64_t band = nextBand.fetch_add(1);
                if (band >= bands || stop.load())
                    break;
                const std::int64_t first = band * bandRows;
                const std::int64_t last = std::min(first + bandRows, plan.height);
                renderer.render(first, last, rows + first * stride, stride);
                std::lock_guard lock(mutex);
                rowsDone += last - first;
                changed.notify_all();
            }
        } catch (...) {
            // Only the first exception is kept. Setting stop makes the other workers quit before
            // their next band.
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            stop.store(true);
        }
        // running drops whichever way the worker ends, so the reporting loop below can finish.
        std::lock_guard lock(mutex);
        --running;
        changed.notify_all();
    };

    std::vector<std::thread> pool;
    for (int t = 1; t < workers; ++t)
        pool.emplace_back(work);
    // Without progress, the calling thread is one of the workers; with it, all workers are new
    // threads and the caller only reports.
    if (!progress) {
        work();
    } else {
        // The calling thread reports progress (a window repaints there) while the others draw.
        pool.emplace_back(work);
        std::unique_lock lock(mutex);
        std::int64_t reported = -1;
        while (running > 0) {
            // The loop wakes on each finished band, or at the latest every 40 ms.
            changed.wait_for(lock, std::chrono::milliseconds(40));
            if (rowsDone != reported) {
                reported = rowsDone;
                // Progress is reported unlocked, so the workers can record bands meanwhile.
                lock.unlock();
                try {
                    progress(reported);
                } catch (...) {
                    // Stopped from the progress report: the workers end at their next band.
                    lock.lock();
                    if (!failure)
                        failure = std::current_exception();
                    stop.store(true);
                    // The loop keeps waiting until every worker has ended.
                    continue;
                }
                lock.lock();
            }
        }
        // Rows finished after the last wake are reported once more, unless something failed.
        if (rowsDone != reported && !failure) {
            try {
                progress(rowsDone);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    for (auto &t : pool)
        t.join();
    // All threads are joined before the first failure is rethrown, whether it came from drawing or
    // from progress.
    if (failure)
        std::rethrow_exception(failure);
}
