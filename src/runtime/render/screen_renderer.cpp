#include "runtime/render/screen_renderer.h"

#include <utility>

#include "runtime/core/display_object_container.h"
#include "runtime/render/cairo_handles.h"

namespace rt {
namespace {

void digest(const DisplayObject& o, uint64_t& h) {
    mixDigest(h, reinterpret_cast<uintptr_t>(&o));
    mixDigest(h, o.version());
    mixDigest(h, o.visible());
    if (!o.visible()) return;
    mixDigest(h, contentDigest(o));
    if (o.mask()) digest(*o.mask(), h);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        mixDigest(h, c->children().size());
        for (const DisplayObjectPtr& child : c->children()) digest(*child, h);
    }
}

}  // namespace

uint64_t displaySignature(const DisplayObject& root) {
    uint64_t h = 14695981039346656037ull;
    mixDigest(h, displayChangeCount());
    digest(root, h);
    return h | 1;  // never 0, which means "draw"
}

ScreenRenderer::ScreenRenderer(int deviceWidth, int deviceHeight, uint32_t backgroundRgb)
    : screen_(deviceWidth, deviceHeight, false, 0xFF000000 | backgroundRgb), background_(backgroundRgb) {}

void ScreenRenderer::invalidate() {
    signature_ = 0;
    damage_.reset();
}

void ScreenRenderer::setDamageTracking(bool on) {
    tracking_ = on;
    invalidate();
}

bool ScreenRenderer::render(const Stage& stage) {
    uint64_t signature = displaySignature(stage);
    if (signature == signature_) return false;
    signature_ = signature;
    const PixelRect whole{0, 0, screen_.width(), screen_.height()};
    const Matrix toDevice = stage.stageToDevice();
    lastDamage_ = tracking_ ? damage_.update(stage, toDevice, whole) : std::vector{whole};
    CairoSurface surface = surfaceOver(screen_);
    CairoContext cr(cairo_create(surface.get()));
    // One pass clipped to every damaged rectangle: the tree is walked once however many there are.
    for (const PixelRect& r : lastDamage_) cairo_rectangle(cr.get(), r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    cairo_clip(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr.get(), ((background_ >> 16) & 255) / 255.0, ((background_ >> 8) & 255) / 255.0,
                         (background_ & 255) / 255.0);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    if (!lastDamage_.empty()) renderer_.draw(cr.get(), stage, toDevice, false);
    cr.reset();
    finishDrawing(surface.get(), screen_);
    renderer_.endFrame();
    pendingDamage_.insert(pendingDamage_.end(), lastDamage_.begin(), lastDamage_.end());
    pendingDamage_ = mergeRects(std::move(pendingDamage_));
    return true;
}

std::vector<PixelRect> ScreenRenderer::takeDamage() { return std::exchange(pendingDamage_, {}); }

}  // namespace rt
