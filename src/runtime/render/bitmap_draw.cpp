#include "runtime/render/bitmap_draw.h"

#include "runtime/render/bitmap_painter.h"
#include "runtime/render/cairo_handles.h"
#include "runtime/render/display_renderer.h"

namespace rt {

void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix, bool smoothing) {
    if (target.width() == 0 || target.height() == 0) return;
    CairoSurface surface = surfaceOver(target);
    CairoContext cr(cairo_create(surface.get()));
    // A one-off draw gains nothing from caching.
    DisplayRenderer renderer;
    renderer.setCaching(false);
    renderer.draw(cr.get(), source, matrix, smoothing);
    cr.reset();
    finishDrawing(surface.get(), target);
}

void drawInto(BitmapData& target, const BitmapData& source, const Matrix& matrix, bool smoothing) {
    if (target.width() == 0 || target.height() == 0) return;
    // Drawing a bitmap into itself reads from a copy.
    BitmapDataPtr copy = &target == &source ? source.clone() : nullptr;
    CairoSurface surface = surfaceOver(target);
    CairoContext cr(cairo_create(surface.get()));
    cairo_matrix_t m = toCairo(matrix);
    cairo_set_matrix(cr.get(), &m);
    paintBitmap(cr.get(), copy ? *copy : source, smoothing);
    cr.reset();
    finishDrawing(surface.get(), target);
}

}  // namespace rt
