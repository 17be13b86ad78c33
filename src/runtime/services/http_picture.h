#pragma once
// Decodes downloaded picture bytes: PNG (libpng) and JPEG (libjpeg-turbo) only.
// The size is read from the header first, so a picture over the caller's
// limit is refused before any decoding or pixel memory. Anything else,
// damaged data or a picture too large to hold is an error value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/core/bitmap_data.h"

namespace rt {

struct DecodedPicture {
    BitmapDataPtr bitmap;  // null on failure
    std::string error;
};

struct PictureHeader {
    int64_t width = 0;
    int64_t height = 0;
    std::string error;  // set when the size cannot be read
    bool ok() const { return error.empty(); }
};

// Pictures above this many pixels are refused before any pixel memory is taken.
inline constexpr int64_t kMaxPicturePixels = 4096LL * 4096LL;
// The side limit of callers that set none.
inline constexpr int kDefaultMaxPictureSide = 4096;

// The size a PNG's IHDR or a JPEG's frame header (SOF) gives, without decoding.
PictureHeader readPictureHeader(const uint8_t* bytes, size_t size);

// Refuses a picture wider or taller than maxSide from its header alone.
DecodedPicture decodePicture(const uint8_t* bytes, size_t size, int maxSide = kDefaultMaxPictureSide);

}  // namespace rt
