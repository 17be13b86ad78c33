/*
 * Puts a prize picture in the popup's slot, taking out the one before it.
 */
#include "quen_store/roulette/RoulettePrizePopupContainer.h"

#include "runtime/core/log.h"

namespace quen_store::roulette {

void RoulettePrizePopupContainer::addImage(const rt::DisplayObjectPtr& picture) {
    if (!reward_image_container || !picture) {
        rt::trace("ERROR: roulette prize popup: no picture slot");
        return;
    }
    if (reward_image_container->numChildren() > 0) reward_image_container->removeChildAt(0);
    reward_image_container->addChildAt(picture, 0);
    // Moved back by half its size: a picture 100 wide gets x = -50.
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height() / 2);
}

}  // namespace quen_store::roulette
