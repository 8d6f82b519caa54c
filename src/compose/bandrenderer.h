// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "compose/picturesource.h"
#include "compose/sheetplan.h"

// Opens picture `index` of a plan; called when its first row is drawn.
using SourceOpener = std::function<std::unique_ptr<PictureSource>(std::size_t index)>;

// Draws any band of rows of a sheet plan, and is the only code that does: the viewer, the
// desktop save, the clipboard and quiltora-merge all get their pixels here. A picture's source
// is opened when its first row is drawn and closed after its last, so a streaming front end
// holds only the pictures of the rows under way.
//
// One renderer keeps per-picture state (the open source, the resampler's rows), so each
// thread uses its own, or draws only pictures no other thread draws. Bands of one picture
// must come in increasing row order on one renderer.
class BandRenderer
{
public:
    BandRenderer(const SheetPlan &plan, SourceOpener open);
    ~BandRenderer();
    BandRenderer(const BandRenderer &) = delete;
    BandRenderer &operator=(const BandRenderer &) = delete;

    // Sheet rows [first, last): row `first` at rows, the next stride pixels further, each
    // plan.width pixels long.
    void render(std::int64_t first, std::int64_t last, imaging::Pixel *rows, std::int64_t stride);
    // Only what no picture covers: gaps, margin, the room beside a shorter line or picture,
    // frames.
    void fillBackground(std::int64_t first, std::int64_t last, imaging::Pixel *rows,
                        std::int64_t stride) const;
    // Only picture index's part of the band.
    void drawPicture(std::size_t index, std::int64_t first, std::int64_t last, imaging::Pixel *rows,
                     std::int64_t stride);
    // Pictures with pixels in rows [first, last), in list order.
    std::vector<std::size_t> picturesIn(std::int64_t first, std::int64_t last) const;
    // Whether this renderer drew the picture's last row and read its source to the end (which
    // finds damage below the last row used); its source is closed then.
    bool finished(std::size_t index) const { return m_finished[index] != 0; }

private:
    struct Drawer;
    Drawer &drawerFor(std::size_t index);
    // The frames' pixels in rows [first, last), rounded corners included.
    void drawFrames(std::int64_t first, std::int64_t last, imaging::Pixel *rows,
                    std::int64_t stride) const;
    // Sheet row r of a picture, drawn at out: what lies outside its rounded corners becomes
    // background.
    void roundCorners(const PlannedPicture &planned, std::int64_t r, imaging::Pixel *out) const;
    // Sheet row r of a picture's caption text, its area's row starting at out.
    void drawCaptionRow(const PlannedPicture &planned, std::int64_t r, imaging::Pixel *out) const;

    const SheetPlan &m_plan;
    SourceOpener m_open;
    std::vector<std::unique_ptr<Drawer>> m_drawers;
    std::vector<std::uint8_t> m_finished; // one byte each, so threads drawing others' pictures
                                          // never share a word they write
};

// Renders the whole plan into rows (plan.height rows, stride pixels apart) in bands on up to
// `threads` threads, each with its own renderer; open is called from those threads. Calls
// progress(rowsDone) on the calling thread as bands complete. The first failure of any thread
// is rethrown here once all have stopped.
void renderSheet(const SheetPlan &plan, const SourceOpener &open, imaging::Pixel *rows,
                 std::int64_t stride, int threads,
                 const std::function<void(std::int64_t rowsDone)> &progress = {});
