/*
 * Gives Cairo direct views of a bitmap's premultiplied pixels, so the bitmap must outlive each
 * surface or pattern made from it.
 */
#include "runtime/render/cairo_handles.h"

namespace rt {

CairoSurface surfaceOver(BitmapData& bitmap) {
    // An empty bitmap has no pixels to wrap; a scratch pixel takes the drawing instead.
    if (bitmap.width() == 0 || bitmap.height() == 0) return newImageSurface(1, 1);
    return surfaceOverRows(bitmap, 0, bitmap.height());
}

CairoSurface surfaceOverRows(BitmapData& bitmap, int top, int bottom) {
    // The cast comes first so that the offset counts bytes, the unit of Cairo's stride.
    auto* rows = reinterpret_cast<unsigned char*>(bitmap.premultipliedData()) + size_t(top) * size_t(bitmap.stride());
    return CairoSurface(
        cairo_image_surface_create_for_data(rows, CAIRO_FORMAT_ARGB32, bitmap.width(), bottom - top, bitmap.stride()));
}

CairoSurface surfaceReading(const BitmapData& bitmap) {
    // Cairo takes a mutable pointer, but a source surface is only read.
    return surfaceOver(const_cast<BitmapData&>(bitmap));
}

void finishDrawing(cairo_surface_t* surface, BitmapData& bitmap) {
    cairo_surface_flush(surface);
    bitmap.touch();
}

CairoSurface newImageSurface(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CairoPattern bitmapPattern(const BitmapData& bitmap, const Matrix& toUser, bool repeat, bool smooth) {
    CairoSurface surface = surfaceReading(bitmap);
    // The pattern keeps its own reference to the surface, so the local handle may go.
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    // Cairo maps user space to the pattern, hence the inverse: at scale 2, user x 10 reads pixel
    // 5.
    cairo_matrix_t m = toCairo(toUser.inverted());
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_extend(pattern.get(), repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    return pattern;
}

}  // namespace rt
