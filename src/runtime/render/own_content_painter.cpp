// Painting an object's own content (vector graphics, a bitmap, text) with
// Cairo, and drawing it straight to the target where it is not cached.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/bitmap.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/display_renderer_internal.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

// Device coordinates beyond this overflow Cairo's fixed-point paths; content
// reaching further is drawn at a reduced scale and stretched back.
constexpr double kSafeExtent = double(1 << 22);

// Draws a field's text at its origin in content coordinates, on the matrix the caller has set. For
// a mask the colour is black, as only the coverage matters there. Save and restore keep the clip
// and source from reaching what is painted next.
void paintText(cairo_t* cr, const TextField& field, double alpha, bool asMask) {
    if (field.text().empty()) return;
    cairo_save(cr);
    // The box clips its text.
    Rectangle box = field.ownContentBounds();
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    PangoLayoutPtr layout = field.createLayout(cr);
    uint32_t c = asMask ? 0 : field.format().color;
    // The colour is unpacked as 0xRRGGBB, so 0xFF8000 gives 255/255, 128/255 and 0. Bits above the
    // low 24 are ignored; opacity comes from alpha alone.
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, alpha);
    Point origin = field.textOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

// Content whose device coordinates overflow Cairo's fixed point: the visible
// part, rasterised at 1/factor of the scale into a small surface and stretched back.
void paintReduced(cairo_t* target, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                  double alpha, double factor) {
    // With a factor of 4, a clip of 1080 by 1920 at the origin becomes 270 by 480.
    Rectangle reduced{pass.clip.x / factor, pass.clip.y / factor, pass.clip.width / factor, pass.clip.height / factor};
    // One more pixel on each side gives the bilinear filter real neighbours at the clip's edge. In
    // that example left and top are -1 and the surface is 272 by 482.
    int left = int(std::floor(reduced.x)) - 1, top = int(std::floor(reduced.y)) - 1;
    CairoSurface surface =
        newImageSurface(int(std::ceil(reduced.right())) + 1 - left, int(std::ceil(reduced.bottom())) + 1 - top);
    if (!surface) return;
    CairoContext cr(cairo_create(surface.get()));
    setMatrix(cr.get(),
              contentToDevice.then(Matrix::scaling(1 / factor, 1 / factor)).then(Matrix::translation(-left, -top)));
    // Painted at full alpha, because the alpha is applied when the surface is painted on the
    // target. Applied in both places, 0.5 would show as 0.25.
    paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
    cr.reset();
    cairo_surface_flush(surface.get());

    cairo_save(target);
    // The clip and the pattern matrix below are in device pixels, so the target's own matrix must
    // not act on them.
    cairo_identity_matrix(target);
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    // A Cairo pattern matrix goes from the target to the pattern, hence it shrinks here. With a
    // factor of 4 and left and top at -1, device pixel (400, 800) reads surface pixel (101, 201).
    cairo_matrix_t toSurface = toCairo(Matrix::scaling(1 / factor, 1 / factor).then(Matrix::translation(-left, -top)));
    cairo_pattern_set_matrix(pattern.get(), &toSurface);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(target, pattern.get());
    // The padded pattern has no end, so without this clip its edge pixels would be smeared over
    // the rest of the target.
    cairo_rectangle(target, pass.clip.x, pass.clip.y, pass.clip.width, pass.clip.height);
    cairo_clip(target);
    cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

}  // namespace

// Paints in a fixed order, graphics below, then the bitmap, then text, each only if the object has
// it. The caller sets the matrix first; direct drawing, reduced drawing and raster tiles all come
// through here.
void paintOwnContent(cairo_t* cr, const DisplayObject& object, double alpha, bool smoothing, bool asMask) {
    if (asMask) alpha = 1;
    if (const Graphics* g = object.ownGraphics()) {
        if (asMask) paintGraphicsCoverage(cr, *g);
        else paintGraphics(cr, *g, alpha);
    }
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object); bitmap && bitmap->bitmapData()) {
        const BitmapData& data = *bitmap->bitmapData();
        // As a mask a bitmap covers its whole rectangle, transparent pixels included, so its
        // pixels are not read.
        if (asMask) {
            cairo_rectangle(cr, 0, 0, data.width(), data.height());
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_fill(cr);
        } else {
            paintBitmap(cr, data, bitmap->smoothing() || smoothing, alpha);
        }
    }
    if (auto* text = dynamic_cast<const TextField*>(&object)) paintText(cr, *text, alpha, asMask);
}

void DisplayRenderer::paintUncached(cairo_t* cr, const UncachedStep& step) {
    Rectangle device = step.contentToDevice.transformRect(step.bounds);
    // The farthest edge from the device's origin counts, not the size: a small object at x =
    // -5,000,000 is over the limit of 4,194,304 too.
    double extent =
        std::max({std::abs(device.x), std::abs(device.y), std::abs(device.right()), std::abs(device.bottom())});
    Pass pass{{}, step.clip, step.smoothing, step.asMask};
    // Dividing by half the limit brings the farthest edge to 2,097,152, well inside it. An extent
    // of 8,388,608 gives a factor of 4.
    if (extent > kSafeExtent)
        return paintReduced(cr, pass, *step.object, step.contentToDevice, step.alpha, extent / (kSafeExtent / 2));
    cairo_save(cr);
    setMatrix(cr, step.contentToDevice);
    paintOwnContent(cr, *step.object, step.alpha, step.smoothing, step.asMask);
    cairo_restore(cr);
}

}  // namespace rt
