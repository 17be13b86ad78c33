#pragma once
// Drawing a display object into a bitmap: the source's own
// transform, alpha and colour are replaced by `matrix`; its children are drawn
// as they are at this moment (hidden ones skipped).
#include "runtime/core/bitmap_data.h"
#include "runtime/core/display_object.h"
#include "runtime/core/geometry.h"

namespace rt {

// `smoothing` smooths bitmaps that the matrix scales or rotates.
void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix = {}, bool smoothing = false);
void drawInto(BitmapData& target, const BitmapData& source, const Matrix& matrix = {}, bool smoothing = false);

}  // namespace rt
