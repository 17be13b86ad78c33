#pragma once
// What the renderer and the damage tracker must agree on: which objects draw
// and how their content is told apart.
#include <cmath>

#include "runtime/core/display_object_container.h"

namespace rt {

// Cached rasters carry a pixel of antialiasing margin and land on the nearest
// whole pixel, so drawn content may touch two pixels beyond its bounds.
constexpr int kContentMargin = 2;

inline bool invertible(const Matrix& m) { return std::abs(m.a * m.d - m.b * m.c) > 1e-12; }

inline bool colorsTransformed(const ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0;
}

// Where a mask's parent space lies on the device, the drawn tree's top being at `topToDevice`.
inline Matrix maskParentToDevice(const DisplayObject& mask, const Matrix& topToDevice) {
    return mask.parent() ? mask.parent()->concatenatedMatrix().then(topToDevice) : topToDevice;
}

}  // namespace rt
