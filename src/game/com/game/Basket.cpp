/*
 * Turns finger drags into eased sideways movement. A press records the grip point, frames move the
 * basket, and a release just stops the destination from being updated. Listening starts when the
 * basket reaches the stage, and the controller then switches it off and on around pauses.
 */
#include "com/game/Basket.h"

#include <algorithm>

#include "com/data/Repository.h"
#include "com/game/Config.h"
#include "runtime/core/stage.h"

using com::data::Repository;

namespace com::game {

Basket::Basket() {
    setX(START_X);
    setY(START_Y);
    gotoAndStop(Repository::persSelected);
    if (auto hand = getChildByName("hand")) hand->setVisible(false);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &Basket::onAddedToStage);
}

Basket::~Basket() { disable(); }

void Basket::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &Basket::onAddedToStage);
    enable();
}

void Basket::enable() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Basket::onDown);
    // The release is heard on the stage because the finger may have slid off the basket by then.
    if (auto stage = Repository::STAGE_REF.lock())
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &Basket::onUp);
    addEventListener(rt::Event::ENTER_FRAME, this, &Basket::onFrame);
}

// A finger lifted while disabled is never seen, so the drag ends here.
void Basket::disable() {
    dragging_ = false;
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Basket::onDown);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &Basket::onUp);
    removeEventListener(rt::Event::ENTER_FRAME, this, &Basket::onFrame);
}

void Basket::onDown(rt::MouseEvent&) {
    dragging_ = true;
    grabOffset_ = mouseX() * scaleX();
}

void Basket::onUp(rt::MouseEvent&) { dragging_ = false; }

void Basket::onFrame(rt::Event&) {
    if (dragging_)
        if (auto stage = Repository::STAGE_REF.lock()) destinationX_ = stage->mouseX();
    // The easing goes on after the finger is lifted, to the last destination.
    double next = x() - (x() - (destinationX_ - grabOffset_)) * Config::BASKET_EASING;
    // Pressed 20 right of x 360 and dragged to 480, the target is 460, so one frame moves to 380
    // and the next to 396.
    next = std::clamp(next, MIN_X, MAX_X);
    if (next != x()) setX(next);
}

}  // namespace com::game
