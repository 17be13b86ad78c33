/*
 * Shows the picked prize and waits for a release to end the opening. Preloading fills the host's
 * container and makes the popup around it; the load's finish shows the popup, reports the prize
 * and starts listening on the stage, where the first release asks the flow to close. Unloading
 * destroys the popup and fades the screen.
 */
#include "quen_store/roulette/screen/RewardScreen.h"

#include <any>

#include "dorv/force/Core.h"
#include "dorv/wit/BaseScreenManager.h"
#include "quen_store/roulette/RouletteManager.h"
#include "quen_store/roulette/RoulettePrizePopupContainer.h"
#include "quen_store/roulette/screen/PickScreen.h"
#include "quen_store/roulette/screen/RewardPopup.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"

namespace quen_store::roulette::screen {

RewardScreen::~RewardScreen() { stopListeningToStage(); }

void RewardScreen::onPreload(const Param& param) {
    const auto* parameters = std::any_cast<Parameters>(&param);
    // Indexes start at zero, so with three boxes 2 is the last one accepted. A refused load leaves
    // flow_ null, and onLoadFinish then does nothing.
    if (!parameters || !parameters->flow || parameters->box >= parameters->flow->elements.size()) {
        rt::trace("ERROR: reward screen loaded without its flow or box");
        return;
    }
    flow_ = parameters->flow;
    const RouletteObject& box = flow_->elements[parameters->box];
    if (flow_->reward_background) container->addChild(flow_->reward_background);
    if (const auto& content = flow_->popup_container) {
        content->addImage(box.object_image);
        content->prize_id = box.id;
        content->show();
        popup_ = dorv::wit::Popup::make<RewardPopup>(manager(), content, content->has_overlay);
        popup_->init(*manager().getRoot());
        popup_->SHOW_TIME = POPUP_SHOW_MS;
    }
    // Has to be set before onLoadFinish, where prizePicked sends it with the event.
    flow_->picked_reward_id = box.id;
}

void RewardScreen::onLoadFinish() {
    if (!flow_) return;
    if (popup_) popup_->show();
    flow_->prizePicked();
    if (auto stage = manager().getRoot()->stage()) {
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &RewardScreen::onStageUp);
        stage_ = stage->shared_from_this();
    }
}

void RewardScreen::onStageUp(rt::Event&) {
    // Stops listening first, so a second release does not ask for another close.
    stopListeningToStage();
    if (flow_) flow_->close();
}

void RewardScreen::stopListeningToStage() {
    if (auto stage = stage_.lock())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &RewardScreen::onStageUp);
    stage_.reset();
}

void RewardScreen::onUnload(const Param&) {
    stopListeningToStage();
    // The popup was set up on the root, not added to this screen's container, so it is closed
    // separately from the fade.
    if (popup_) popup_->destroy();
    fadeOut(*this);
}

}  // namespace quen_store::roulette::screen
