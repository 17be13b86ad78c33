#pragma once
// Where a timeline child stands on a frame: its last keyframe's state, or the
// linear blend towards the next keyframe when that key is tweened.
#include "runtime/art/art_model.h"

namespace rt::art {

// `frame` is 1-based; frames before the first key give the first key's state.
PlacementState stateAt(const Placement& placement, int frame);

ColorTransform tintTransform(const Tint& tint);

}  // namespace rt::art
