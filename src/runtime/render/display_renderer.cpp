#include "runtime/render/display_renderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

#include "runtime/core/bitmap.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/damage_tracker.h"
#include "runtime/render/draw_rules.h"
#include "runtime/render/graphics_painter.h"
#include "runtime/render/stroke_repaint.h"
#include "runtime/render/worker_pool.h"

namespace rt {
namespace {

// Cached rasters are kept in tiles of this many pixels square, each made when
// first seen, so that content larger than the screen costs only what shows.
constexpr int kTileSize = 256;
// Content needing more tiles than this at its scale draws straight to the target.
constexpr int64_t kMaxTiles = 4096;
// Frames an unused cache entry survives (an object taken off and put back soon keeps it).
constexpr uint64_t kCacheKeepFrames = 90;
// The caches are gone through for what to drop once in this many frames: every frame, going
// through every entry and tile cost more than drawing a small change.
constexpr uint64_t kCacheSweepFrames = 16;
// Over-budget eviction leaves this share of the budget filled, so that it does not run every frame.
constexpr size_t kEvictToEighths = 7;
// A raster is drawn transformed only while that scales it by at most this much either way;
// beyond, it would blur or alias too much, and the content is rasterised at the new scale.
constexpr double kMaxWarpScale = 2;
// Device coordinates beyond this overflow Cairo's fixed-point paths; content
// reaching further is drawn at a reduced scale and stretched back.
constexpr double kSafeExtent = double(1 << 22);

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// The part of `clip` that content within `bounds` (device pixels) can touch,
// whole pixels, so that a group drawn there composites exactly as a larger one.
Rectangle boundedClip(const Rectangle& clip, const Rectangle& bounds) {
    return PixelRect::around(clip).intersection(PixelRect::around(bounds, kContentMargin)).toRectangle();
}

// Clips to a device rectangle; the caller restores.
void clipTo(cairo_t* cr, const Rectangle& r) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
}

void paintText(cairo_t* cr, const TextField& field, double alpha, bool asMask) {
    if (field.text().empty()) return;
    cairo_save(cr);
    // The box clips its text.
    Rectangle box = field.ownContentBounds();
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    PangoLayoutPtr layout = field.createLayout(cr);
    uint32_t c = asMask ? 0 : field.format().color;
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, alpha);
    Point origin = field.textOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

// Colour offsets and multipliers other than alpha, applied to a premultiplied image in place.
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto channel = [](uint32_t v, double mul, double off) {
        return uint32_t(std::clamp(std::lround(v * mul + off), 0L, 255L));
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) continue;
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

uint32_t firstPixel(cairo_surface_t* surface) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
}

// The part of a raster that is not fully transparent, whether all of it is
// opaque, and whether every pixel is the same.
struct Coverage {
    PixelRect used;
    bool opaque = true;
    bool uniform = false;
};

Coverage coverageOf(cairo_surface_t* surface) {
    Coverage c;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (!data) return {{0, 0, w, h}, false};
    int stride = cairo_image_surface_get_stride(surface);
    const uint32_t corner = firstPixel(surface);
    uint32_t allAlpha = 0xFF000000, differs = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        // Whole-row reductions first (they vectorise); the ends are searched only in rows that show.
        uint32_t any = 0, every = 0xFFFFFFFF;
        for (int x = 0; x < w; ++x) any |= row[x], every &= row[x], differs |= row[x] ^ corner;
        allAlpha &= every;
        if ((any >> 24) == 0) continue;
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
    cairo_surface_mark_dirty(pixel.get());
    return pixel;
}

// Tiles keep their corners when a raster grows only right and down; content rasterised at
// another corner may differ in a rounding here and there.
bool grewRightOrDown(const PixelRect& from, const PixelRect& to) {
    return to.x0 == from.x0 && to.y0 == from.y0 && to.x1 >= from.x1 && to.y1 >= from.y1;
}

// A tile kept as its one pixel, made whole again to be drawn over.
CairoSurface filledSurface(int width, int height, uint32_t argb) {
    CairoSurface surface = newImageSurface(width, height);
    if (!surface || argb == 0) return surface;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        std::fill(row, row + width, argb);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void mixDouble(uint64_t& h, double v) { mixDigest(h, std::bit_cast<uint64_t>(v)); }

// The largest and smallest factors by which a linear transform stretches lengths.
std::pair<double, double> stretchOf(const Matrix& m) {
    const double p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
    const double mean = (p + q) / 2, spread = std::sqrt((p - q) * (p - q) / 4 + r * r);
    return {std::sqrt(mean + spread), std::sqrt(std::max(mean - spread, 0.0))};
}

// Versions of the bitmaps that vector content fills or strokes with, in order.
std::vector<uint64_t> bitmapVersionsOf(const std::vector<GraphicsCommand>& commands) {
    std::vector<uint64_t> versions;
    for (const GraphicsCommand& c : commands) {
        if (auto* f = std::get_if<FillBitmap>(&c); f && f->bitmap) versions.push_back(f->bitmap->version());
        if (auto* l = std::get_if<LineBitmapStyle>(&c); l && l->bitmap) versions.push_back(l->bitmap->version());
    }
    return versions;
}

// Kinds, points and colours of vector commands: enough to tell most apart; equal digests are compared whole.
uint64_t commandsDigest(const std::vector<GraphicsCommand>& commands) {
    uint64_t h = commands.size();
    for (const GraphicsCommand& c : commands) {
        mixDigest(h, c.index());
        std::visit(
            [&h](const auto& v) {
                if constexpr (requires {
                                  v.x;
                                  v.y;
                              })
                    mixDouble(h, v.x), mixDouble(h, v.y);
                if constexpr (requires { v.rgb; }) mixDigest(h, v.rgb);
            },
            c);
    }
    return h;
}

// One step of the walk: where its drawing lands and how.
struct Pass {
    Matrix topToDevice;  // the drawn tree's top space to device pixels, for masks
    Rectangle clip;      // device pixels
    bool smoothing;
    bool asMask = false;  // drawing a mask's coverage
};

Pass firstPass(const DisplayObject& object, const Matrix& toDevice, const Rectangle& clip, bool smoothing) {
    // concatenatedMatrix maps the content to the tree's top; its inverse brings the top back.
    return Pass{object.concatenatedMatrix().inverted().then(toDevice), clip, smoothing};
}

// A context's drawing in device space: the context's own matrix is the caller's business.
struct Target {
    Matrix toDevice;
    Rectangle clip;
};

Target targetOf(cairo_t* cr, const Matrix& contentToUser) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    Matrix base = currentMatrix(cr);
    return {contentToUser.then(base), base.transformRect({x1, y1, x2 - x1, y2 - y1})};
}

// The walk that preparing and compositing share: what shows, where, in which
// order, through which clips and groups. The visitor does the work in
//   colorGroup(clip, colorTransform, inside), scrolled(contentToDevice, scrollRect, inside),
//   masked(clip, content, coverage) and own(pass, object, contentToDevice, alpha, ownBounds).
template <class Visitor>
void walkObject(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice, double alpha);

template <class Visitor>
void walkOwnAndChildren(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                        double alpha) {
    // Cached content lands on whole pixels with antialiasing around it, so it can touch pixels
    // just beyond its bounds: a clip's edge there must not cull it.
    Rectangle own = object.ownContentBounds();
    if (!own.isEmpty() && !boundedClip(pass.clip, contentToDevice.transformRect(own)).isEmpty())
        v.own(pass, object, contentToDevice, alpha, own);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const DisplayObjectPtr& child : container->children()) walkObject(v, pass, *child, contentToDevice, alpha);
}

template <class Visitor>
void walkMasked(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                double alpha) {
    const DisplayObject& mask = *object.mask();
    Matrix maskToDevice = maskParentToDevice(mask, pass.topToDevice);
    // Content and coverage are grouped only where the mask and the content meet.
    Rectangle maskBounds = mask.contentMatrix().then(maskToDevice).transformRect(mask.localBounds());
    Rectangle contentBounds = contentToDevice.transformRect(object.localBounds());
    Pass group = pass;
    group.clip = boundedClip(boundedClip(pass.clip, maskBounds), contentBounds);
    if (group.clip.isEmpty()) return;
    // The mask clips by its shape wherever it stands in the tree.
    Pass coverage = group;
    coverage.asMask = true;
    v.masked(
        group.clip, [&] { walkOwnAndChildren(v, group, object, contentToDevice, alpha); },
        [&] { walkObject(v, coverage, mask, maskToDevice, 1); });
}

template <class Visitor>
void walkContent(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                 double alpha) {
    auto inside = [&](const Pass& inner) {
        if (object.mask() && !inner.asMask) walkMasked(v, inner, object, contentToDevice, alpha);
        else walkOwnAndChildren(v, inner, object, contentToDevice, alpha);
    };
    const std::optional<Rectangle>& scroll = object.scrollRect();
    if (!scroll) return inside(pass);
    // The scroll rectangle is in the content's own units, after the scroll offset.
    Pass inner = pass;
    inner.clip = pass.clip.intersection(contentToDevice.transformRect(*scroll));
    if (inner.clip.isEmpty()) return;
    v.scrolled(contentToDevice, *scroll, [&] { inside(inner); });
}

template <class Visitor>
void walkObject(Visitor& v, const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice, double alpha) {
    bool asMask = pass.asMask;
    if (!object.visible() && !asMask) return;
    if (object.maskUseCount() > 0 && !asMask) return;
    double a = asMask ? 1 : alpha * object.alpha();
    if (a <= 0) return;
    Matrix contentToDevice = object.contentMatrix().then(parentToDevice);
    if (!invertible(contentToDevice)) return;
    // No culling by a subtree's bounds here: they cost a walk of the subtree
    // each; own content is culled where it is drawn.
    const ColorTransform& ct = object.colorTransform();
    if (asMask || !colorsTransformed(ct)) return walkContent(v, pass, object, contentToDevice, a);
    // The group covers only what the object can touch.
    Pass group = pass;
    group.clip = boundedClip(pass.clip, contentToDevice.transformRect(object.localBounds()));
    if (group.clip.isEmpty()) return;
    v.colorGroup(group.clip, ct, [&] { walkContent(v, group, object, contentToDevice, a); });
}

// Content whose device coordinates overflow Cairo's fixed point: the visible
// part, rasterised at 1/factor of the scale into a small surface and stretched back.
void paintReduced(cairo_t* target, const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                  double alpha, double factor) {
    Rectangle reduced{pass.clip.x / factor, pass.clip.y / factor, pass.clip.width / factor, pass.clip.height / factor};
    int left = int(std::floor(reduced.x)) - 1, top = int(std::floor(reduced.y)) - 1;
    CairoSurface surface =
        newImageSurface(int(std::ceil(reduced.right())) + 1 - left, int(std::ceil(reduced.bottom())) + 1 - top);
    if (!surface) return;
    CairoContext cr(cairo_create(surface.get()));
    setMatrix(cr.get(),
              contentToDevice.then(Matrix::scaling(1 / factor, 1 / factor)).then(Matrix::translation(-left, -top)));
    paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
    cr.reset();
    cairo_surface_flush(surface.get());

    cairo_save(target);
    cairo_identity_matrix(target);
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_matrix_t toSurface = toCairo(Matrix::scaling(1 / factor, 1 / factor).then(Matrix::translation(-left, -top)));
    cairo_pattern_set_matrix(pattern.get(), &toSurface);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(target, pattern.get());
    cairo_rectangle(target, pass.clip.x, pass.clip.y, pass.clip.width, pass.clip.height);
    cairo_clip(target);
    cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

// Where a tile of a raster lands.
struct ShownTile {
    int left, top;         // the tile's corner in the raster's box
    int deviceX, deviceY;  // that corner on the device
    PixelRect shown;       // the part of the raster the clip shows, device pixels
};

// Calls f(tile, where) for every tile of `raster`, placed for `contentToDevice`, that `clip` shows.
template <class RasterType, class F>
void forEachShownTile(RasterType& raster, const Matrix& contentToDevice, const Rectangle& clip, F&& f) {
    // Whole-pixel placement: the raster is reused as it was made.
    const PixelRect& box = raster.box;
    int x = int(std::lround(contentToDevice.tx)) + box.x0, y = int(std::lround(contentToDevice.ty)) + box.y0;
    PixelRect shown = PixelRect::around(clip).intersection({x, y, x + box.x1 - box.x0, y + box.y1 - box.y0});
    if (shown.isEmpty()) return;
    for (int row = (shown.y0 - y) / kTileSize; row * kTileSize < shown.y1 - y; ++row)
        for (int column = (shown.x0 - x) / kTileSize; column * kTileSize < shown.x1 - x; ++column) {
            int left = column * kTileSize, top = row * kTileSize;
            f(raster.tiles[size_t(row) * size_t(raster.columns) + size_t(column)],
              ShownTile{left, top, x + left, y + top, shown});
        }
}

// A surface of this thread's own over another's pixels: Cairo's reference
// counts are not shared safely between threads, the pixels are only read.
CairoSurface viewOf(cairo_surface_t* surface) {
    return CairoSurface(cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(surface), CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)));
}

}  // namespace

void paintOwnContent(cairo_t* cr, const DisplayObject& object, double alpha, bool smoothing, bool asMask) {
    if (asMask) alpha = 1;
    if (const Graphics* g = graphicsOf(object)) {
        if (asMask) paintGraphicsCoverage(cr, *g);
        else paintGraphics(cr, *g, alpha);
    }
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object); bitmap && bitmap->bitmapData()) {
        const BitmapData& data = *bitmap->bitmapData();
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

struct DisplayRenderer::TileJob {
    const DisplayObject* object;
    RasterPtr raster;  // holds the tile
    size_t tile;
    // Above 0: the tile shows the vector commands before this already (its own pixels, or
    // `grownFrom`'s), and only those from here on are drawn over them.
    size_t from = 0;
    RasterPtr grownFrom;  // the smaller raster whose pixels the tile takes
    // The commands from `from` on are lines added to round strokes: only what they change is painted again.
    bool linesAdded = false;
};

// Tiles to paint: those of transformed rasters after the tiles they sample.
struct DisplayRenderer::Jobs {
    std::vector<TileJob> painted, sampled;
};

// Brings the cache up to date for what a clip shows, lists the tiles to paint
// and records the steps that place them.
class DisplayRenderer::Preparer {
public:
    Preparer(DisplayRenderer& renderer, std::vector<Step>& steps) : renderer_(renderer), steps_(steps) {}

    template <class F>
    void colorGroup(const Rectangle& clip, const ColorTransform& ct, F&& inside) {
        size_t begin = open(GroupStep{clip});
        inside();
        steps_.push_back(ColorGroupEnd{ct});
        close(begin);
    }
    template <class F>
    void scrolled(const Matrix& contentToDevice, const Rectangle& scroll, F&& inside) {
        size_t begin = open(ClipStep{contentToDevice, scroll, contentToDevice.transformRect(scroll)});
        inside();
        steps_.push_back(ClipEnd{});
        close(begin);
    }
    template <class F, class G>
    void masked(const Rectangle& clip, F&& content, G&& coverage) {
        size_t begin = open(GroupStep{clip});
        content();
        steps_.push_back(MaskCoverage{});
        coverage();
        steps_.push_back(MaskEnd{});
        close(begin);
    }
    void own(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice, double alpha,
             const Rectangle& bounds) {
        if (renderer_.caching_ && renderer_.prepareCached(object, contentToDevice, pass.clip, pass.asMask,
                                                          pass.smoothing, alpha, bounds, jobs_, steps_))
            return;
        steps_.push_back(UncachedStep{&object, contentToDevice, pass.clip, bounds, alpha, pass.smoothing, pass.asMask});
        piecewise_ = false;
    }

    const Jobs& jobs() const { return jobs_; }
    bool piecewise() const { return piecewise_; }

private:
    size_t open(Step step) {
        steps_.push_back(std::move(step));
        return steps_.size() - 1;
    }
    // The opening step learns where its steps end, so that compositing elsewhere can pass over them.
    void close(size_t begin) {
        std::visit(
            [this](auto& s) {
                if constexpr (requires { s.end; }) s.end = steps_.size();
            },
            steps_[begin]);
    }

    DisplayRenderer& renderer_;
    std::vector<Step>& steps_;
    Jobs jobs_;
    bool piecewise_ = true;
};

void DisplayRenderer::paintUncached(cairo_t* cr, const UncachedStep& step) {
    Rectangle device = step.contentToDevice.transformRect(step.bounds);
    double extent =
        std::max({std::abs(device.x), std::abs(device.y), std::abs(device.right()), std::abs(device.bottom())});
    Pass pass{{}, step.clip, step.smoothing, step.asMask};
    if (extent > kSafeExtent)
        return paintReduced(cr, pass, *step.object, step.contentToDevice, step.alpha, extent / (kSafeExtent / 2));
    cairo_save(cr);
    setMatrix(cr, step.contentToDevice);
    paintOwnContent(cr, *step.object, step.alpha, step.smoothing, step.asMask);
    cairo_restore(cr);
}

void DisplayRenderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing) {
    Target target = targetOf(cr, contentToDevice);
    Frame frame;
    prepare(frame, object, target.toDevice, target.clip, smoothing);
    composite(cr, frame);
}

void DisplayRenderer::prepare(Frame& frame, const DisplayObject& object, const Matrix& contentToDevice,
                              const Rectangle& deviceClip, bool smoothing) {
    frame.clear();
    Preparer preparer(*this, frame.steps_);
    walkContent(preparer, firstPass(object, contentToDevice, deviceClip, smoothing), object, contentToDevice, 1);
    paintTiles(preparer.jobs().painted);
    paintTiles(preparer.jobs().sampled);
    tilesDrawn_ += preparer.jobs().painted.size();
    tilesTransformed_ += preparer.jobs().sampled.size();
    frame.inPieces_ = preparer.piecewise();
}

void DisplayRenderer::composite(cairo_t* cr, const Frame& frame) const {
    const std::vector<Step>& steps = frame.steps_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Steps wholly outside the context's clip are passed over.
    const PixelRect clip = PixelRect::around({x1, y1, x2 - x1, y2 - y1});
    auto outside = [&](const Rectangle& r) { return PixelRect::around(r).intersection(clip).isEmpty(); };
    std::vector<CairoPattern> maskedContent;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (auto* t = std::get_if<TileStep>(&step)) {
            compositeTile(cr, *t, clip);
        } else if (auto* g = std::get_if<GroupStep>(&step)) {
            if (outside(g->clip)) {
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
            maskedContent.emplace_back(cairo_pop_group(cr));
            cairo_push_group(cr);
        } else if (std::holds_alternative<MaskEnd>(step)) {
            CairoPattern coverage(cairo_pop_group(cr));
            cairo_set_source(cr, maskedContent.back().get());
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
    if (tile.uniform) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
    if (step.alpha >= 1) {
        // Over an opaque source leaves exactly the source: copying is the same and cheaper.
        if (tile.opaque) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, step.alpha);
    }
    cairo_restore(cr);
}

std::optional<DisplayRenderer::Placement> DisplayRenderer::placementOf(const Matrix& contentToDevice,
                                                                       const Rectangle& bounds) {
    Matrix linear{contentToDevice.a, contentToDevice.b, contentToDevice.c, contentToDevice.d, 0, 0};
    // One pixel of margin each side for antialiasing.
    PixelRect box = PixelRect::around(linear.transformRect(bounds), 1);
    int64_t columns = (box.x1 - box.x0 + kTileSize - 1) / kTileSize,
            rows = (box.y1 - box.y0 + kTileSize - 1) / kTileSize;
    if (columns * rows > kMaxTiles) return std::nullopt;
    return Placement{linear, box};
}

bool DisplayRenderer::prepareCached(const DisplayObject& object, const Matrix& contentToDevice, const Rectangle& clip,
                                    bool asMask, bool smoothing, double alpha, const Rectangle& bounds, Jobs& jobs,
                                    std::vector<Step>& steps) {
    std::optional<Placement> placement = placementOf(contentToDevice, bounds);
    if (!placement) return false;
    const Matrix& linear = placement->linear;
    const PixelRect& box = placement->box;
    uint64_t version = contentDigest(object);
    mixDigest(version, smoothing);

    const CacheKey key{&object, asMask};
    CacheEntry& entry = cache_[key];
    const bool sameOwner = entry.raster && !entry.owner.expired() && entry.owner.lock().get() == &object;
    if (!sameOwner) {
        entry.shownLinear = linear;
        entry.heldSince = int64_t(frame_) - kSettleFrames;
    } else if (entry.shownLinear != linear) {
        entry.shownLinear = linear;
        entry.heldSince = int64_t(frame_);
    }
    const bool sameScale = sameOwner && entry.raster->linear == linear;
    const bool sameRaster = sameScale && entry.raster->box == box;
    if (sameOwner && !sameRaster && entry.version == version && warps(entry, linear)) {
        // Drawn from the last raster, transformed, until the transform holds; so that what
        // shows is redrawn then, its place is kept, as the damage tracker bounds it.
        if (!entry.warped || entry.warped->linear != linear || entry.warped->box != box) {
            entry.warped = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
            entry.warped->source = entry.raster;
        }
        warped_[key] = Warp{PixelRect::around(contentToDevice.transformRect(bounds), kContentMargin),
                            entry.heldSince + kSettleFrames};
        entry.raster->lastUsed = frame_;
    } else {
        entry.warped.reset();
        if (!warped_.empty()) warped_.erase(key);
    }
    // A raster made while the transform changes is for this object alone, and goes with the transform.
    const bool settled = int64_t(frame_) - entry.heldSince >= kSettleFrames;
    if (!entry.warped && (!sameRaster || entry.version != version)) {
        const Graphics* graphics = graphicsOf(object);
        std::optional<Rectangle> changed, added, grown;
        if (sameRaster && graphics) {
            added = appendedShapesArea(entry.raster->commands, graphics->commands());
            if (!added && entry.raster->tiles.size() > 1)
                changed = appendedStrokeArea(entry.raster->commands, graphics->commands());
        } else if (sameScale && graphics && grewRightOrDown(entry.raster->box, box)) {
            grown = appendedShapesArea(entry.raster->commands, graphics->commands());
        }
        // Only a raster this object alone shows may change in place; a frame still being
        // composited lets go of it first.
        auto alone = [&] { return entry.raster.use_count() == 1 + long(entry.raster->listed); };
        if ((changed || added) && !alone() && releaseFrames_) releaseFrames_();
        if ((changed || added) && !alone()) changed.reset(), added.reset();
        if (changed || added) {
            // Strokes added: only the tiles they reach are made again. Shapes added: they are
            // drawn over the tiles they reach that are made already.
            unshare(entry.raster);
            Raster& raster = *entry.raster;
            PixelRect reach = PixelRect::around(linear.transformRect(changed ? *changed : *added), kContentMargin);
            const bool linesAdded = changed && repaintsAppendedLines(graphics->commands(), raster.commands.size());
            for (size_t i = 0; i < raster.tiles.size(); ++i) {
                const PixelRect area = raster.tileRect(i);
                if (area.intersection(reach).isEmpty()) continue;
                if ((changed && !linesAdded) || !raster.tiles[i].surface) raster.clearTile(i);
                else jobs.painted.push_back({&object, entry.raster, i, raster.commands.size(), nullptr, linesAdded});
            }
            // Both only add to what the raster shows: the added commands are appended, not the list copied.
            const std::vector<GraphicsCommand>& now = graphics->commands();
            const std::vector<GraphicsCommand> tail(now.begin() + long(raster.commands.size()), now.end());
            const std::vector<uint64_t> versions = bitmapVersionsOf(tail);
            raster.bitmapVersions.insert(raster.bitmapVersions.end(), versions.begin(), versions.end());
            raster.commands.insert(raster.commands.end(), tail.begin(), tail.end());
        } else if (grown) {
            // Shapes added beyond the raster's right or bottom: a larger one takes its pixels, and
            // they are drawn over.
            entry.raster = grownRaster(object, entry.raster, box,
                                       PixelRect::around(linear.transformRect(*grown), kContentMargin), jobs.painted);
        } else if (graphics && settled) {
            entry.raster = sharedRaster(*graphics, asMask, smoothing, linear, box);
        } else {
            entry.raster = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
            if (graphics) {
                entry.raster->commands = graphics->commands();
                entry.raster->bitmapVersions = bitmapVersionsOf(entry.raster->commands);
            }
        }
        entry.owner = object.weak_from_this();
        entry.version = version;
    }
    entry.lastUsed = frame_;
    const RasterPtr& shown = entry.warped ? entry.warped : entry.raster;
    Raster& raster = *shown;
    raster.lastUsed = frame_;
    forEachShownTile(raster, contentToDevice, clip, [&](Tile& tile, const ShownTile& at) {
        const size_t index = size_t(&tile - raster.tiles.data());
        queueTile(object, shown, index, jobs);
        steps.push_back(TileStep{shown, index, at.deviceX, at.deviceY, at.shown, alpha});
    });
    return true;
}

bool DisplayRenderer::warps(const CacheEntry& entry, const Matrix& linear) const {
    if (int64_t(frame_) - entry.heldSince >= kSettleFrames) return false;
    auto [most, least] = stretchOf(entry.raster->linear.inverted().then(linear));
    return most <= kMaxWarpScale && least >= 1 / kMaxWarpScale;
}

void DisplayRenderer::queueTile(const DisplayObject& object, const RasterPtr& raster, size_t index, Jobs& jobs) {
    Tile& tile = raster->tiles[index];
    tile.lastUsed = frame_;
    if (tile.queued) return;
    tile.queued = true;
    if (!raster->source) return jobs.painted.push_back({&object, raster, index});
    jobs.sampled.push_back({&object, raster, index});
    // The source's tiles under this one, a pixel around for the filter.
    const RasterPtr& source = raster->source;
    const PixelRect needed =
        PixelRect::around(raster->sourceMatrix().transformRect(raster->tileRect(index).toRectangle()), 1)
            .intersection(source->box);
    if (needed.isEmpty()) return;
    const int x0 = source->box.x0, y0 = source->box.y0;
    for (int row = (needed.y0 - y0) / kTileSize; row * kTileSize < needed.y1 - y0; ++row)
        for (int column = (needed.x0 - x0) / kTileSize; column * kTileSize < needed.x1 - x0; ++column)
            queueTile(object, source, size_t(row) * size_t(source->columns) + size_t(column), jobs);
}

std::vector<PixelRect> DisplayRenderer::takeSettled(const PixelRect& screen) {
    std::vector<PixelRect> settled;
    for (auto it = warped_.begin(); it != warped_.end();) {
        if (it->second.due > int64_t(frame_)) {
            ++it;
            continue;
        }
        if (PixelRect r = it->second.reach.intersection(screen); !r.isEmpty()) settled.push_back(r);
        it = warped_.erase(it);
    }
    return settled;
}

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
            if (tile.used.isEmpty()) return;
            tile.surface = newImageSurface(tile.used.x1 - tile.used.x0, tile.used.y1 - tile.used.y0);
            tile.offsetX = tile.used.x0;
            tile.offsetY = tile.used.y0;
            cairo_surface_set_device_offset(tile.surface.get(), -tile.offsetX, -tile.offsetY);
            CairoContext cr(cairo_create(tile.surface.get()));
            sampleSource(cr.get(), *job.raster, area, parts);
            cr.reset();
            cairo_surface_flush(tile.surface.get());
            return;
        }
        if (job.grownFrom) tile.surface = pixelsOf(*job.grownFrom, area);
        else if (job.from == 0) tile.surface = newImageSurface(area.x1 - area.x0, area.y1 - area.y0);
        else if (tile.uniform)
            tile.surface = filledSurface(area.x1 - area.x0, area.y1 - area.y0, firstPixel(tile.surface.get()));
        if (!tile.surface) return;
        CairoContext cr(cairo_create(tile.surface.get()));
        setMatrix(cr.get(), job.raster->linear.then(Matrix::translation(-area.x0, -area.y0)));
        if (job.from == 0) paintOwnContent(cr.get(), *job.object, 1, job.raster->smoothing, job.raster->asMask);
        else if (job.linesAdded) repaintAppendedLines(cr.get(), job.raster->commands, job.from, job.raster->asMask);
        else if (job.raster->asMask) paintGraphicsCoverage(cr.get(), *graphicsOf(*job.object), job.from);
        else paintGraphics(cr.get(), *graphicsOf(*job.object), 1, job.from);
        cr.reset();
        cairo_surface_flush(tile.surface.get());
        Coverage coverage = coverageOf(tile.surface.get());
        tile.used = coverage.used;
        tile.opaque = coverage.opaque;
        // A flat tile (a dimmer, a plain background) is kept as its one colour and filled with it.
        tile.uniform = coverage.uniform;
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
    for (const TileJob& job : jobs) job.raster->countTile(job.tile);
}

DisplayRenderer::RasterPtr DisplayRenderer::grownRaster(const DisplayObject& object, const RasterPtr& old,
                                                        const PixelRect& box, const PixelRect& reach,
                                                        std::vector<TileJob>& jobs) {
    const std::vector<GraphicsCommand>& commands = graphicsOf(object)->commands();
    auto raster = std::make_shared<Raster>(box, old->linear, old->asMask, old->smoothing, ledger_);
    for (size_t i = 0; i < raster->tiles.size(); ++i) {
        const PixelRect area = raster->tileRect(i);
        const bool reached = !area.intersection(reach).isEmpty();
        Tile& tile = raster->tiles[i];
        const PixelRect inOld = area.intersection(old->box);
        if (inOld.isEmpty() && !reached) {
            // Nothing was there and nothing comes.
            tile.surface = onePixel(0);
            tile.uniform = tile.queued = true;
            tile.lastUsed = frame_;
            raster->countTile(i);
            continue;
        }
        // The old tiles it covers must all be made; else it is made whole when it shows.
        bool made = true;
        forEachTileWithin(*old, inOld, [&](size_t j) { made = made && old->tiles[j].surface; });
        if (!made) continue;
        tile.queued = true;
        tile.lastUsed = frame_;
        jobs.push_back({&object, raster, i, reached ? old->commands.size() : commands.size(), old});
    }
    raster->commands = commands;
    raster->bitmapVersions = bitmapVersionsOf(commands);
    return raster;
}

template <class F>
void DisplayRenderer::forEachTileWithin(const Raster& raster, const PixelRect& area, F&& f) {
    if (area.isEmpty()) return;
    const int rows = int(raster.tiles.size()) / raster.columns;
    const int c0 = std::max(0, (area.x0 - raster.box.x0) / kTileSize);
    const int c1 = std::min(raster.columns - 1, (area.x1 - 1 - raster.box.x0) / kTileSize);
    const int r0 = std::max(0, (area.y0 - raster.box.y0) / kTileSize);
    const int r1 = std::min(rows - 1, (area.y1 - 1 - raster.box.y0) / kTileSize);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) f(size_t(r) * size_t(raster.columns) + size_t(c));
}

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

DisplayRenderer::Raster::Raster(const PixelRect& area, const Matrix& toDevice, bool coverage, bool smooth, Ledger count)
    : box(area),
      columns((area.x1 - area.x0 + kTileSize - 1) / kTileSize),
      linear(toDevice),
      asMask(coverage),
      smoothing(smooth),
      ledger(std::move(count)) {
    tiles.resize(size_t(columns) * size_t((area.y1 - area.y0 + kTileSize - 1) / kTileSize));
}

DisplayRenderer::Raster::~Raster() { *ledger -= int64_t(bytes); }

Matrix DisplayRenderer::Raster::sourceMatrix() const { return linear.inverted().then(source->linear); }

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
            if (!from.surface || from.used.isEmpty()) continue;
            const PixelRect fromArea = source.tileRect(i);
            // Beyond a pixel around its used part the filter reads only transparent pixels.
            const PixelRect read = PixelRect{fromArea.x0 + from.used.x0 - 1, fromArea.y0 + from.used.y0 - 1,
                                             fromArea.x0 + from.used.x1 + 1, fromArea.y0 + from.used.y1 + 1}
                                       .intersection(fromArea);
            const PixelRect written =
                PixelRect::around(sourceToTile.transformRect(read.toRectangle())).intersection(tile);
            if (!written.isEmpty()) parts.push_back({i, read, written});
        }
    return parts;
}

void DisplayRenderer::sampleSource(cairo_t* cr, const Raster& raster, const PixelRect& area,
                                   const std::vector<SampledPart>& parts) {
    const Raster& source = *raster.source;
    const Matrix tileToSource = Matrix::translation(area.x0, area.y0).then(raster.sourceMatrix());
    const Matrix sourceToTile = tileToSource.inverted();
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
        cairo_save(cr);
        cairo_move_to(cr, corners[0].x, corners[0].y);
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, corners[k].x, corners[k].y);
        cairo_close_path(cr);
        cairo_clip(cr);
        CairoSurface view = viewOf(source.tiles[part.tile].surface.get());
        CairoPattern pattern(cairo_pattern_create_for_surface(view.get()));
        cairo_matrix_t toFrom = toCairo(tileToSource.then(Matrix::translation(-fromArea.x0, -fromArea.y0)));
        cairo_pattern_set_matrix(pattern.get(), &toFrom);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void DisplayRenderer::Raster::countTile(size_t i) {
    Tile& tile = tiles[i];
    const size_t now = tile.surface ? size_t(cairo_image_surface_get_stride(tile.surface.get())) *
                                          size_t(cairo_image_surface_get_height(tile.surface.get()))
                                    : 0;
    bytes += now - tile.bytes;
    *ledger += int64_t(now) - int64_t(tile.bytes);
    tile.bytes = now;
}

void DisplayRenderer::Raster::clearTile(size_t i) {
    bytes -= tiles[i].bytes;
    *ledger -= int64_t(tiles[i].bytes);
    tiles[i] = Tile{};
}

PixelRect DisplayRenderer::Raster::tileRect(size_t i) const {
    int x = box.x0 + int(i % size_t(columns)) * kTileSize, y = box.y0 + int(i / size_t(columns)) * kTileSize;
    return PixelRect{x, y, x + kTileSize, y + kTileSize}.intersection(box);
}

DisplayRenderer::RasterPtr DisplayRenderer::sharedRaster(const Graphics& graphics, bool asMask, bool smoothing,
                                                         const Matrix& linear, const PixelRect& box) {
    const std::vector<GraphicsCommand>& commands = graphics.commands();
    std::vector<uint64_t> versions = bitmapVersionsOf(commands);
    uint64_t digest = commandsDigest(commands);
    for (double v : {linear.a, linear.b, linear.c, linear.d}) mixDouble(digest, v);
    mixDigest(digest, uint64_t(asMask) * 2 + uint64_t(smoothing));
    for (uint64_t v : versions) mixDigest(digest, v);
    auto [first, last] = shared_.equal_range(digest);
    for (auto it = first; it != last; ++it) {
        const Raster& r = *it->second;
        if (r.linear == linear && r.asMask == asMask && r.smoothing == smoothing && r.bitmapVersions == versions &&
            r.commands == commands)
            return it->second;
    }
    auto raster = std::make_shared<Raster>(box, linear, asMask, smoothing, ledger_);
    raster->commands = commands;
    raster->bitmapVersions = std::move(versions);
    raster->digest = digest;
    raster->listed = true;
    shared_.emplace(digest, raster);
    return raster;
}

void DisplayRenderer::unshare(const RasterPtr& raster) {
    if (!raster->listed) return;
    auto [first, last] = shared_.equal_range(raster->digest);
    for (auto it = first; it != last; ++it)
        if (it->second == raster) {
            shared_.erase(it);
            break;
        }
    raster->listed = false;
}

void DisplayRenderer::endFrame() {
    ++frame_;
    if (cachedBytes() > budget_ && (evictedAt_ == 0 || frame_ - evictedAt_ >= kCacheSweepFrames)) evictToBudget();
    if (frame_ % kCacheSweepFrames != 0) return;
    // Tiles scrolled out of sight for a while are dropped, bounding large content to what shows.
    auto dropUnseenTiles = [this](Raster& raster) {
        if (raster.tiles.size() > 1)
            for (size_t i = 0; i < raster.tiles.size(); ++i)
                if (raster.tiles[i].queued && frame_ - raster.tiles[i].lastUsed > kCacheKeepFrames) raster.clearTile(i);
    };
    for (auto it = cache_.begin(); it != cache_.end();) {
        CacheEntry& entry = it->second;
        if (entry.owner.expired() || frame_ - entry.lastUsed > kCacheKeepFrames) {
            it = cache_.erase(it);
            continue;
        }
        dropUnseenTiles(*entry.raster);
        ++it;
    }
    // A raster no object shows is kept a while for content made again.
    for (auto it = shared_.begin(); it != shared_.end();) {
        Raster& raster = *it->second;
        if (it->second.use_count() == 1 && frame_ - raster.lastUsed > kCacheKeepFrames) {
            raster.listed = false;
            it = shared_.erase(it);
            continue;
        }
        dropUnseenTiles(raster);
        ++it;
    }
}

void DisplayRenderer::evictToBudget() {
    // The frame just prepared (frame_ - 1) may still be composited: the tiles it places stay.
    const uint64_t current = frame_ - 1;
    std::vector<std::pair<Raster*, size_t>> idle;
    std::unordered_set<const Raster*> seen;
    auto consider = [&](Raster& raster) {
        if (raster.bytes == 0 || !seen.insert(&raster).second) return;
        for (size_t i = 0; i < raster.tiles.size(); ++i)
            if (raster.tiles[i].bytes > 0 && raster.tiles[i].lastUsed < current) idle.emplace_back(&raster, i);
    };
    for (auto& [key, entry] : cache_) {
        consider(*entry.raster);
        if (entry.warped) consider(*entry.warped);
    }
    for (auto& [digest, raster] : shared_) consider(*raster);
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
        return a.first->tiles[a.second].lastUsed < b.first->tiles[b.second].lastUsed;
    });
    const size_t target = budget_ / 8 * kEvictToEighths;
    for (auto [raster, i] : idle) {
        if (cachedBytes() <= target) break;
        raster->clearTile(i);
    }
    // Shared rasters left empty and shown by nothing are gone for good.
    for (auto it = shared_.begin(); it != shared_.end();) {
        if (it->second.use_count() == 1 && it->second->bytes == 0 && it->second->lastUsed < current) {
            it->second->listed = false;
            it = shared_.erase(it);
        } else {
            ++it;
        }
    }
    evictedAt_ = cachedBytes() > budget_ ? frame_ : 0;
}

size_t cacheBudgetFor(int width, int height, double megabytesAt1080x1920) {
    return size_t(megabytesAt1080x1920 * double(1 << 20) * double(width) * double(height) / (1080.0 * 1920.0));
}

}  // namespace rt
