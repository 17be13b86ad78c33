/*
 * Shrinks a button while it is pressed and shifts it by the side margin when it joins the stage.
 * The setup waits for ADDED_TO_STAGE because the shift needs the stage's size. That handler
 * removes itself first, so the shift is applied once.
 */
#include "com/utils/BasicButon.h"
#include "com/utils/ScreenServices.h"

#include <algorithm>

#include "runtime/core/stage.h"

namespace com::utils {

namespace {
constexpr double kPressedScale = 0.9;

void setScale(rt::DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}
}  // namespace

BasicButon::BasicButon() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &BasicButon::onAddedToStage); }

// The half of the stage that x lies in picks the direction: with a width of 800 and a margin of
// 50, x 100 becomes 50 and x 700 becomes 750. An x exactly in the middle moves right.
void BasicButon::pinToEdge(rt::DisplayObject& object, const rt::Stage& stage, bool alwaysRise) {
    const double margin = ScreenServices::sideMargin();
    object.setX(object.x() < stage.stageWidth() / 2 ? object.x() - margin : object.x() + margin);
    if (alwaysRise || object.y() < stage.stageHeight() / 2) object.setY(object.y() - kRiseInUpperHalf);
}

void BasicButon::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &BasicButon::onAddedToStage);
    setButtonMode(true);
    addEventListener(rt::MouseEvent::CLICK, this, &BasicButon::onButtonClicked);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BasicButon::onPressed);
    addEventListener(rt::MouseEvent::ROLL_OUT, this, &BasicButon::onReleasedOff);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &BasicButon::onRemovedFromStage);
    // Exempt names keep their place but still react to presses, as the listeners are already
    // added.
    if (std::find(kExemptNames.begin(), kExemptNames.end(), name()) != kExemptNames.end()) return;
    // Judged in the parent's coordinates, so a button inside a panel goes by its place in that panel.
    if (const rt::Stage* onStage = stage()) pinToEdge(*this, *onStage, false);
}

void BasicButon::onButtonClicked(rt::MouseEvent&) { setScale(*this, 1); }

void BasicButon::onPressed(rt::MouseEvent&) { setScale(*this, kPressedScale); }

// Restores the size when the finger slides off before release, since no CLICK would do it then.
void BasicButon::onReleasedOff(rt::MouseEvent&) { setScale(*this, 1); }

void BasicButon::onRemovedFromStage(rt::Event&) {
    removeEventListener(rt::MouseEvent::CLICK, this, &BasicButon::onButtonClicked);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BasicButon::onPressed);
    removeEventListener(rt::MouseEvent::ROLL_OUT, this, &BasicButon::onReleasedOff);
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &BasicButon::onRemovedFromStage);
}

}  // namespace com::utils
