#include "runtime/render/bitmap_draw.h"

#include "runtime/render/bitmap_painter.h"
#include "runtime/render/cairo_handles.h"
#include "runtime/render/display_renderer.h"
#include "runtime/render/worker_pool.h"

namespace rt {
namespace {

constexpr int kBitmapBands = 8;
constexpr int64_t kBandedArea = int64_t(1) << 19;  // target pixels below which one piece is cheaper

}  // namespace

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
    const BitmapData& from = copy ? *copy : source;
    // A large draw (a picture shrunk with smoothing costs much per pixel) is made in bands of rows
    // at once, as many whatever the machine, so that its pixels do not depend on it.
    const int bands = int64_t(target.width()) * target.height() >= kBandedArea ? kBitmapBands : 1;
    auto drawBand = [&](size_t i) {
        // A surface over the band's rows alone, unclipped, so that each band is drawn as the whole is.
        int top = target.height() * int(i) / bands, bottom = target.height() * int(i + 1) / bands;
        CairoSurface surface = surfaceOverRows(target, top, bottom);
        CairoContext cr(cairo_create(surface.get()));
        cairo_matrix_t m = toCairo(matrix.then(Matrix::translation(0, -top)));
        cairo_set_matrix(cr.get(), &m);
        paintBitmap(cr.get(), from, smoothing);
        cr.reset();
        cairo_surface_flush(surface.get());
    };
    if (bands == 1) drawBand(0);
    else WorkerPool(std::min(WorkerPool::defaultThreads(), unsigned(bands))).run(size_t(bands), drawBand);
    target.touch();
}

}  // namespace rt
