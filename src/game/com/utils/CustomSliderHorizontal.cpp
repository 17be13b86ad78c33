/*
 * Supplies the x-axis limits, the delayed slide-in and the return tweens that DragStrip calls for
 * through its virtual methods.
 */
#include "com/utils/CustomSliderHorizontal.h"

#include "com/data/Repository.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

namespace com::utils {

namespace {
constexpr int64_t kSwipeDetectIntervalMs = 150;
}

CustomSliderHorizontal::CustomSliderHorizontal() : DragStrip(Axis::X, kSwipeDetectIntervalMs) {}

void CustomSliderHorizontal::recomputeLimit(const rt::Stage&) {
    // On a stage of 800 with a strip of 1200 and leftLimit 168 this gives -568: the strip then
    // ends at 632, leaving the same 168 free on the right. It reads leftLimit, so that has to be
    // set first.
    rightLimit = stageLength() - stripLength() - leftLimit + centralDifference;
}

void CustomSliderHorizontal::arrive(const rt::Stage& stage) {
    // The photo booth's bar starts right of its background button.
    if (com::data::Repository::GAME_STATE == "photoScreen") leftLimit = kPhotoBoothLeftLimit;
    recomputeLimit(stage);
    rt::trace(rt::numberText(width()));
    rt::trace("limits:");
    rt::trace("leftLimit " + rt::numberText(leftLimit));
    rt::trace("rightLimit " + rt::numberText(rightLimit));
    setX(kHiddenX);
    tweenTo(leftLimit, kArrivalTime, kArrivalDelay);
}

void CustomSliderHorizontal::checkLimits() {
    // Two separate tests: when both hold, the second tween replaces the first.
    if (x() > leftLimit) {
        rt::trace(rt::numberText(leftLimit));
        tweenTo(leftLimit, swipeReturnSpeed);
    }
    if (x() < rightLimit) {
        rt::trace(rt::numberText(rightLimit));
        tweenTo(rightLimit, swipeReturnSpeed);
    }
}

void CustomSliderHorizontal::logRelease() const { rt::trace("stop drag"); }

}  // namespace com::utils
