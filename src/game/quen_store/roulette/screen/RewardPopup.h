#pragma once
// The popup that shows the prize: the host's container is its background,
// with the close mark in the screen's corner; it does no fitting of its own.
#include <memory>
#include <string>

#include "dorv/wit/Popup.h"

namespace quen_store::roulette {
class RoulettePrizePopupContainer;
}

namespace quen_store::roulette::screen {

class RewardPopup : public dorv::wit::Popup {
public:
    RewardPopup(dorv::wit::BaseScreenManager& screenManager, std::shared_ptr<RoulettePrizePopupContainer> content,
                bool withOverlay);
    std::string className() const override { return "RewardPopup"; }

    void generateBackground() override;
    void generateContent() override { createX(); }
    void resizeBackground() override {}
    void createX();

    rt::DisplayObjectPtr x_mark;

private:
    std::shared_ptr<RoulettePrizePopupContainer> content_;
};

}  // namespace quen_store::roulette::screen
