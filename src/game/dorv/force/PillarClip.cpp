/*
 * Places and scales a clip from values engraved when it first reaches the stage, multiplied by its
 * root's current ratios. Arrival also subscribes a resizeable clip to the root's render event, and
 * each such event runs draw, which moves, scales and then calls the onRedraw hook. Working from
 * the engraved base rather than the current place keeps repeated redraws from compounding. The
 * root is held weakly, so it is locked for each use.
 */
#include "dorv/force/PillarClip.h"

#include <cmath>

#include "dorv/force/Core.h"
#include "dorv/force/SpecialEvent.h"
#include "dorv/will/SoundManager.h"
#include "runtime/services/value.h"

namespace dorv::force {

PillarClip::PillarClip(const std::shared_ptr<Core>& root) : root_(root) {
    // Ahead of listeners of default priority, so that they see the engraved clip.
    CoreMovieClip::addEventListener(rt::Event::ADDED_TO_STAGE, this, &PillarClip::onFirstStage, false, 3);
}

std::shared_ptr<Pillar> PillarClip::pillar() const { return std::dynamic_pointer_cast<Pillar>(root_.lock()); }

// Removes itself first, so a later return to the stage does not engrave an already scaled clip: x
// 10 drawn at ratio 2 would become a base of 20 and then be drawn at 40.
void PillarClip::onFirstStage(rt::Event&) {
    CoreMovieClip::removeEventListener(rt::Event::ADDED_TO_STAGE, this, &PillarClip::onFirstStage, false);
    arrived_ = true;
    engrave();
    setResizeable(is_resizeable);
}

void PillarClip::engrave() {
    baseX = x();
    baseY = y();
    baseWidth = width();
    baseHeight = height();
    baseScaleX = scaleX();
    baseScaleY = scaleY();
}

void PillarClip::setResizeable(bool value) {
    is_resizeable = value;
    // Before the clip has arrived only the flag is kept; onFirstStage passes it back in here to
    // subscribe then.
    if (arrived_) listenForRedraws(value);
}

void PillarClip::listenForRedraws(bool on) {
    auto root = pillar();
    if (!root) return;
    // Bound to this clip, the listener does not keep it alive.
    if (on) root->addEventListener(Core::EVENT_RENDER, this, &PillarClip::drawOn, false, 2);
    else root->removeEventListener(Core::EVENT_RENDER, this, &PillarClip::drawOn);
}

void PillarClip::registerAndRefresh() {
    arrived_ = true;
    setResizeable(true);
    engrave();
    draw();
}

void PillarClip::clearBaseScaling() {
    baseScaleX = 1;
    baseScaleY = 1;
}

void PillarClip::draw() {
    if (!pillar() || !is_resizeable || (resizeOnce && hasRisizedOnce_gc)) return;
    translate();
    resize();
    onRedraw();
    hasRisizedOnce_gc = true;
}

void PillarClip::translate() {
    auto root = pillar();
    setX(baseX * root->ratioX);
    setY(baseY * root->ratioY);
}

// A smaller ratio of 0.756 gives 75.6 + 1, cut to 76, so 0.76. It needs a Pillar root, which draw
// checks before resize gets here.
double PillarClip::fitScale() const { return std::trunc(pillar()->minRatio * 100 + 1) / 100; }

void PillarClip::resize() {
    auto root = pillar();
    if (constantProportions) {
        const double s = fitScale();
        setScaleX(s * baseScaleX);
        setScaleY(s * baseScaleY);
        return;
    }
    setScaleX(root->ratioX * baseScaleX);
    setScaleY(root->ratioY * baseScaleY);
}

void Background::resize() {
    auto root = pillar();
    if (constantProportions) {
        const double cover = std::trunc(std::max(root->ratioX, root->ratioY) * 100) / 100;
        setScaleX(cover * baseScaleX);
        setScaleY(cover * baseScaleY);
        return;
    }
    setWidth(baseWidth * root->ratioX);
    setHeight(baseHeight * root->ratioY);
    // Sent only when the axes scale separately, and before draw calls onRedraw.
    SpecialEvent resized(EVENT_RESIZE, rt::Value(rt::Value::Map{{"ratioX", root->ratioX}, {"ratioY", root->ratioY}}));
    dispatchEvent(resized);
}

void PillarClip::playSound(const std::string& sound) {
    auto root = root_.lock();
    if (!stage() || !root) return;
    if (auto manager = root->soundManager.lock()) sounds->rebirth(manager, sound);
}

void PillarClip::stackSound(const std::string& sound) {
    sounds->addSound(sound);
    auto root = root_.lock();
    if (!root) return;
    if (auto manager = root->soundManager.lock()) manager->play(sounds);
}

}  // namespace dorv::force
