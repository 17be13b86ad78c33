/*
 * A painted dot starts as its own clip in moving_, goes to settled_ when its fade-in ends, and
 * becomes a circle in bakedDots_ once a batch is full. Washing takes dots from any of these stages
 * back through moving_, marked "washing", until their shrink ends and they leave the layer. The
 * gate is closed by paint and opened by the end of the fade or by clear.
 */
#include "com/screens/PaintDots.h"

#include <algorithm>

#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/time/tween.h"

namespace com::screens {
namespace {

constexpr uint32_t kBakedFill = 0xFFFFFF;  // a mask counts its fills whatever their colour

std::weak_ptr<rt::PropertyTarget> tweenTarget(const std::shared_ptr<rt::DisplayObject>& object) { return object; }

void dropFrom(std::vector<std::shared_ptr<rt::DisplayObject>>& list, const rt::DisplayObject* dot) {
    list.erase(std::remove_if(list.begin(), list.end(), [dot](const auto& d) { return d.get() == dot; }), list.end());
}

}  // namespace

PaintDots::PaintDots(std::shared_ptr<rt::DisplayObjectContainer> layer) : layer_(std::move(layer)) {
    // Without a layer baked_ stays null too, and paint and wash return at once.
    if (!layer_) return;
    baked_ = std::make_shared<rt::Shape>();
    baked_->setName("bakedDots");
    layer_->addChild(baked_);
}

PaintDots::~PaintDots() { stopTweens(); }

void PaintDots::stopTweens() {
    // Covers every dot with a running tween: paint and shrinkAway list a dot here before they
    // start one.
    for (const auto& dot : moving_) rt::Tween::killTweensOf(dot.get());
}

bool PaintDots::paint(rt::Point at) {
    if (!layer_ || !gateOpen_) return false;
    auto dot = utils::Assets::create(DOT_SYMBOL);
    if (!dot) {
        rt::trace(std::string("ERROR: art has no symbol ") + DOT_SYMBOL);
        return false;
    }
    dot->setX(at.x);
    dot->setY(at.y);
    dot->setAlpha(0);
    layer_->addChild(dot);
    moving_.push_back(dot);
    // Closed only after the dot exists, so missing art leaves the gate open.
    gateOpen_ = false;
    // The completion holds a bare this; the expired token tells it that the object is gone.
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<rt::DisplayObject> weakDot = dot;
    rt::Tween::to(tweenTarget(dot), kFadeInSeconds, {{"alpha", 1}}, {.onComplete = [this, alive, weakDot] {
                      if (alive.expired()) return;
                      // Comes before the lock so that the gate opens even if the dot itself no
                      // longer exists.
                      gateOpen_ = true;
                      if (auto in = weakDot.lock()) settled(in);
                  }});
    return true;
}

void PaintDots::settled(const std::shared_ptr<rt::DisplayObject>& dot) {
    // A dot washed during its fade-in stays in moving_, where the end of its shrink looks for it;
    // settling it could bake a dot that is on its way out.
    if (dot->hasField("washing")) return;
    dropFrom(moving_, dot.get());
    settled_.push_back(dot);
    if (settled_.size() >= kBakeBatch) bake();
}

void PaintDots::bake() {
    for (const auto& dot : settled_) {
        const rt::Rectangle box = dot->getBounds(layer_.get());
        // Measured in layer units, a box at 10, 20 of size 30 x 30 gives centre 25, 35 and radius
        // 15; an uneven box takes its longer side.
        bakedDots_.push_back({{box.x + box.width / 2, box.y + box.height / 2}, std::max(box.width, box.height) / 2});
        if (baked_) baked_->graphics().beginFill(kBakedFill);
        if (baked_)
            baked_->graphics().drawCircle(bakedDots_.back().centre.x, bakedDots_.back().centre.y,
                                          bakedDots_.back().radius);
        layer_->removeChild(dot.get());
    }
    settled_.clear();
}

void PaintDots::redrawBaked() {
    if (!baked_) return;
    baked_->graphics().clear();
    for (const Baked& dot : bakedDots_) {
        baked_->graphics().beginFill(kBakedFill);
        baked_->graphics().drawCircle(dot.centre.x, dot.centre.y, dot.radius);
    }
}

void PaintDots::shrinkAway(const std::shared_ptr<rt::DisplayObject>& dot) {
    dot->setField("washing", true);
    // A dot still fading in is already listed, and a second entry would make clipCount too high.
    if (std::find(moving_.begin(), moving_.end(), dot) == moving_.end()) moving_.push_back(dot);
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<rt::DisplayObject> weakDot = dot;
    rt::Tween::to(tweenTarget(dot), kWashSeconds, {{"scale", 0}}, {.onComplete = [this, alive, weakDot] {
                      auto gone = weakDot.lock();
                      if (alive.expired() || !gone) return;
                      dropFrom(moving_, gone.get());
                      if (auto* holder = gone->parent()) holder->removeChild(gone.get());
                  }});
}

void PaintDots::wash(const rt::Rectangle& stageZone) {
    if (!layer_) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> touched;
    for (const auto* list : {&settled_, &moving_})
        for (const auto& dot : *list)
            if (!dot->hasField("washing") && dot->getBounds(nullptr).intersects(stageZone)) touched.push_back(dot);
    // Works on a separate list because both steps change the lists that were just searched.
    for (const auto& dot : touched) {
        dropFrom(settled_, dot.get());
        shrinkAway(dot);
    }
    // Baked dots under the tool come back as clips that shrink like the others.
    const rt::Point topLeft = layer_->globalToLocal({stageZone.x, stageZone.y});
    // Two opposite corners describe the whole zone as long as the layer is neither rotated nor
    // mirrored against the stage.
    const rt::Point bottomRight = layer_->globalToLocal({stageZone.right(), stageZone.bottom()});
    const rt::Rectangle zone{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    std::vector<Baked> kept;
    std::vector<Baked> washed;
    for (const Baked& dot : bakedDots_) {
        const rt::Rectangle box{dot.centre.x - dot.radius, dot.centre.y - dot.radius, 2 * dot.radius, 2 * dot.radius};
        (box.intersects(zone) ? washed : kept).push_back(dot);
    }
    if (washed.empty()) return;
    bakedDots_ = std::move(kept);
    // The circles go before their clips appear; otherwise the mask would stay revealed beneath the
    // shrinking dots.
    redrawBaked();
    for (const Baked& dot : washed) {
        auto clip = utils::Assets::create(DOT_SYMBOL);
        // The circle is already gone, so without a clip the dot just vanishes at once.
        if (!clip) continue;
        clip->setX(dot.centre.x);
        clip->setY(dot.centre.y);
        layer_->addChild(clip);
        shrinkAway(clip);
    }
}

void PaintDots::clear() {
    stopTweens();
    for (const auto* list : {&settled_, &moving_})
        for (const auto& dot : *list)
            if (layer_ && dot->parent() == layer_.get()) layer_->removeChild(dot.get());
    settled_.clear();
    moving_.clear();
    bakedDots_.clear();
    redrawBaked();
    // A fade-in cut short never opens the gate itself.
    gateOpen_ = true;
}

size_t PaintDots::count() const {
    size_t washing = 0;
    for (const auto& dot : moving_) washing += dot->hasField("washing") ? 1 : 0;
    // With 64 baked, 3 settled and 2 moving, one of them washing, this gives 64 + 3 + 2 - 1 = 68.
    return bakedDots_.size() + settled_.size() + moving_.size() - washing;
}

size_t PaintDots::clipCount() const { return settled_.size() + moving_.size(); }

}  // namespace com::screens
