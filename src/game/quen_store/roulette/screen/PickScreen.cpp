/*
 * Shows the boxes and turns one touch into a prize. Loading takes the flow and builds the layers,
 * and its finish places the boxes and listens on them. A touch locks the screen and starts the
 * box's flip; the box's callback then reaches showPrize, which loads the reward screen with the
 * box's index. The fade is shared with the reward screen.
 */
#include "quen_store/roulette/screen/PickScreen.h"

#include <any>

#include "dorv/force/Animator.h"
#include "dorv/wit/BaseScreenManager.h"
#include "quen_store/roulette/RouletteManager.h"
#include "quen_store/roulette/RouletteMovieClip.h"
#include "quen_store/roulette/screen/RewardScreen.h"
#include "runtime/core/log.h"

namespace quen_store::roulette::screen {

void fadeOut(dorv::wit::GameScreen& screen) {
    screen.startAnimating();
    dorv::force::Animator::summon();
    // The startAnimating above is matched by stopAnimating when the fade ends. The weak pointer
    // keeps the animation from holding the screen alive or touching one that is gone.
    dorv::force::Animator::main()->add(
        screen.container, PickScreen::FADE_MS, {{"alpha", 0}},
        {.endFunction = [weak = std::weak_ptr(std::static_pointer_cast<dorv::wit::GameScreen>(
                             screen.shared_from_this()))](const dorv::will::Arguments&) {
            if (auto self = weak.lock()) self->stopAnimating();
        }});
}

void PickScreen::onLoad(const Param& param) {
    const auto* parameters = std::any_cast<RouletteManager::PickParameters>(&param);
    if (!parameters || !parameters->flow) {
        rt::trace("ERROR: pick screen loaded without its flow");
        return;
    }
    // Set only after the check, so onLoadFinish and showPrize do nothing on a screen loaded
    // without its flow.
    flow_ = parameters->flow;
    if (flow_->background) container->addChild(flow_->background);
    prizeLayer_ = std::make_shared<dorv::force::CoreMovieClip>();
    prizeLayer_->setName("prizeLayer");
    container->addChild(prizeLayer_);
    container->setMouseEnabled(false);
    container->setMouseChildren(false);
    if (parameters->picking) enablePicking();
}

void PickScreen::onLoadFinish() {
    if (!flow_) return;
    for (unsigned i = 0; i < flow_->elements.size(); ++i) {
        const auto& box = flow_->elements[i].clip;
        if (!box) continue;
        // The index in elements, not a count of placed boxes: with no clip at index 1, the third
        // box still gets 2, which the reward screen needs to find its entry.
        box->id = i;
        prizeLayer_->addChild(box);
        auto listener = dorv::force::CoreListener::bound(this, &PickScreen::onPick);
        listener.addTo(*box, rt::MouseEvent::MOUSE_DOWN, false, 0);
        container->enlistEvent(box, rt::MouseEvent::MOUSE_DOWN, listener);
    }
}

void PickScreen::enablePicking() {
    container->setMouseEnabled(true);
    container->setMouseChildren(true);
}

void PickScreen::onPick(rt::MouseEvent& event) {
    auto* box = dynamic_cast<RouletteMovieClip*>(event.currentTarget());
    if (!box) return;
    // One pick per opening.
    container->setMouseEnabled(false);
    container->setMouseChildren(false);
    // The flow also owns the box, which can keep this callback after the screen is gone, so the
    // screen is held weakly. It is set before the flip so that the animation finds it.
    box->onShowPrize =
        [weak = std::weak_ptr(std::static_pointer_cast<PickScreen>(shared_from_this()))](RouletteMovieClip& shown) {
            if (auto self = weak.lock()) self->showPrize(shown);
        };
    box->flip();
}

void PickScreen::showPrize(RouletteMovieClip& box) {
    if (!flow_) return;
    manager().loadScreen(dorv::wit::screenClass<RewardScreen>(), RewardScreen::Parameters{flow_, box.id});
}

void PickScreen::onUnload(const Param&) {
    container->removeAllEventListeners();
    fadeOut(*this);
}

}  // namespace quen_store::roulette::screen
