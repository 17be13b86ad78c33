#pragma once
// Decodes downloaded picture bytes: PNG (libpng) and JPEG (libjpeg-turbo) only.
// Anything else, damaged data or a picture too large to hold is an error value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/core/bitmap_data.h"

namespace rt {

struct DecodedPicture {
    BitmapDataPtr bitmap;  // null on failure
    std::string error;
};

// Pictures above this many pixels are refused before any pixel memory is taken.
inline constexpr int64_t kMaxPicturePixels = 4096LL * 4096LL;

DecodedPicture decodePicture(const uint8_t* bytes, size_t size);

}  // namespace rt
