/*
 * Moves a strip along one axis from finger events. Finger down stores the offset between strip and
 * finger, each frame then puts the strip at finger plus offset, and finger up starts a tween sized
 * by the last sampled motion. Subclasses supply the limits: recomputeLimit runs at finger down,
 * checkLimits at release and again when the fling ends. The listeners added at finger down are
 * taken off in endFollowing, which release and removal from the stage both call.
 */
#include "com/utils/DragStrip.h"

#include "runtime/core/log.h"
#include "runtime/core/stage.h"

namespace com::utils {

DragStrip::DragStrip(Axis axis, int64_t swipeDetectIntervalMs)
    : axis_(axis), swipeDetectInterval_(swipeDetectIntervalMs) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &DragStrip::onAddedToStage);
}

double DragStrip::position() const { return axis_ == Axis::X ? x() : y(); }

void DragStrip::setPosition(double value) {
    if (axis_ == Axis::X) setX(value);
    else setY(value);
}

void DragStrip::tweenTo(double value, double seconds, double delaySeconds, std::function<void()> onComplete) {
    std::weak_ptr<rt::PropertyTarget> self = sharedAs<rt::DisplayObject>();
    rt::Tween::to(self, seconds, {{axis_ == Axis::X ? "x" : "y", value}},
                  {.delay = delaySeconds, .onComplete = std::move(onComplete)});
}

double DragStrip::stageLength() const {
    if (const rt::Stage* onStage = stage()) return axis_ == Axis::X ? onStage->stageWidth() : onStage->stageHeight();
    return axis_ == Axis::X ? 720 : 1280;
}

double DragStrip::stripLength() const { return axis_ == Axis::X ? width() : height(); }

double DragStrip::fingerPosition() const {
    // The parent's units, so that the strip moves exactly with the finger.
    if (const rt::DisplayObject* holder = parent()) return axis_ == Axis::X ? holder->mouseX() : holder->mouseY();
    return 0;
}

void DragStrip::onAddedToStage(rt::Event&) {
    // Set-up runs once, so a later arrival builds no second timer and does not call arrive again.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &DragStrip::onAddedToStage);
    swipeTimer_ = std::make_unique<rt::Timer>(swipeDetectInterval_);
    swipeTimer_->addTickListener([this] { initX = position(); });
    arrive(*stage());
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DragStrip::onFingerDown);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &DragStrip::onRemovedFromStage);
}

void DragStrip::onRemovedFromStage(rt::Event&) {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DragStrip::onFingerDown);
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &DragStrip::onRemovedFromStage);
    endFollowing();
    // Destroying the timer cancels it, also a tick already due.
    swipeTimer_.reset();
}

void DragStrip::onFingerDown(rt::MouseEvent&) {
    rt::Stage* onStage = stage();
    if (!onStage || !swipeTimer_) return;
    recomputeLimit(*onStage);
    logGrab();
    swipeTimer_->start();
    if (!following_) {
        // The stage is kept weakly so that endFollowing can take the listener off the same stage
        // later, whatever stage() returns by then.
        auto stageShared = onStage->sharedAs<rt::Stage>();
        dragStage_ = stageShared;
        if (stageShared) stageShared->addEventListener(rt::MouseEvent::MOUSE_UP, this, &DragStrip::onFingerUp);
        addEventListener(rt::Event::ENTER_FRAME, this, &DragStrip::onFrame);
        following_ = true;
    }
    // With the strip at -200 and the finger at 300 the offset is -500, so a finger at 250 puts the
    // strip at -250.
    fingerOffset_ = position() - fingerPosition();
    initX = finalX = position();
}

void DragStrip::onFrame(rt::Event&) { setPosition(fingerPosition() + fingerOffset_); }

void DragStrip::endFollowing() {
    if (!following_) return;
    following_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &DragStrip::onFrame);
    if (auto stageShared = dragStage_.lock())
        stageShared->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &DragStrip::onFingerUp);
    dragStage_.reset();
}

void DragStrip::onFingerUp(rt::MouseEvent&) {
    // Following ends first, otherwise onFrame would keep overwriting the position that the tween
    // sets.
    endFollowing();
    finalX = position();
    // A last sample of 100 and a release at 140 give 40, so with a factor of 1.5 the fling aims at
    // 140 + 60 = 200.
    swipeVelocity = finalX - initX;
    logRelease();
    std::weak_ptr<DragStrip> self = sharedAs<DragStrip>();
    // The weak pointer lets the callback do nothing if the strip is gone by the end of the fling.
    tweenTo(finalX + speedModifier * swipeVelocity, swipeSpeed, 0, [self] {
        if (auto strip = self.lock()) strip->checkLimits();
    });
    if (swipeTimer_) swipeTimer_->stop();
    // Released outside the limits, the return replaces the fling at once.
    checkLimits();
}

}  // namespace com::utils
