#pragma once
// A bitmap of 32-bit pixels. The API speaks ARGB, not premultiplied (the
// values art and callers give); storage is premultiplied ARGB in native byte order so
// that Cairo can draw from and into it without conversion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "runtime/core/geometry.h"

namespace rt {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Bytes from malloc, left unset: a decoder writes a picture's bytes here once and a
// bitmap takes them over, with no zero fill before and no copy after.
class RawBytes {
public:
    explicit RawBytes(size_t size);
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }

private:
    friend class BitmapData;
    std::unique_ptr<uint8_t[], FreeDeleter> bytes_;
    size_t size_;
};

class BitmapData {
public:
    // A transparent bitmap starts as `fillArgb` (default fully transparent black);
    // an opaque one ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0x00000000);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    BitmapData(BitmapData&&) noexcept = default;
    BitmapData& operator=(BitmapData&&) noexcept = default;

    // A bitmap over `bytes`, whose big-endian ARGB pixels (not premultiplied, row by row)
    // start `offset` bytes in; they are converted where they lie. Null when the bytes
    // after `offset` are not width x height pixels.
    static std::shared_ptr<BitmapData> adoptArgb(int width, int height, bool transparent, RawBytes bytes,
                                                 size_t offset = 0);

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
    uint32_t* premultipliedData() { return pixels_.get(); }
    const uint32_t* premultipliedData() const { return pixels_.get(); }
    int stride() const { return width_ * 4; }

    // Bumped whenever pixels change, so that renderers can cache.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }

    std::shared_ptr<BitmapData> clone() const;

private:
    BitmapData(int width, int height, bool transparent, std::unique_ptr<uint32_t[], FreeDeleter> pixels);
    size_t count() const { return size_t(width_) * size_t(height_); }

    int width_;
    int height_;
    bool transparent_;
    // malloc'd, so that a zero fill comes from calloc (free for fresh pages) and RawBytes can be adopted.
    std::unique_ptr<uint32_t[], FreeDeleter> pixels_;
    uint64_t version_ = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

}  // namespace rt
