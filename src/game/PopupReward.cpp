/*
 * Builds the reward card and guarantees that it has a picture slot, adding an empty one when the
 * art has none.
 */
#include "PopupReward.h"

#include "com/utils/Assets.h"
#include "runtime/core/sprite.h"

std::shared_ptr<PopupReward> PopupReward::create() {
    auto popup = com::utils::Assets::make<PopupReward>(SYMBOL);
    popup->reward_image_container = popup->getChildByNameAs<rt::DisplayObjectContainer>(SLOT);
    if (!popup->reward_image_container) {
        auto slot = std::make_shared<rt::Sprite>();
        slot->setName(SLOT);
        popup->addChild(slot);
        popup->reward_image_container = slot;
    }
    return popup;
}

void PopupReward::addImage(const rt::DisplayObjectPtr& picture) {
    RoulettePrizePopupContainer::addImage(picture);
    // Only a picture the base class placed directly in the slot is moved; null or one placed
    // elsewhere stays as it is.
    if (!picture || picture->parent() != reward_image_container.get()) return;
    picture->setX(0);
    picture->setY(0);
}
