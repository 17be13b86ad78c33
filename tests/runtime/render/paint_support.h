#pragma once
// Shared helpers of the render tests: painting into a bitmap and reading channels.
#include <cstdint>
#include <cstdlib>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/graphics.h"
#include "runtime/render/cairo_handles.h"
#include "runtime/render/display_renderer.h"
#include "runtime/render/graphics_painter.h"

namespace rt::test {

// `paint(cr)` into the target under `m`, in one piece.
template <class Paint>
void paintWith(BitmapData& target, const Matrix& m, Paint&& paint) {
    CairoSurface surface = surfaceOver(target);
    CairoContext cr(cairo_create(surface.get()));
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr.get(), &cm);
    paint(cr.get());
    cr.reset();
    finishDrawing(surface.get(), target);
}

inline void paintInto(BitmapData& target, const Graphics& g, const Matrix& m = {}, double alpha = 1) {
    paintWith(target, m, [&](cairo_t* cr) { paintGraphics(cr, g, alpha); });
}

inline BitmapData drawTree(DisplayRenderer& renderer, const DisplayObject& root, int width, int height) {
    BitmapData target(width, height);
    CairoSurface surface = surfaceOver(target);
    CairoContext cr(cairo_create(surface.get()));
    renderer.draw(cr.get(), root, {}, false);
    cr.reset();
    finishDrawing(surface.get(), target);
    return target;
}

// The tree under `root` drawn by a fresh renderer, cached or plain.
inline BitmapData drawTree(const DisplayObject& root, int width, int height, bool caching) {
    DisplayRenderer renderer;
    renderer.setCaching(caching);
    return drawTree(renderer, root, width, height);
}

inline int alphaOf(uint32_t argb) { return int(argb >> 24); }
inline int redOf(uint32_t argb) { return int((argb >> 16) & 255); }
inline int greenOf(uint32_t argb) { return int((argb >> 8) & 255); }
inline int blueOf(uint32_t argb) { return int(argb & 255); }

// Channels equal within `tolerance` (antialiasing and premultiplication round off).
inline bool near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance) return false;
    return true;
}

}  // namespace rt::test
