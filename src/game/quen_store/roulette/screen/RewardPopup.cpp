/*
 * Shows the host's prize container as the popup's background and adds a close mark to the popup.
 */
#include "quen_store/roulette/screen/RewardPopup.h"

#include "quen_store/QUENStore.h"
#include "quen_store/roulette/RoulettePrizePopupContainer.h"

namespace quen_store::roulette::screen {

RewardPopup::RewardPopup(dorv::wit::BaseScreenManager& screenManager,
                         std::shared_ptr<RoulettePrizePopupContainer> content, bool withOverlay)
    : Popup(screenManager, withOverlay), content_(std::move(content)) {}

void RewardPopup::generateBackground() { background = content_; }

void RewardPopup::createX() {
    // Made once and kept; if the art has no such symbol it stays null and the popup goes without.
    if (!x_mark) x_mark = QUENStore::createX(*manager);
    if (x_mark) addChild(x_mark);
}

}  // namespace quen_store::roulette::screen
