/*
 * Drives two sprites with one animation each on the shared runner, started together with equal
 * duration. The stored animation pointers are what lets stop, and so the next run, end a motion
 * early.
 */
#include "more_games/Z_PanelMotion.h"

#include "more_games/Z_Animator.h"
#include "runtime/core/display_object_container.h"

namespace more_games {

void Z_PanelMotion::coverArea(rt::Sprite& overlay, double w, double h) {
    // Clearing first lets this be called again for a new size without stacking rectangles.
    overlay.graphics().clear();
    overlay.graphics().beginFill(0x000000);
    overlay.graphics().drawRect(0, 0, w, h);
    overlay.graphics().endFill();
    // Without a parent the order is left alone, so add the overlay to its container beforehand.
    if (auto* parent = overlay.parent()) parent->setChildIndex(&overlay, 0);
}

void Z_PanelMotion::stop() {
    if (overlayAnimation_) overlayAnimation_->kill();
    if (containerAnimation_) containerAnimation_->kill();
}

void Z_PanelMotion::run(double overlayAlpha, double scale, double x, double y, std::function<void()> onEnd) {
    // Must precede the assignments below, which overwrite the only pointers held here to the old
    // animations.
    stop();
    Z_Animator& runner = Z_Animator::main();
    overlayAnimation_ = runner.add(overlay_, kDurationMs, {{"alpha", overlayAlpha}});
    Z_Extras extras;
    // An empty callback adds no entry, so the runner is not handed an empty function to call.
    if (onEnd) extras.emplace_back("endFunction", std::move(onEnd));
    containerAnimation_ =
        runner.add(container_, kDurationMs, {{"scaleX", scale}, {"scaleY", scale}, {"x", x}, {"y", y}}, extras);
}

}  // namespace more_games
