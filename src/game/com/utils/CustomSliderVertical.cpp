/*
 * Supplies the y-axis limits, the rise into place and the return tweens that DragStrip calls for
 * through its virtual methods.
 */
#include "com/utils/CustomSliderVertical.h"

#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

namespace com::utils {

namespace {
constexpr int64_t kSwipeDetectIntervalMs = 130;
}

CustomSliderVertical::CustomSliderVertical() : DragStrip(Axis::Y, kSwipeDetectIntervalMs) {}

void CustomSliderVertical::recomputeLimit(const rt::Stage&) {
    // A list rebuilt with other content gets its own bottom limit at the next finger down.
    botLimit = stageLength() - stripLength() - topLimit + centralDifference;
}

void CustomSliderVertical::arrive(const rt::Stage& stage) {
    recomputeLimit(stage);
    rt::trace("topLimit " + rt::numberText(topLimit));
    // Needs the limit computed just above, since the rise starts from it.
    setY(botLimit);
    tweenTo(topLimit, kArrivalTime);
}

void CustomSliderVertical::checkLimits() {
    // The top test wins when both hold: a list of 200 on a stage of 1000 has botLimit 456, so y =
    // 400 returns to 344.
    if (y() > topLimit) {
        rt::trace(rt::numberText(topLimit));
        tweenTo(topLimit, swipeReturnSpeed);
    } else if (y() < botLimit) {
        rt::trace(rt::numberText(botLimit));
        tweenTo(botLimit, swipeReturnSpeed);
    }
}

void CustomSliderVertical::logGrab() const { rt::trace("on move"); }

void CustomSliderVertical::logRelease() const {
    rt::trace("stop drag");
    // Logged as zero or negative whatever the direction; the field keeps its sign.
    rt::trace(rt::numberText(-std::abs(swipeVelocity)));
}

}  // namespace com::utils
