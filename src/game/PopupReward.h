#pragma once
// The game's reward popup content: a card whose `image_container` holds the
// prize picture with the picture's origin on the slot's origin.
#include <memory>
#include <string>

#include "quen_store/roulette/RoulettePrizePopupContainer.h"

class PopupReward : public quen_store::roulette::RoulettePrizePopupContainer {
public:
    static constexpr const char* SYMBOL = "PopupReward";
    static constexpr const char* SLOT = "image_container";

    // Built over its art with the slot in place at once, so a picture added
    // before its first frame is kept.
    static std::shared_ptr<PopupReward> create();
    std::string className() const override { return "PopupReward"; }

    void addImage(const rt::DisplayObjectPtr& picture) override;
};
