#pragma once
// Decodes PNG files of the art library into bitmaps.
#include <string>

#include "runtime/core/bitmap_data.h"

namespace rt::art {

// Null, with the reason in `error`, when the file cannot be read or decoded.
BitmapDataPtr readPng(const std::string& path, std::string& error);

}  // namespace rt::art
