#pragma once
// The glow filter, applied in place to a bitmap: the
// alpha channel is box-blurred, scaled by strength and tinted, and the bitmap
// is laid over the result. The glow is cut off at the bitmap's edges.
#include <cstdint>

#include "runtime/core/bitmap_data.h"

namespace rt {

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;  // number of box-blur passes
    bool inner = false;
    bool knockout = false;
};

void applyGlow(BitmapData& bitmap, const GlowFilter& filter);

}  // namespace rt
