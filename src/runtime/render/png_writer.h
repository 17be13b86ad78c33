#pragma once
#include <string>

#include "runtime/core/bitmap_data.h"

namespace rt {

// Writes the bitmap as a PNG with alpha; false (and a log line) when the file cannot be written.
bool writePng(const BitmapData& bitmap, const std::string& path);

}  // namespace rt
