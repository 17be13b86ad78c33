/*
 * Lays numbered pages side by side and moves the whole row when the page number changes. Arrow
 * taps and swipes both end in showPage(), which checks the range, updates stepNumber, starts the
 * slide and then tells listeners. A swipe begins on the shelf but ends on the stage, so a finger
 * lifted outside it is noticed too.
 */
#include "com/screens/ToolSlider.h"

#include "com/data/Repository.h"
#include "runtime/art/art_library.h"
#include "runtime/core/stage.h"
#include "runtime/time/tween.h"

using com::data::Repository;

namespace com::screens {

// Pages are counted once, from 1 up to the first missing number, so a gap in the names hides the
// pages after it.
ToolSlider::ToolSlider() {
    while (getChildByName(PAGE_PREFIX + std::to_string(maxSteps + 1))) ++maxSteps;
    placePages(false);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ToolSlider::onAddedToStage);
}

// A slide may still be running, so the tweens of the pages are ended with the slider.
ToolSlider::~ToolSlider() {
    for (int n = 1; n <= maxSteps; ++n)
        if (auto shown = page(n)) rt::Tween::killTweensOf(shown.get());
}

void ToolSlider::bindTo(rt::art::ArtLibrary& library) {
    for (const char* symbol : {"facialToolSlider", "spaToolSlider"}) library.registerClass<ToolSlider>(symbol);
}

std::shared_ptr<rt::DisplayObjectContainer> ToolSlider::page(int n) const {
    return getChildByNameAs<rt::DisplayObjectContainer>(PAGE_PREFIX + std::to_string(n));
}

void ToolSlider::placePages(bool slide) {
    for (int n = 1; n <= maxSteps; ++n) {
        auto shown = page(n);
        // With page 2 shown, pages 1, 2 and 3 stand at -360, 360 and 1080.
        const double x = kShownX + (n - stepNumber) * kPageGap;
        if (!slide) shown->setX(x);
        else rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shown), kPageSeconds, {{"x", x}});
    }
}

void ToolSlider::showPage(int n) {
    // Callers may pass a number beyond either end, as the arrows and swipes do; it is ignored and
    // no event is sent.
    if (n < 1 || n > maxSteps || n == stepNumber) return;
    // Changed before the event, so listeners that look up the current page get the new one while
    // it is still sliding in.
    stepNumber = n;
    placePages(true);
    rt::Event changed(CHANGED_STEP);
    dispatchEvent(changed);
}

void ToolSlider::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ToolSlider::onAddedToStage);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ToolSlider::onDown);
    addEventListener(rt::MouseEvent::CLICK, this, &ToolSlider::onTap);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ToolSlider::onStageUp);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &ToolSlider::onRemovedFromStage);
}

void ToolSlider::onRemovedFromStage(rt::Event&) {
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &ToolSlider::onRemovedFromStage);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ToolSlider::onDown);
    removeEventListener(rt::MouseEvent::CLICK, this, &ToolSlider::onTap);
    if (auto stage = Repository::STAGE_REF.lock())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ToolSlider::onStageUp);
    swiping_ = false;
}

void ToolSlider::onDown(rt::MouseEvent& event) {
    swiping_ = true;
    downX_ = event.stageX;
}

void ToolSlider::onTap(rt::MouseEvent& event) {
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!target) return;
    if (target->name() == PREVIOUS_ARROW) showPage(stepNumber - 1);
    else if (target->name() == NEXT_ARROW) showPage(stepNumber + 1);
}

void ToolSlider::onStageUp(rt::MouseEvent& event) {
    if (!swiping_) return;
    // Cleared before paging, so one press pages at most once.
    swiping_ = false;
    const double moved = event.stageX - downX_;
    // Pressing at 500 and lifting at 410 moves -90 and shows the next page; 79 either way does
    // nothing.
    if (moved <= -kSwipeDistance) showPage(stepNumber + 1);
    else if (moved >= kSwipeDistance) showPage(stepNumber - 1);
}

}  // namespace com::screens
