#include "runtime/core/bitmap_data.h"

#include <algorithm>
#include <cmath>

namespace rt {

uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 255) << 16) | (mul((argb >> 8) & 255) << 8) | mul(argb & 255);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent),
      pixels_(size_t(width_) * size_t(height_), premultiply(transparent ? fillArgb : (fillArgb | 0xFF000000u))) {}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[size_t(y) * width_ + x] = premultiply(argb);
    ++version_;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    Rectangle clip = r.intersection(rect());
    if (clip.isEmpty()) return;
    int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
    int x1 = int(std::ceil(clip.right())), y1 = int(std::ceil(clip.bottom()));
    uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill_n(pixels_.begin() + size_t(y) * width_ + x0, x1 - x0, p);
    ++version_;
}

std::vector<uint8_t> BitmapData::getBytesArgb() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        uint32_t v = unpremultiply(pixels_[i]);
        out[i * 4] = uint8_t(v >> 24);
        out[i * 4 + 1] = uint8_t(v >> 16);
        out[i * 4 + 2] = uint8_t(v >> 8);
        out[i * 4 + 3] = uint8_t(v);
    }
    return out;
}

bool BitmapData::setBytesArgb(const uint8_t* bytes, size_t size) {
    if (size != pixels_.size() * 4) return false;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        uint32_t v = (uint32_t(bytes[i * 4]) << 24) | (uint32_t(bytes[i * 4 + 1]) << 16) |
                     (uint32_t(bytes[i * 4 + 2]) << 8) | uint32_t(bytes[i * 4 + 3]);
        if (!transparent_) v |= 0xFF000000u;
        pixels_[i] = premultiply(v);
    }
    ++version_;
    return true;
}

std::shared_ptr<BitmapData> BitmapData::clone() const { return std::make_shared<BitmapData>(*this); }

}  // namespace rt
