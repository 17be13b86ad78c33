/*
 * Swaps a bitmap's pixels or smoothing, reporting each through changed(), and takes its bounds
 * from the pixel data.
 */
#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

namespace rt {

void Bitmap::setBitmapData(BitmapDataPtr data) {
    bitmapData_ = std::move(data);
    changed();
}

void Bitmap::setSmoothing(bool v) {
    smoothing_ = v;
    changed();
}

Rectangle Bitmap::ownContentBounds() const { return bitmapData_ ? bitmapData_->rect() : Rectangle{}; }

}  // namespace rt
