#pragma once
// Finding display objects by path, and describing a tree, for the headless
// driver. A path is `/`-separated; each segment is an instance name or a
// class/linkage name, `*` matches any one object. The first segment is looked
// for anywhere under the root (first match in display order), the rest child by child.
#include <string>
#include <string_view>

#include "runtime/core/display_object.h"
#include "runtime/core/stage.h"

namespace rt {

// Null when nothing matches (or the path is empty).
DisplayObjectPtr findByPath(const DisplayObject& root, std::string_view path);

// The part of the object's bounds that shows on the device screen, in stage
// units: clipped by ancestors' scroll rectangles and masks and by the visible
// stage area. Empty when the object or an ancestor is hidden, or off screen.
Rectangle visibleStageRect(const DisplayObject& object, const Stage& stage);

// One line per object: indentation by depth, class, instance name, frame of a
// clip, visibility and bounds on the stage.
std::string describeTree(const DisplayObject& root);

}  // namespace rt
