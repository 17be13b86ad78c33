#include "runtime/render/bitmap_painter.h"

#include "runtime/render/cairo_handles.h"

namespace rt {

void paintBitmap(cairo_t* cr, const BitmapData& bitmap, bool smoothing, double alpha) {
    if (bitmap.width() == 0 || bitmap.height() == 0 || alpha <= 0) return;
    CairoSurface surface = surfaceReading(bitmap);
    cairo_save(cr);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_filter(p, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Padding and clipping to the bitmap's rectangle keep smoothed edges from fading out.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace rt
