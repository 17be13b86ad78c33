#pragma once
// A bitmap of 32-bit pixels. The API speaks ARGB, not premultiplied, as the
// original runtime did; storage is premultiplied ARGB in native byte order so
// that Cairo can draw from and into it without conversion.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/geometry.h"

namespace rt {

class BitmapData {
public:
    // A transparent bitmap starts as `fillArgb` (default fully transparent black);
    // an opaque one ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0x00000000);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // Out-of-range reads give 0; out-of-range writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);

    // Whole image as big-endian ARGB bytes, not premultiplied, row by row.
    std::vector<uint8_t> getBytesArgb() const;
    // Replaces the pixels from big-endian ARGB bytes; false when the size is wrong.
    bool setBytesArgb(const uint8_t* bytes, size_t size);

    // Premultiplied native-order storage, stride = width * 4 (for Cairo).
    uint32_t* premultipliedData() { return pixels_.data(); }
    const uint32_t* premultipliedData() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }

    // Bumped whenever pixels change, so that renderers can cache.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }

    std::shared_ptr<BitmapData> clone() const;

private:
    int width_;
    int height_;
    bool transparent_;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

}  // namespace rt
