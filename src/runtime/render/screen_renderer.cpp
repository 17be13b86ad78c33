#include "runtime/render/screen_renderer.h"

#include <algorithm>
#include <utility>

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
    if (auto* children = o.childList()) {
        mixDigest(h, children->size());
        for (const DisplayObjectPtr& child : *children) digest(*child, h);
    }
}

// Below this much damage a band is not worth a thread's wake-up.
constexpr int64_t kMinBandArea = int64_t{256} * 256;

}  // namespace

std::vector<PixelRect> damageBands(const std::vector<PixelRect>& damage, const PixelRect& extent, unsigned count,
                                   int64_t minArea) {
    int64_t total = 0;
    for (const PixelRect& r : damage) total += r.intersection(extent).area();
    count = unsigned(std::clamp<int64_t>(total / std::max<int64_t>(minArea, 1), 1, std::max(count, 1u)));
    std::vector<PixelRect> bands;
    int top = extent.y0;
    int64_t above = 0;
    for (int y = extent.y0; y < extent.y1 && bands.size() + 1 < count; ++y) {
        for (const PixelRect& r : damage)
            if (y >= r.y0 && y < r.y1) above += std::max(0, std::min(r.x1, extent.x1) - std::max(r.x0, extent.x0));
        if (above * count >= total * int64_t(bands.size() + 1)) {
            bands.push_back({extent.x0, top, extent.x1, y + 1});
            top = y + 1;
        }
    }
    bands.push_back({extent.x0, top, extent.x1, extent.y1});
    return bands;
}

uint64_t displaySignature(const DisplayObject& root) {
    uint64_t h = 14695981039346656037ull;
    mixDigest(h, displayChangeCount());
    digest(root, h);
    return h | 1;  // never 0, which means "draw"
}

ScreenRenderer::ScreenRenderer(int deviceWidth, int deviceHeight, uint32_t backgroundRgb, unsigned threads)
    : screen_(deviceWidth, deviceHeight, false, 0xFF000000 | backgroundRgb),
      background_(backgroundRgb),
      bandWorkers_(threads),
      tileWorkers_(threads) {
    renderer_.setWorkers(&tileWorkers_);
    renderer_.setCacheBudget(cacheBudgetFor(deviceWidth, deviceHeight));
    renderer_.setReleaseFrames([this] { finishLast(); });
}

// The bands still being drawn read a drawing's steps and write the screen.
ScreenRenderer::~ScreenRenderer() { bandWorkers_.wait(); }

const BitmapData& ScreenRenderer::screen() const {
    bandWorkers_.wait();
    return screen_;
}

void ScreenRenderer::finishLast() {
    bandWorkers_.wait();
    drawings_[1 - next_].frame.clear();
}

void ScreenRenderer::invalidate() {
    signature_ = 0;
    damage_.reset();
    wholeDamageFrames_ = untrackedLeft_ = 0;
}

std::vector<PixelRect> ScreenRenderer::track(const Stage& stage, const Matrix& toDevice, const PixelRect& whole) {
    ++trackedFrames_;
    return damage_.update(stage, toDevice, whole);
}

void ScreenRenderer::record(const Stage& stage, const Matrix& toDevice, const PixelRect& whole) {
    // What the tracker recorded before the untracked frames is stale: it starts afresh.
    damage_.reset();
    track(stage, toDevice, whole);
    untrackedLeft_ = 0;
}

std::vector<PixelRect> ScreenRenderer::damageOf(const Stage& stage, const Matrix& toDevice, const PixelRect& whole) {
    if (!tracking_) return {whole};
    if (untrackedLeft_ > 0) {
        // The last untracked frame records the picture it draws, for the next frame to be compared with;
        // it counts as the first of a new streak.
        if (--untrackedLeft_ == 0) {
            record(stage, toDevice, whole);
            wholeDamageFrames_ = 1;
        }
        return {whole};
    }
    std::vector<PixelRect> damage = track(stage, toDevice, whole);
    int64_t area = 0;
    for (const PixelRect& r : damage) area += r.area();
    if (area * kLargeDamageDenominator < whole.area() * kLargeDamageNumerator) {
        wholeDamageFrames_ = 0;
        return damage;
    }
    // Most of the screen: one rectangle is cheaper to clip and split than several covering nearly as much.
    // While frame after frame is damaged all over, the tracker's walk is work for nothing. The runs stay
    // short: a small change drawn whole costs far more than a walk.
    if (area < whole.area()) wholeDamageFrames_ = 0;
    else if (++wholeDamageFrames_ >= kWholeDamageStreak) {
        wholeDamageFrames_ = 0;
        untrackedLeft_ = kUntrackedFrames;
    }
    return {whole};
}

void ScreenRenderer::setDamageTracking(bool on) {
    tracking_ = on;
    invalidate();
}

bool ScreenRenderer::render(const Stage& stage) {
    uint64_t signature = displaySignature(stage);
    const bool changed = signature != signature_;
    const PixelRect whole{0, 0, screen_.width(), screen_.height()};
    if (!changed && untrackedLeft_ > 0) {
        // The screen stopped changing all over, and what changes next may be small: compared with the
        // picture on the screen, it is drawn alone.
        record(stage, stage.stageToDevice(), whole);
        wholeDamageFrames_ = 0;
    }
    if (!changed && !renderer_.settling()) return false;
    signature_ = signature;
    // Content drawn from an earlier raster while its transform changed is rasterised again once
    // the transform has held a few frames: until then every frame counts, changed or not, and
    // then its place is redrawn.
    std::vector<PixelRect> settled = renderer_.takeSettled(whole);
    if (!changed && settled.empty()) {
        finishLast();
        renderer_.endFrame();
        return false;
    }
    const Matrix toDevice = stage.stageToDevice();
    // The last frame's bands may still be drawn meanwhile: this frame fills the other drawing, and
    // its new tiles are not among those the last frame places.
    Drawing& drawing = drawings_[next_];
    drawing.damage = changed || !tracking_ ? damageOf(stage, toDevice, whole) : std::vector<PixelRect>{};
    if (tracking_ && !settled.empty()) {
        drawing.damage.insert(drawing.damage.end(), settled.begin(), settled.end());
        drawing.damage = mergeRects(drawing.damage);
    }
    drawing.bands.clear();
    bool inPieces = true;
    if (!drawing.damage.empty()) {
        PixelRect extent = drawing.damage.front();
        for (const PixelRect& r : drawing.damage) extent = extent.united(r);
        renderer_.prepare(drawing.frame, stage, toDevice, extent.toRectangle(), false);
        // Content drawn uncached is drawn from the tree, now, in one piece.
        inPieces = drawing.frame.inPieces();
        drawing.bands =
            inPieces ? damageBands(drawing.damage, extent, bandWorkers_.threads(), kMinBandArea) : std::vector{extent};
    }
    // The screen and the caches' drops wait for the last frame.
    finishLast();
    next_ = 1 - next_;
    renderer_.endFrame();
    screen_.touch();
    auto band = [this, &drawing](size_t i) { drawBand(drawing, drawing.bands[i]); };
    if (!inPieces) drawBand(drawing, drawing.bands.front());
    else if (overlapping_) bandWorkers_.start(drawing.bands.size(), band);
    else bandWorkers_.run(drawing.bands.size(), band);
    pendingDamage_.insert(pendingDamage_.end(), drawing.damage.begin(), drawing.damage.end());
    pendingDamage_ = mergeRects(pendingDamage_);
    return true;
}

void ScreenRenderer::drawBand(const Drawing& drawing, const PixelRect& band) {
    // A surface of this band's own over the screen's pixels; the bands' rows do not meet.
    CairoSurface surface = surfaceOver(screen_);
    CairoContext cr(cairo_create(surface.get()));
    // One pass clipped to every damaged rectangle: the steps are gone through once however many there are.
    for (const PixelRect& damaged : drawing.damage)
        if (PixelRect r = damaged.intersection(band); !r.isEmpty())
            cairo_rectangle(cr.get(), r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    cairo_clip(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr.get(), ((background_ >> 16) & 255) / 255.0, ((background_ >> 8) & 255) / 255.0,
                         (background_ & 255) / 255.0);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    renderer_.composite(cr.get(), drawing.frame);
    cr.reset();
    cairo_surface_flush(surface.get());
}

void ScreenRenderer::setCacheMegabytes(double megabytesAt1080x1920) {
    renderer_.setCacheBudget(cacheBudgetFor(screen_.width(), screen_.height(), std::max(megabytesAt1080x1920, 0.0)));
}

std::vector<PixelRect> ScreenRenderer::takeDamage() { return std::exchange(pendingDamage_, {}); }

}  // namespace rt
