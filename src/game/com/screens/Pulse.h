#pragma once
// The pulse of a picked pattern and of the brush: 0.25 s up to 1.2 times the
// clip's rest scale, 0.25 s back, and again while the clip's `canAnim` field
// is true. A clip whose `canAnim` turns false finishes its cycle and rests.
#include <memory>

#include "runtime/core/display_object.h"

namespace com::screens {

class Pulse {
public:
    Pulse() = delete;

    static constexpr double kHalfCycleSeconds = 0.25;
    static constexpr double kPeak = 1.2;

    // Stores the clip's current scale as its rest scale (`iscaleX`, `iscaleY`).
    static void storeRestScale(rt::DisplayObject& clip);
    static void setCanAnim(rt::DisplayObject& clip, bool on);
    static bool canAnim(const rt::DisplayObject& clip);

    // Grows to the peak, then shrinks back (animOut).
    static void animIn(const std::shared_ptr<rt::DisplayObject>& clip);
    // Shrinks to the rest scale, then grows again while `canAnim` holds.
    static void animOut(const std::shared_ptr<rt::DisplayObject>& clip);
};

}  // namespace com::screens
