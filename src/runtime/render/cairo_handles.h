#pragma once
// Owning handles for Cairo objects, and Cairo views of a BitmapData's storage.
#include <cairo.h>

#include <memory>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/geometry.h"

namespace rt {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextDeleter>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// A surface over the bitmap's pixels (no copy). Drawing through it changes the
// bitmap; call `finishDrawing` afterwards so caches see the change.
CairoSurface surfaceOver(BitmapData& bitmap);
// The same over rows top..bottom alone (bottom exclusive, within the bitmap), row `top` at y 0.
CairoSurface surfaceOverRows(BitmapData& bitmap, int top, int bottom);
// A surface for reading only; the bitmap must outlive it and stay unchanged meanwhile.
CairoSurface surfaceReading(const BitmapData& bitmap);
void finishDrawing(cairo_surface_t* surface, BitmapData& bitmap);

// Empty when width or height is not positive.
CairoSurface newImageSurface(int width, int height);

inline cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
inline Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
inline Matrix currentMatrix(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return fromCairo(m);
}

// Cairo's source for a bitmap used as a fill: `toUser` places the bitmap's pixel
// grid in user space; not repeated means the edge pixels extend outward.
CairoPattern bitmapPattern(const BitmapData& bitmap, const Matrix& toUser, bool repeat, bool smooth);

}  // namespace rt
