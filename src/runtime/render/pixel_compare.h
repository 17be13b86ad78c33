#pragma once
// Where two pictures of one size differ, pixel for pixel.
#include <cstdint>
#include <string>

#include "runtime/core/bitmap_data.h"
#include "runtime/render/damage_tracker.h"

namespace rt {

struct PixelDifference {
    int64_t pixels = 0;  // how many differ; every pixel when the sizes differ
    PixelRect bounds;    // around those that differ

    bool none() const { return pixels == 0; }
    std::string describe() const;
};

PixelDifference comparePixels(const BitmapData& a, const BitmapData& b);

}  // namespace rt
