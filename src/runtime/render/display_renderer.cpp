#include "runtime/render/display_renderer.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "runtime/core/bitmap.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

// Cache surfaces above this many pixels are not kept; such content draws straight to the target.
constexpr double kMaxCachePixels = 2048.0 * 2048.0;
// Frames an unused cache entry survives (an object taken off and put back soon keeps it).
constexpr uint64_t kCacheKeepFrames = 90;
// Device coordinates beyond this overflow Cairo's fixed-point paths; content
// reaching further is drawn at a reduced scale and stretched back.
constexpr double kSafeExtent = double(1 << 22);

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
    return nullptr;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

bool invertible(const Matrix& m) { return std::abs(m.a * m.d - m.b * m.c) > 1e-12; }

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

bool colorsTransformed(const ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0;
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

void DisplayRenderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& contentToDevice, bool smoothing) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Device space of the target: the context's own matrix is the caller's business.
    cairo_save(cr);
    Matrix base = currentMatrix(cr);
    Rectangle clip = base.transformRect({x1, y1, x2 - x1, y2 - y1});
    Matrix toDevice = contentToDevice.then(base);
    // concatenatedMatrix maps the content to the tree's top; its inverse brings the top back.
    Pass pass{cr, object.concatenatedMatrix().inverted().then(toDevice), clip, smoothing};
    drawContent(pass, object, toDevice, 1);
    cairo_restore(cr);
}

void DisplayRenderer::drawObject(const Pass& pass, const DisplayObject& object, const Matrix& parentToDevice,
                                 double alpha) {
    bool asMask = pass.asMask;
    if (!object.visible() && !asMask) return;
    if (object.maskUseCount() > 0 && !asMask) return;
    double a = asMask ? 1 : alpha * object.alpha();
    if (a <= 0) return;
    Matrix contentToDevice = object.contentMatrix().then(parentToDevice);
    if (!invertible(contentToDevice)) return;
    Rectangle bounds = contentToDevice.transformRect(object.localBounds());
    if (!bounds.intersects(pass.clip)) return;

    const ColorTransform& ct = object.colorTransform();
    if (!asMask && colorsTransformed(ct)) {
        cairo_push_group(pass.cr);
        drawContent(pass, object, contentToDevice, a);
        CairoPattern group(cairo_pop_group(pass.cr));
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(group.get(), &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            applyColorTransform(surface, ct);
        cairo_set_source(pass.cr, group.get());
        cairo_paint(pass.cr);
        return;
    }
    drawContent(pass, object, contentToDevice, a);
}

void DisplayRenderer::drawContent(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                  double alpha) {
    Pass inner = pass;
    bool clipped = false;
    if (const auto& scroll = object.scrollRect()) {
        // The scroll rectangle is in the content's own units, after the scroll offset.
        Matrix m = contentToDevice;
        inner.clip = pass.clip.intersection(m.transformRect(*scroll));
        if (inner.clip.isEmpty()) return;
        cairo_save(pass.cr);
        setMatrix(pass.cr, m);
        cairo_rectangle(pass.cr, scroll->x, scroll->y, scroll->width, scroll->height);
        cairo_identity_matrix(pass.cr);
        cairo_clip(pass.cr);
        clipped = true;
    }
    if (object.mask() && !pass.asMask) {
        drawMasked(inner, object, contentToDevice, alpha);
    } else {
        drawOwn(inner, object, contentToDevice, alpha);
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
            for (const DisplayObjectPtr& child : container->children())
                drawObject(inner, *child, contentToDevice, alpha);
    }
    if (clipped) cairo_restore(pass.cr);
}

void DisplayRenderer::drawMasked(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                 double alpha) {
    const DisplayObject& mask = *object.mask();
    cairo_push_group(pass.cr);
    drawOwn(pass, object, contentToDevice, alpha);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const DisplayObjectPtr& child : container->children())
            drawObject(pass, *child, contentToDevice, alpha);
    CairoPattern content(cairo_pop_group(pass.cr));

    // The mask clips by its shape wherever it stands in the tree.
    Pass maskPass = pass;
    maskPass.asMask = true;
    cairo_push_group(pass.cr);
    Matrix maskParentToDevice = mask.parent() ? mask.parent()->concatenatedMatrix().then(pass.topToDevice)
                                              : pass.topToDevice;
    drawObject(maskPass, mask, maskParentToDevice, 1);
    CairoPattern coverage(cairo_pop_group(pass.cr));

    cairo_save(pass.cr);
    cairo_identity_matrix(pass.cr);
    cairo_set_source(pass.cr, content.get());
    cairo_mask(pass.cr, coverage.get());
    cairo_restore(pass.cr);
}

void DisplayRenderer::drawOwn(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                              double alpha) {
    Rectangle own = object.ownContentBounds();
    if (own.isEmpty()) return;
    if (!contentToDevice.transformRect(own).intersects(pass.clip)) return;
    bool bitmap = dynamic_cast<const Bitmap*>(&object) != nullptr;
    if (caching_ && !bitmap) {
        const Graphics* g = graphicsOf(object);
        uint64_t version = g ? g->version() : object.version();
        if (drawCached(pass, object, contentToDevice, alpha, version, own)) return;
    }
    Rectangle device = contentToDevice.transformRect(own);
    double extent = std::max({std::abs(device.x), std::abs(device.y), std::abs(device.right()), std::abs(device.bottom())});
    if (extent > kSafeExtent) return drawReduced(pass, object, contentToDevice, alpha, extent / (kSafeExtent / 2));
    cairo_save(pass.cr);
    setMatrix(pass.cr, contentToDevice);
    paintOwnContent(pass.cr, object, alpha, pass.smoothing, pass.asMask);
    cairo_restore(pass.cr);
}

void DisplayRenderer::drawReduced(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                  double alpha, double factor) {
    // The visible part, rasterised at 1/factor of the scale into a small surface and stretched back.
    Rectangle reduced{pass.clip.x / factor, pass.clip.y / factor, pass.clip.width / factor, pass.clip.height / factor};
    int left = int(std::floor(reduced.x)) - 1, top = int(std::floor(reduced.y)) - 1;
    CairoSurface surface = newImageSurface(int(std::ceil(reduced.right())) + 1 - left,
                                           int(std::ceil(reduced.bottom())) + 1 - top);
    if (!surface) return;
    CairoContext cr(cairo_create(surface.get()));
    setMatrix(cr.get(), contentToDevice.then(Matrix::scaling(1 / factor, 1 / factor)).then(Matrix::translation(-left, -top)));
    paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
    cr.reset();
    cairo_surface_flush(surface.get());

    cairo_save(pass.cr);
    cairo_identity_matrix(pass.cr);
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_matrix_t toSurface = toCairo(Matrix::scaling(1 / factor, 1 / factor).then(Matrix::translation(-left, -top)));
    cairo_pattern_set_matrix(pattern.get(), &toSurface);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(pass.cr, pattern.get());
    cairo_rectangle(pass.cr, pass.clip.x, pass.clip.y, pass.clip.width, pass.clip.height);
    cairo_clip(pass.cr);
    cairo_paint_with_alpha(pass.cr, alpha);
    cairo_restore(pass.cr);
}

bool DisplayRenderer::drawCached(const Pass& pass, const DisplayObject& object, const Matrix& contentToDevice,
                                 double alpha, uint64_t version, const Rectangle& bounds) {
    Matrix linear{contentToDevice.a, contentToDevice.b, contentToDevice.c, contentToDevice.d, 0, 0};
    Rectangle area = linear.transformRect(bounds);
    // One pixel of margin each side for antialiasing.
    int left = int(std::floor(area.x)) - 1, top = int(std::floor(area.y)) - 1;
    int width = int(std::ceil(area.right())) + 1 - left, height = int(std::ceil(area.bottom())) + 1 - top;
    if (double(width) * double(height) > kMaxCachePixels) return false;

    CacheEntry& entry = cache_[CacheKey{&object, pass.asMask}];
    bool fresh = !entry.surface || entry.owner.expired() || entry.owner.lock().get() != &object ||
                 entry.version != version || entry.a != linear.a || entry.b != linear.b || entry.c != linear.c ||
                 entry.d != linear.d;
    if (fresh) {
        entry.surface = newImageSurface(width, height);
        if (!entry.surface) return true;  // nothing to show
        CairoContext cr(cairo_create(entry.surface.get()));
        setMatrix(cr.get(), linear.then(Matrix::translation(-left, -top)));
        paintOwnContent(cr.get(), object, 1, pass.smoothing, pass.asMask);
        cr.reset();
        cairo_surface_flush(entry.surface.get());
        entry.owner = object.weak_from_this();
        entry.version = version;
        entry.a = linear.a, entry.b = linear.b, entry.c = linear.c, entry.d = linear.d;
        entry.offsetX = left, entry.offsetY = top;
    }
    entry.lastUsed = frame_;
    cairo_save(pass.cr);
    cairo_identity_matrix(pass.cr);
    double x = std::round(contentToDevice.tx) + entry.offsetX, y = std::round(contentToDevice.ty) + entry.offsetY;
    cairo_set_source_surface(pass.cr, entry.surface.get(), x, y);
    if (alpha >= 1) {
        cairo_rectangle(pass.cr, x, y, cairo_image_surface_get_width(entry.surface.get()),
                        cairo_image_surface_get_height(entry.surface.get()));
        cairo_fill(pass.cr);
    } else {
        cairo_paint_with_alpha(pass.cr, alpha);
    }
    cairo_restore(pass.cr);
    return true;
}

void DisplayRenderer::endFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > kCacheKeepFrames)
            it = cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace rt
