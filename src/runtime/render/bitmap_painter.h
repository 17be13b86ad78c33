#pragma once
// Paints a BitmapData at the origin of the context's user space, one unit per pixel.
#include <cairo.h>

#include "runtime/core/bitmap_data.h"

namespace rt {

void paintBitmap(cairo_t* cr, const BitmapData& bitmap, bool smoothing, double alpha = 1);

}  // namespace rt
