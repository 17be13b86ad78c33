#pragma once
// The 500 ms opening and closing that the panel and the interstitial share:
// the overlay's opacity and the container's scale and position move together,
// linearly. A new motion takes over from one still running, so that two never
// drive the same values.
#include <functional>
#include <memory>

#include "more_games/Z_AnimationObject.h"
#include "runtime/core/sprite.h"

namespace more_games {

class Z_PanelMotion {
public:
    static constexpr int64_t kDurationMs = 500;

    // Draws the overlay black over (0, 0) to (w, h) and puts it behind its siblings.
    static void coverArea(rt::Sprite& overlay, double w, double h);

    Z_PanelMotion(std::shared_ptr<rt::Sprite> overlay, std::shared_ptr<rt::Sprite> container)
        : overlay_(std::move(overlay)), container_(std::move(container)) {}

    // onEnd runs once the container has reached its targets.
    void run(double overlayAlpha, double scale, double x, double y, std::function<void()> onEnd = {});
    // Stops where it stands, no end action.
    void stop();

private:
    std::shared_ptr<rt::Sprite> overlay_;
    std::shared_ptr<rt::Sprite> container_;
    Z_AnimationPtr overlayAnimation_;
    Z_AnimationPtr containerAnimation_;
};

}  // namespace more_games
