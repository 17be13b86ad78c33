#pragma once
// The simulated networks' plain, labelled ad art, laid over the part of the
// stage that the device actually shows.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"

namespace rt::ads {

// The device screen in stage units (under show-all it reaches past the stage on two sides).
Rectangle visibleStageArea(const Stage& stage);

// A strip of the visible width and `height`, with `label` in the middle.
std::shared_ptr<Sprite> makeBannerPlaceholder(const Stage& stage, double height, const std::string& label);

// A page over the whole visible area; the first tap on it removes it and runs `closed`.
std::shared_ptr<Sprite> showFullScreenPlaceholder(Stage& stage, const std::string& label, std::function<void()> closed);

}  // namespace rt::ads
