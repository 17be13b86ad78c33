#pragma once
// What the parts of the display renderer share: the tile size, a pass of the
// tree walk, the tile jobs and a few small steps that more than one part takes.
// Only the renderer's own sources include this; callers use display_renderer.h.
#include "runtime/render/display_renderer.h"

namespace rt {

// Cached rasters are kept in tiles of this many pixels square, each made when
// first seen, so that content larger than the screen costs only what shows.
constexpr int kTileSize = 256;

inline void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// One step of the walk: where its drawing lands and how.
struct Pass {
    Matrix topToDevice;  // the drawn tree's top space to device pixels, for masks
    Rectangle clip;      // device pixels
    bool smoothing;
    bool asMask = false;  // drawing a mask's coverage
};

// A surface of this thread's own over another's pixels: Cairo's reference
// counts are not shared safely between threads, the pixels are only read.
inline CairoSurface viewOf(cairo_surface_t* surface) {
    return CairoSurface(cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(surface), CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)));
}

// Versions of the bitmaps that vector content fills or strokes with, in order.
inline std::vector<uint64_t> bitmapVersionsOf(const std::vector<GraphicsCommand>& commands) {
    std::vector<uint64_t> versions;
    for (const GraphicsCommand& c : commands) {
        if (auto* f = std::get_if<FillBitmap>(&c); f && f->bitmap) versions.push_back(f->bitmap->version());
        if (auto* l = std::get_if<LineBitmapStyle>(&c); l && l->bitmap) versions.push_back(l->bitmap->version());
    }
    return versions;
}

struct DisplayRenderer::TileJob {
    const DisplayObject* object;
    RasterPtr raster;  // holds the tile
    size_t tile;
    // Above 0: the tile shows the vector commands before this already (its own pixels, or
    // `grownFrom`'s), and only those from here on are drawn over them.
    size_t from = 0;
    RasterPtr grownFrom;  // the smaller raster whose pixels the tile takes
};

// Tiles to paint: those of transformed rasters after the tiles they sample.
struct DisplayRenderer::Jobs {
    std::vector<TileJob> painted, sampled;
};

}  // namespace rt
