// The display renderer's rasters in tiles: the tile grid and what it holds, and
// tiles painted from the content, from a smaller raster's pixels, or sampled
// from another raster, on the workers.
#include <algorithm>

#include "runtime/core/text_field.h"
#include "runtime/render/display_renderer_internal.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/graphics_painter.h"
#include "runtime/render/worker_pool.h"

namespace rt {
namespace {

// Tiles are filled in two stages: queueTile marks those that show and lists jobs, and paintTiles
// later makes their surfaces, on the workers if there are any. A raster without a source is
// painted from its object's content; one with a source is sampled from that raster's tiles, so the
// source's tiles must be painted before the sampled ones. A painted tile of a single colour keeps
// a 1 by 1 surface and is flagged uniform, which code reading pixels must check first. The bytes
// of each surface are counted in its raster and in a ledger shared between rasters, and countTile,
// clearTile and the destructor keep the two in step.
uint32_t firstPixel(cairo_surface_t* surface) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
}

// The part of a raster that is not fully transparent, whether all of it is
// opaque, and whether every pixel is the same.
struct Coverage {
    // In the surface's own pixels, with exclusive right and bottom ends; stays empty when nothing
    // shows.
    PixelRect used;
    bool opaque = true;
    // A fully transparent surface is uniform as well, with an empty used part and opaque false.
    bool uniform = false;
};

// Finds all three answers in one pass over the pixel memory, so drawing must be flushed to the
// surface beforehand.
Coverage coverageOf(cairo_surface_t* surface) {
    Coverage c;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Without pixel data the whole area is reported as used and not opaque. The check must precede
    // firstPixel, which reads through the pointer.
    if (!data) return {{0, 0, w, h}, false};
    int stride = cairo_image_surface_get_stride(surface);
    const uint32_t corner = firstPixel(surface);
    // ANDing every pixel leaves an alpha of 255 only if each one has it: 0xFF and 0x80 leave 0x80.
    // ORing the differences from the corner pixel leaves zero only if all are equal.
    uint32_t allAlpha = 0xFF000000, differs = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        // Whole-row reductions first (they vectorise); the ends are searched only in rows that show.
        uint32_t any = 0, every = 0xFFFFFFFF;
        for (int x = 0; x < w; ++x) any |= row[x], every &= row[x], differs |= row[x] ^ corner;
        allAlpha &= every;
        // A transparent row must already have been counted in allAlpha, or the surface could pass
        // for opaque. Skipping it also bounds the two searches below, which have no end check and
        // need one visible pixel to stop at.
        if ((any >> 24) == 0) continue;
        // If only pixels 2 to 5 of a row show, first is 2 and last is 5, and the row adds the
        // range from 2 to 6, its end exclusive.
        int first = 0, last = w - 1;
        while ((row[first] >> 24) == 0) ++first;
        while ((row[last] >> 24) == 0) --last;
        c.used = c.used.united({first, y, last + 1, y + 1});
    }
    c.opaque = (allAlpha >> 24) == 255;
    c.uniform = differs == 0;
    return c;
}

// One pixel of `argb`, premultiplied, for a tile of a single colour.
CairoSurface onePixel(uint32_t argb) {
    CairoSurface pixel = newImageSurface(1, 1);
    if (!pixel) return pixel;
    *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pixel.get())) = argb;
    // Cairo has to be told of pixels written behind its back.
    cairo_surface_mark_dirty(pixel.get());
    return pixel;
}

// A tile kept as its one pixel, made whole again to be drawn over.
CairoSurface filledSurface(int width, int height, uint32_t argb) {
    CairoSurface surface = newImageSurface(width, height);
    // A new image surface starts out transparent, so colour 0 needs no filling.
    if (!surface || argb == 0) return surface;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Each row is found by the stride, which may be larger than the width in bytes.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        std::fill(row, row + width, argb);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

// Records that a tile is shown this frame and lists a job for it if it has none yet. For a sampled
// tile it also queues the source tiles it will read.
void DisplayRenderer::queueTile(const DisplayObject& object, const RasterPtr& raster, size_t index, Jobs& jobs) {
    Tile& tile = raster->tiles[index];
    // Set before the early return, so that tiles already made count as used too; eviction spares
    // those used in the current frame.
    tile.lastUsed = frame_;
    if (tile.queued) return;
    // Stays set once the tile is made, so later frames reuse it until clearTile resets it.
    tile.queued = true;
    if (!raster->source) return jobs.painted.push_back({&object, raster, index});
    jobs.sampled.push_back({&object, raster, index});
    // The source's tiles under this one, a pixel around for the filter.
    const RasterPtr& source = raster->source;
    // If this raster is at twice the source's scale, an area from 100 to 300 needs the source from
    // 50 to 150, and 49 to 151 with the margin.
    const PixelRect needed =
        PixelRect::around(raster->sourceMatrix().transformRect(raster->tileRect(index).toRectangle()), 1)
            .intersection(source->box);
    if (needed.isEmpty()) return;
    const int x0 = source->box.x0, y0 = source->box.y0;
    // Offsets are taken from the box's corner, which may be negative; after the intersection they
    // cannot be, so the division rounds down. The call below goes one level deep, as prepareCached
    // gives a warped raster a source that has none itself.
    for (int row = (needed.y0 - y0) / kTileSize; row * kTileSize < needed.y1 - y0; ++row)
        for (int column = (needed.x0 - x0) / kTileSize; column * kTileSize < needed.x1 - x0; ++column)
            queueTile(object, source, size_t(row) * size_t(source->columns) + size_t(column), jobs);
}

// Each job writes only the tile it names, and the byte totals wait until the end. Jobs hold a
// plain pointer to their object, which must outlive this call, but share ownership of the raster.
void DisplayRenderer::paintTiles(const std::vector<TileJob>& jobs) {
    auto paint = [](const TileJob& job) {
        Tile& tile = job.raster->tiles[job.tile];
        // Made here, so that clearing its memory is shared out too.
        PixelRect area = job.raster->tileRect(job.tile);
        if (job.raster->source) {
            // Only as large as what it samples, held at its place in the tile; looking through
            // it for a flat or opaque tile would cost more than it saves in a raster made for
            // one frame or a few.
            const std::vector<SampledPart> parts = sampledParts(*job.raster, area);
            for (const SampledPart& part : parts) tile.used = tile.used.united(part.written);
            // Nothing of the source reaches this tile: it keeps no surface and is counted as 0
            // bytes.
            if (tile.used.isEmpty()) return;
            tile.surface = newImageSurface(tile.used.x1 - tile.used.x0, tile.used.y1 - tile.used.y0);
            tile.offsetX = tile.used.x0;
            tile.offsetY = tile.used.y0;
            // Lets sampleSource draw in tile coordinates on the smaller surface. If the used part
            // starts at (40, 16), a pixel drawn at (50, 20) is stored at (10, 4).
            cairo_surface_set_device_offset(tile.surface.get(), -tile.offsetX, -tile.offsetY);
            CairoContext cr(cairo_create(tile.surface.get()));
            sampleSource(cr.get(), *job.raster, area, parts);
            cr.reset();
            cairo_surface_flush(tile.surface.get());
            return;
        }
        // A tile starts from a larger raster's copied pixels, from an empty surface, or from its
        // own pixels. In the last case a uniform tile must first be spread to full size, since its
        // 1 by 1 surface cannot be drawn over.
        if (job.grownFrom) tile.surface = pixelsOf(*job.grownFrom, area);
        else if (job.from == 0) tile.surface = newImageSurface(area.x1 - area.x0, area.y1 - area.y0);
        else if (tile.uniform)
            tile.surface = filledSurface(area.x1 - area.x0, area.y1 - area.y0, firstPixel(tile.surface.get()));
        if (!tile.surface) return;
        CairoContext cr(cairo_create(tile.surface.get()));
        // The linear part places content in the raster's pixels, and the shift moves this tile's
        // corner to the surface's. For a tile starting at (100, 50), raster pixel (120, 60) lands
        // at (20, 10).
        setMatrix(cr.get(), job.raster->linear.then(Matrix::translation(-area.x0, -area.y0)));
        // The from value is how many commands the pixels already show. With 12 commands, 10 draws
        // the last two over them, and 12 adds nothing to a plain copy.
        if (job.from == 0) paintOwnContent(cr.get(), *job.object, 1, job.raster->smoothing, job.raster->asMask);
        else if (job.raster->asMask) paintGraphicsCoverage(cr.get(), *job.object->ownGraphics(), job.from);
        else paintGraphics(cr.get(), *job.object->ownGraphics(), 1, job.from);
        cr.reset();
        cairo_surface_flush(tile.surface.get());
        // Reads the memory directly, hence the flush just before.
        Coverage coverage = coverageOf(tile.surface.get());
        tile.used = coverage.used;
        tile.opaque = coverage.opaque;
        // A flat tile (a dimmer, a plain background) is kept as its one colour and filled with it.
        tile.uniform = coverage.uniform;
        // Keeps 4 bytes of pixels in place of a whole tile's; the uniform flag set above tells
        // readers not to index into it as a full tile.
        if (tile.uniform) tile.surface = onePixel(firstPixel(tile.surface.get()));
    };
    // Text is laid out through Pango, which stays on this thread while the workers rasterise the rest.
    std::vector<const TileJob*> text, shared;
    for (const TileJob& job : jobs) (dynamic_cast<const TextField*>(job.object) ? text : shared).push_back(&job);
    auto part = [&](size_t i) { paint(*shared[i]); };
    auto paintText = [&] {
        for (const TileJob* job : text) paint(*job);
    };
    if (workers_) {
        workers_->run(shared.size(), part, paintText);
    } else {
        paintText();
        for (size_t i = 0; i < shared.size(); ++i) part(i);
    }
    // Counted here, after all painting, because several jobs may belong to one raster and would
    // otherwise change its totals at the same time.
    for (const TileJob& job : jobs) job.raster->countTile(job.tile);
}

// Makes a larger raster with the old one's scale and top left corner, so both tile grids line up.
// A tile untouched by old and new content becomes one transparent pixel, one whose old pixels are
// all there gets a copying job, and the rest are left for queueTile to have painted whole.
DisplayRenderer::RasterPtr DisplayRenderer::grownRaster(const DisplayObject& object, const RasterPtr& old,
                                                        const PixelRect& box, const PixelRect& reach,
                                                        std::vector<TileJob>& jobs) {
    const std::vector<GraphicsCommand>& commands = object.ownGraphics()->commands();
    auto raster = std::make_shared<Raster>(box, old->linear, old->asMask, old->smoothing, ledger_);
    for (size_t i = 0; i < raster->tiles.size(); ++i) {
        const PixelRect area = raster->tileRect(i);
        const bool reached = !area.intersection(reach).isEmpty();
        Tile& tile = raster->tiles[i];
        const PixelRect inOld = area.intersection(old->box);
        if (inOld.isEmpty() && !reached) {
            // Nothing was there and nothing comes.
            tile.surface = onePixel(0);
            // Marked as queued so that no job is made for it later, and counted below because it
            // never passes through paintTiles.
            tile.uniform = tile.queued = true;
            tile.lastUsed = frame_;
            raster->countTile(i);
            continue;
        }
        // The old tiles it covers must all be made; else it is made whole when it shows.
        bool made = true;
        // Where the old box does not reach, there are no tiles to check and made stays true: the
        // new shapes are drawn over transparent pixels.
        forEachTileWithin(*old, inOld, [&](size_t j) { made = made && old->tiles[j].surface; });
        if (!made) continue;
        // Set here so that queueTile, which runs over the shown tiles afterwards, does not add a
        // second job for this one.
        tile.queued = true;
        tile.lastUsed = frame_;
        // If the old raster had 10 commands and there are now 12, a reached tile starts at 10 and
        // the others at 12, which only copies. The job holds the old raster, keeping its pixels
        // alive until they are read.
        jobs.push_back({&object, raster, i, reached ? old->commands.size() : commands.size(), old});
    }
    raster->commands = commands;
    raster->bitmapVersions = bitmapVersionsOf(commands);
    return raster;
}

// Calls f with the index of every tile that the area touches, row by row, clamped to the grid.
template <class F>
void DisplayRenderer::forEachTileWithin(const Raster& raster, const PixelRect& area, F&& f) {
    // Comes before the division below: an area cut to the box of a raster without columns is empty
    // and stops here.
    if (area.isEmpty()) return;
    const int rows = int(raster.tiles.size()) / raster.columns;
    const int c0 = std::max(0, (area.x0 - raster.box.x0) / kTileSize);
    // The right end is exclusive, hence the - 1. Were tiles 100 pixels wide, an area from 0 to 100
    // would end in column 99 / 100 = 0 and not touch column 1.
    const int c1 = std::min(raster.columns - 1, (area.x1 - 1 - raster.box.x0) / kTileSize);
    const int r0 = std::max(0, (area.y0 - raster.box.y0) / kTileSize);
    const int r1 = std::min(rows - 1, (area.y1 - 1 - raster.box.y0) / kTileSize);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) f(size_t(r) * size_t(raster.columns) + size_t(c));
}

// Copies an area out of a raster's tiles into a new surface, leaving what lies outside its box
// transparent. Every tile touched must have a surface, which grownRaster checks before it lists
// the job. Full tiles are indexed from their corner, so this suits painted rasters, not sampled
// ones, whose surfaces may start further in.
CairoSurface DisplayRenderer::pixelsOf(const Raster& raster, const PixelRect& area) {
    CairoSurface surface = newImageSurface(area.x1 - area.x0, area.y1 - area.y0);
    if (!surface) return surface;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    forEachTileWithin(raster, area.intersection(raster.box), [&](size_t j) {
        const Tile& from = raster.tiles[j];
        const PixelRect at = raster.tileRect(j), part = at.intersection(area);
        const unsigned char* source = cairo_image_surface_get_data(from.surface.get());
        const int sourceStride = cairo_image_surface_get_stride(from.surface.get());
        const size_t width = size_t(part.x1 - part.x0);
        for (int y = part.y0; y < part.y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y - area.y0) * size_t(stride)) + (part.x0 - area.x0);
            // A uniform tile has just one stored pixel, so its colour is repeated instead of
            // copying rows that do not exist.
            if (from.uniform) {
                std::fill(row, row + width, firstPixel(from.surface.get()));
            } else {
                auto* sourceRow = reinterpret_cast<const uint32_t*>(source + size_t(y - at.y0) * size_t(sourceStride));
                std::copy_n(sourceRow + (part.x0 - at.x0), width, row);
            }
        }
    });
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Sets up the grid only; tiles get surfaces when jobs run. Columns and rows are rounded up, so a
// box two and a half tiles wide has three columns.
DisplayRenderer::Raster::Raster(const PixelRect& area, const Matrix& toDevice, bool coverage, bool smooth, Ledger count)
    : box(area),
      columns((area.x1 - area.x0 + kTileSize - 1) / kTileSize),
      linear(toDevice),
      asMask(coverage),
      smoothing(smooth),
      ledger(std::move(count)) {
    tiles.resize(size_t(columns) * size_t((area.y1 - area.y0 + kTileSize - 1) / kTileSize));
}

// Takes off what its tiles still hold, so the shared ledger counts only living rasters.
DisplayRenderer::Raster::~Raster() { *ledger -= int64_t(bytes); }

// Maps this raster's pixels to the source's through the content they share. At scale 2 over a
// source at scale 1, (100, 60) becomes (50, 30). Needs a source.
Matrix DisplayRenderer::Raster::sourceMatrix() const { return linear.inverted().then(source->linear); }

// Lists, for each source tile that adds something, the part to read and the tile pixels it can
// reach. The result sizes the surface before sampleSource draws on it, so both must derive their
// matrices alike.
std::vector<DisplayRenderer::SampledPart> DisplayRenderer::sampledParts(const Raster& raster, const PixelRect& area) {
    const Raster& source = *raster.source;
    // This tile's pixels to the source's, both relative to the content's origin.
    const Matrix tileToSource = Matrix::translation(area.x0, area.y0).then(raster.sourceMatrix());
    const Matrix sourceToTile = tileToSource.inverted();
    const PixelRect needed =
        PixelRect::around(tileToSource.transformRect({0, 0, double(area.x1 - area.x0), double(area.y1 - area.y0)}), 1)
            .intersection(source.box);
    std::vector<SampledPart> parts;
    if (needed.isEmpty()) return parts;
    const PixelRect tile{0, 0, area.x1 - area.x0, area.y1 - area.y0};
    const int x0 = source.box.x0, y0 = source.box.y0;
    for (int row = (needed.y0 - y0) / kTileSize; row * kTileSize < needed.y1 - y0; ++row)
        for (int column = (needed.x0 - x0) / kTileSize; column * kTileSize < needed.x1 - x0; ++column) {
            const size_t i = size_t(row) * size_t(source.columns) + size_t(column);
            const Tile& from = source.tiles[i];
            // Tiles with no surface or nothing visible are left out, so they neither enlarge the
            // surface nor cost a draw.
            if (!from.surface || from.used.isEmpty()) continue;
            const PixelRect fromArea = source.tileRect(i);
            // Beyond a pixel around its used part the filter reads only transparent pixels.
            const PixelRect read = PixelRect{fromArea.x0 + from.used.x0 - 1, fromArea.y0 + from.used.y0 - 1,
                                             fromArea.x0 + from.used.x1 + 1, fromArea.y0 + from.used.y1 + 1}
                                       .intersection(fromArea);
            // An upright box around the transformed part, so under rotation it is larger than what
            // is drawn and may overlap its neighbours' boxes.
            const PixelRect written =
                PixelRect::around(sourceToTile.transformRect(read.toRectangle())).intersection(tile);
            if (!written.isEmpty()) parts.push_back({i, read, written});
        }
    return parts;
}

// Draws each listed part through a clip of its exact transformed outline, in tile coordinates.
void DisplayRenderer::sampleSource(cairo_t* cr, const Raster& raster, const PixelRect& area,
                                   const std::vector<SampledPart>& parts) {
    const Raster& source = *raster.source;
    const Matrix tileToSource = Matrix::translation(area.x0, area.y0).then(raster.sourceMatrix());
    const Matrix sourceToTile = tileToSource.inverted();
    // Without antialiasing a pixel is either inside a clip or outside it. Partly covered pixels
    // along a shared edge would blend with the transparent background and show as a line.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The parts sampled from each source tile do not overlap.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const SampledPart& part : parts) {
        const PixelRect fromArea = source.tileRect(part.tile);
        const PixelRect& read = part.read;
        // Neighbouring source tiles meet without a seam: each pixel here samples one of them,
        // whose edge pixels pad the filter beyond it.
        const Point corners[4] = {sourceToTile.apply({double(read.x0), double(read.y0)}),
                                  sourceToTile.apply({double(read.x1), double(read.y0)}),
                                  sourceToTile.apply({double(read.x1), double(read.y1)}),
                                  sourceToTile.apply({double(read.x0), double(read.y1)})};
        // The clip must be undone after each part, since clips intersect and the next part would
        // otherwise be cut away.
        cairo_save(cr);
        cairo_move_to(cr, corners[0].x, corners[0].y);
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, corners[k].x, corners[k].y);
        cairo_close_path(cr);
        cairo_clip(cr);
        CairoSurface view = viewOf(source.tiles[part.tile].surface.get());
        CairoPattern pattern(cairo_pattern_create_for_surface(view.get()));
        // From this tile's pixels to the source raster's, then to the source tile's own. At half
        // scale, a tile starting at x = 200 maps its pixel 0 to source pixel 100, which is pixel
        // 10 of a source tile starting at 90.
        cairo_matrix_t toFrom = toCairo(tileToSource.then(Matrix::translation(-fromArea.x0, -fromArea.y0)));
        cairo_pattern_set_matrix(pattern.get(), &toFrom);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
        // Padding also lets a uniform source tile's single pixel cover the whole part.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Adds the change since the tile was last counted, so it can be called again after a repaint. A
// tile without a surface counts as 0.
void DisplayRenderer::Raster::countTile(size_t i) {
    Tile& tile = tiles[i];
    const size_t now = tile.surface ? size_t(cairo_image_surface_get_stride(tile.surface.get())) *
                                          size_t(cairo_image_surface_get_height(tile.surface.get()))
                                    : 0;
    // Correct for a shrinking tile too, as unsigned arithmetic wraps: with 5000 bytes in total, a
    // tile going from 1000 to 4 leaves 4004.
    bytes += now - tile.bytes;
    *ledger += int64_t(now) - int64_t(tile.bytes);
    tile.bytes = now;
}

// Drops a tile's pixels and takes them off both totals. The bytes must be subtracted before the
// reset, which sets them to zero with the rest.
void DisplayRenderer::Raster::clearTile(size_t i) {
    bytes -= tiles[i].bytes;
    *ledger -= int64_t(tiles[i].bytes);
    // This also clears the queued flag, so the tile is made again the next time it shows.
    tiles[i] = Tile{};
}

PixelRect DisplayRenderer::Raster::tileRect(size_t i) const {
    // Indices run row by row: with three columns, tile 7 is in column 1 of row 2.
    int x = box.x0 + int(i % size_t(columns)) * kTileSize, y = box.y0 + int(i / size_t(columns)) * kTileSize;
    // Tiles in the last column and row are cut to the box, so they may be smaller than the others.
    return PixelRect{x, y, x + kTileSize, y + kTileSize}.intersection(box);
}

}  // namespace rt
