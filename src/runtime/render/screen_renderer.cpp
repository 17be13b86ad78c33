#include "runtime/render/screen_renderer.h"

#include "runtime/core/bitmap.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/render/cairo_handles.h"

namespace rt {
namespace {

void mix(uint64_t& h, uint64_t v) {
    // One multiply-xorshift step per value: cheap, and order-sensitive.
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
}

void digest(const DisplayObject& o, uint64_t& h) {
    mix(h, reinterpret_cast<uintptr_t>(&o));
    mix(h, o.version());
    mix(h, o.visible());
    if (!o.visible()) return;
    if (auto* s = dynamic_cast<const Shape*>(&o)) mix(h, s->graphics().version());
    if (auto* s = dynamic_cast<const Sprite*>(&o)) mix(h, s->graphics().version());
    if (auto* b = dynamic_cast<const Bitmap*>(&o); b && b->bitmapData()) {
        mix(h, reinterpret_cast<uintptr_t>(b->bitmapData().get()));
        mix(h, b->bitmapData()->version());
    }
    if (o.mask()) digest(*o.mask(), h);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        mix(h, c->children().size());
        for (const DisplayObjectPtr& child : c->children()) digest(*child, h);
    }
}

}  // namespace

uint64_t displaySignature(const DisplayObject& root) {
    uint64_t h = 14695981039346656037ull;
    mix(h, displayChangeCount());
    digest(root, h);
    return h | 1;  // never 0, which means "draw"
}

ScreenRenderer::ScreenRenderer(int deviceWidth, int deviceHeight, uint32_t backgroundRgb)
    : screen_(deviceWidth, deviceHeight, false, 0xFF000000 | backgroundRgb), background_(backgroundRgb) {}

bool ScreenRenderer::render(const Stage& stage) {
    uint64_t signature = displaySignature(stage);
    if (signature == signature_) return false;
    signature_ = signature;
    screen_.fillRect(screen_.rect(), 0xFF000000 | background_);
    CairoSurface surface = surfaceOver(screen_);
    CairoContext cr(cairo_create(surface.get()));
    renderer_.draw(cr.get(), stage, stage.stageToDevice(), false);
    cr.reset();
    finishDrawing(surface.get(), screen_);
    renderer_.endFrame();
    return true;
}

}  // namespace rt
