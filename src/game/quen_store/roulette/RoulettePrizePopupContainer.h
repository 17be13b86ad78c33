#pragma once
// The content of the reward popup: a clip with a slot for the prize picture.
#include <memory>
#include <string>

#include "runtime/core/movie_clip.h"

namespace quen_store::roulette {

class RoulettePrizePopupContainer : public rt::MovieClip {
public:
    std::string className() const override { return "RoulettePrizePopupContainer"; }

    // The slot's only picture becomes this one, centred on the slot's origin.
    virtual void addImage(const rt::DisplayObjectPtr& picture);
    // Called when the prize is about to be shown.
    virtual void show() {}

    std::shared_ptr<rt::DisplayObjectContainer> reward_image_container;
    std::string prize_id;
    bool has_overlay = true;
};

}  // namespace quen_store::roulette
