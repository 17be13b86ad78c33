/*
 * Swells and shrinks a clip with two tweens that start each other from their completion callbacks,
 * all state being kept in fields on the clip. storeRestScale belongs before the first animIn,
 * because both targets are worked out from it. canAnim is read only when a shrink ends.
 */
#include "com/screens/Pulse.h"

#include "runtime/time/tween.h"

namespace com::screens {

namespace {

// A clip with no stored rest scale counts as 1; one stored at 0.5 peaks at 0.6.
double restX(const rt::DisplayObject& clip) { return clip.fieldAs<double>("iscaleX").value_or(1); }
double restY(const rt::DisplayObject& clip) { return clip.fieldAs<double>("iscaleY").value_or(1); }

}  // namespace

void Pulse::storeRestScale(rt::DisplayObject& clip) {
    clip.setField("iscaleX", clip.scaleX());
    clip.setField("iscaleY", clip.scaleY());
}

void Pulse::setCanAnim(rt::DisplayObject& clip, bool on) { clip.setField("canAnim", on); }

bool Pulse::canAnim(const rt::DisplayObject& clip) { return clip.fieldAs<bool>("canAnim").value_or(false); }

void Pulse::animIn(const std::shared_ptr<rt::DisplayObject>& clip) {
    std::weak_ptr<rt::DisplayObject> weak = clip;
    rt::Tween::to(clip, kHalfCycleSeconds, {{"scaleX", restX(*clip) * kPeak}, {"scaleY", restY(*clip) * kPeak}},
                  {.onComplete = [weak] {
                      if (auto c = weak.lock()) animOut(c);
                  }});
}

void Pulse::animOut(const std::shared_ptr<rt::DisplayObject>& clip) {
    std::weak_ptr<rt::DisplayObject> weak = clip;
    rt::Tween::to(clip, kHalfCycleSeconds, {{"scaleX", restX(*clip)}, {"scaleY", restY(*clip)}}, {.onComplete = [weak] {
                      if (auto c = weak.lock(); c && canAnim(*c)) animIn(c);
                  }});
}

}  // namespace com::screens
