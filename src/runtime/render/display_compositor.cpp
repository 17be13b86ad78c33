// Compositing a prepared frame: placing its tiles, scroll clips, colour and
// mask groups, and uncached content, in device pixels of the target.
#include <algorithm>
#include <cmath>

#include "runtime/render/display_renderer_internal.h"

namespace rt {
namespace {

// Clips to a device rectangle; the caller restores.
void clipTo(cairo_t* cr, const Rectangle& r) {
    // The identity matrix makes the rectangle count in device pixels whatever transform is
    // current.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
}

// Colour offsets and multipliers other than alpha, applied to a premultiplied image in place.
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct) {
    // Pending drawing must reach memory before the pixels are read, and mark_dirty at the end
    // tells Cairo that they were changed directly.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto channel = [](uint32_t v, double mul, double off) {
        // Rounded and held to a byte: 200 times 1.5 gives 300 and becomes 255.
        return uint32_t(std::clamp(std::lround(v * mul + off), 0L, 255L));
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Wholly transparent pixels stay so, even where an offset would add colour.
            if (row[x] == 0) continue;
            // The multipliers and offsets apply to plain colour values, so the alpha is divided
            // out first and multiplied back in afterwards, itself unchanged.
            uint32_t p = unpremultiply(row[x]);
            uint32_t a = p >> 24;
            uint32_t r = channel((p >> 16) & 255, ct.redMultiplier, ct.redOffset);
            uint32_t g = channel((p >> 8) & 255, ct.greenMultiplier, ct.greenOffset);
            uint32_t b = channel(p & 255, ct.blueMultiplier, ct.blueOffset);
            row[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

// Plays the steps in order as a bracketed sequence: a GroupStep saves and pushes a group that
// ColorGroupEnd or MaskEnd pops and restores, and a ClipStep saves what ClipEnd restores. The
// steps must nest properly, or the context's save stack goes out of balance.
void DisplayRenderer::composite(cairo_t* cr, const Frame& frame) const {
    const std::vector<Step>& steps = frame.steps_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Steps wholly outside the context's clip are passed over.
    const PixelRect clip = PixelRect::around({x1, y1, x2 - x1, y2 - y1});
    auto outside = [&](const Rectangle& r) { return PixelRect::around(r).intersection(clip).isEmpty(); };
    // Contents waiting for their mask's coverage, used as a stack so that masks can nest.
    std::vector<CairoPattern> maskedContent;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (auto* t = std::get_if<TileStep>(&step)) {
            compositeTile(cr, *t, clip);
        } else if (auto* g = std::get_if<GroupStep>(&step)) {
            if (outside(g->clip)) {
                // Skips the whole group, nested steps included: with end at 9, i becomes 8 and the
                // loop goes on at 9. The end must lie just past the group's closing step, or a pop
                // would run without its push.
                i = g->end - 1;
                continue;
            }
            clipTo(cr, g->clip);
            cairo_push_group(cr);
        } else if (auto* c = std::get_if<ColorGroupEnd>(&step)) {
            CairoPattern pixels(cairo_pop_group(cr));
            cairo_surface_t* surface = nullptr;
            if (cairo_pattern_get_surface(pixels.get(), &surface) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
                applyColorTransform(surface, c->colors);
            cairo_set_source(cr, pixels.get());
            cairo_paint(cr);
            cairo_restore(cr);
        } else if (std::holds_alternative<MaskCoverage>(step)) {
            // What was drawn so far is the masked content; a second group now collects the mask
            // itself.
            maskedContent.emplace_back(cairo_pop_group(cr));
            cairo_push_group(cr);
        } else if (std::holds_alternative<MaskEnd>(step)) {
            CairoPattern coverage(cairo_pop_group(cr));
            cairo_set_source(cr, maskedContent.back().get());
            // Paints the content through the alpha of the coverage.
            cairo_mask(cr, coverage.get());
            maskedContent.pop_back();
            cairo_restore(cr);
        } else if (auto* s = std::get_if<ClipStep>(&step)) {
            if (outside(s->bounds)) {
                i = s->end - 1;
                continue;
            }
            cairo_save(cr);
            setMatrix(cr, s->contentToDevice);
            cairo_rectangle(cr, s->rect.x, s->rect.y, s->rect.width, s->rect.height);
            // The path was already transformed when it was added, so a rotated scroll rectangle
            // still clips as rotated, while later steps draw in device pixels.
            cairo_identity_matrix(cr);
            cairo_clip(cr);
        } else if (std::holds_alternative<ClipEnd>(step)) {
            cairo_restore(cr);
        } else if (auto* u = std::get_if<UncachedStep>(&step)) {
            paintUncached(cr, *u);
        }
    }
    cairo_restore(cr);
}

void DisplayRenderer::compositeTile(cairo_t* cr, const TileStep& step, const PixelRect& clip) {
    const Tile& tile = step.raster->tiles[step.tile];
    if (!tile.surface) return;
    // Only the tile's non-transparent part: over nothing changes nothing.
    PixelRect drawn =
        PixelRect{tile.used.x0 + step.x, tile.used.y0 + step.y, tile.used.x1 + step.x, tile.used.y1 + step.y}
            .intersection(step.shown)
            .intersection(clip);
    if (drawn.isEmpty()) return;
    CairoSurface view = viewOf(tile.surface.get());
    cairo_save(cr);
    cairo_set_source_surface(cr, view.get(), step.x + tile.offsetX, step.y + tile.offsetY);
    // Repeating lets a surface smaller than the tile fill the whole rectangle.
    if (tile.uniform) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
    if (step.alpha >= 1) {
        // Over an opaque source leaves exactly the source: copying is the same and cheaper.
        if (tile.opaque) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_fill(cr);
    } else {
        // Filling takes no alpha of its own, so the rectangle becomes a clip for a paint that
        // does.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, step.alpha);
    }
    cairo_restore(cr);
}

}  // namespace rt
