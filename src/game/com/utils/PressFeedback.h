#pragma once
// The dialogs' yes and no buttons shrink while the finger is down on them and
// come back when it slides off (the tap itself is the caller's).
namespace rt {
class DisplayObject;
}

namespace com::utils {

inline constexpr double kPressedScale = 0.9;

void shrinkWhilePressed(rt::DisplayObject& button);

}  // namespace com::utils
