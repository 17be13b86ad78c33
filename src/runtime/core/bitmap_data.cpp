/*
 * Keeps pixels premultiplied while callers read and write plain ARGB, converting at each pixel
 * access. Writers force alpha to 255 on an opaque bitmap before they premultiply, and bump the
 * version once the pixels are replaced. Buffers come from malloc or calloc throughout, which is
 * what lets adoptArgb take over a decoder's bytes and convert them in place.
 */
#include "runtime/core/bitmap_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace rt {

// Adding 127 rounds to the nearest value: 0x80FF0000 has alpha 128, so red becomes (255 * 128 +
// 127) / 255 = 128 and the result is 0x80800000. Low alpha loses colour: red 200 at alpha 1 is
// stored as 1 and reads back as 255.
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
    // The cap matters for pixels whose channel exceeds their alpha, which direct writes to the
    // storage can leave: 200 at alpha 100 would give 510 and spill into the next channel.
    auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
}

namespace {

// Null for no bytes, as an empty vector's data() was.
void* allocate(size_t count, size_t each, bool zeroed) {
    // Handled first because malloc may return null for zero bytes, which would look like a failure
    // below.
    if (count == 0) return nullptr;
    // Keeps count * each from wrapping round to a small allocation. Failure throws, so callers
    // need no null check.
    if (count > SIZE_MAX / each) throw std::bad_alloc();
    void* p = zeroed ? std::calloc(count, each) : std::malloc(count * each);
    if (!p) throw std::bad_alloc();
    return p;
}

uint32_t* allocatePixels(size_t count, bool zeroed) {
    return static_cast<uint32_t*>(allocate(count, sizeof(uint32_t), zeroed));
}

uint32_t argbAt(const uint8_t* b) {
    // Built by shifts, so the result is the same on any byte order. The casts come first because a
    // byte of 128 or more shifted by 24 would not fit a signed int.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// Reads each pixel before writing it, at or below where it was read: safe in place.
void premultiplyArgbBytes(const uint8_t* bytes, uint32_t* pixels, size_t count, bool transparent) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = argbAt(bytes + i * 4);
        // Must precede premultiply, which would turn a pixel with alpha 0 into black and lose its
        // colour.
        if (!transparent) v |= 0xFF000000u;
        pixels[i] = premultiply(v);
    }
}

}  // namespace

RawBytes::RawBytes(size_t size) : bytes_(static_cast<uint8_t*>(allocate(size, 1, false))), size_(size) {}

// Negative sizes become 0, giving an empty bitmap with null storage.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    const uint32_t fill = premultiply(transparent ? fillArgb : (fillArgb | 0xFF000000u));
    // A fill with alpha 0 premultiplies to 0 whatever its colour, so 0x00FFFFFF also takes the
    // zeroed allocation and skips the fill.
    pixels_.reset(allocatePixels(count(), fill == 0));
    if (fill != 0) std::fill_n(pixels_.get(), count(), fill);
}

BitmapData::BitmapData(int width, int height, bool transparent, std::unique_ptr<uint32_t[], FreeDeleter> pixels)
    : width_(width), height_(height), transparent_(transparent), pixels_(std::move(pixels)) {}

BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_),
      height_(other.height_),
      transparent_(other.transparent_),
      pixels_(allocatePixels(other.count(), false)),
      version_(other.version_) {
    // An empty bitmap has null storage, which memcpy must not be given even for zero bytes.
    if (count() > 0) std::memcpy(pixels_.get(), other.pixels_.get(), count() * sizeof(uint32_t));
}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    // Copies into a temporary and then moves it in, so a failed allocation leaves this bitmap as
    // it was.
    if (this != &other) *this = BitmapData(other);
    return *this;
}

std::shared_ptr<BitmapData> BitmapData::adoptArgb(int width, int height, bool transparent, RawBytes bytes,
                                                  size_t offset) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t count = size_t(width) * size_t(height);
    // The offset is checked first so that the subtraction cannot wrap. Dividing the size avoids
    // overflow in count * 4: a 2 x 2 bitmap at offset 2 needs exactly 18 bytes.
    if (offset > bytes.size() || (bytes.size() - offset) / 4 != count || (bytes.size() - offset) % 4 != 0)
        return nullptr;
    // malloc's alignment suits uint32_t; the `offset` bytes left over at the end go unused.
    auto* pixels = reinterpret_cast<uint32_t*>(bytes.bytes_.get());
    premultiplyArgbBytes(bytes.data() + offset, pixels, count, transparent);
    // Gives up ownership without freeing, as the new bitmap will free the same buffer.
    bytes.bytes_.release();
    // Uses new because make_shared cannot reach the private constructor.
    std::shared_ptr<BitmapData> adopted(
        new BitmapData(width, height, transparent, std::unique_ptr<uint32_t[], FreeDeleter>(pixels)));
    adopted->touch();  // written once, as a new bitmap given its bytes would have been
    return adopted;
}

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
    // Clipping before the conversion to int keeps huge coordinates in range and the rows inside
    // the buffer. Fractional edges then grow outwards: x 1.5 with width 1 covers columns 1 and 2.
    Rectangle clip = r.intersection(rect());
    if (clip.isEmpty()) return;
    int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
    int x1 = int(std::ceil(clip.right())), y1 = int(std::ceil(clip.bottom()));
    uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill_n(pixels_.get() + size_t(y) * width_ + x0, x1 - x0, p);
    ++version_;
}

std::vector<uint8_t> BitmapData::getBytesArgb() const {
    std::vector<uint8_t> out(count() * 4);
    for (size_t i = 0; i < count(); ++i) {
        // Pixels with alpha 0 come out as four zero bytes, since their colour is not kept.
        uint32_t v = unpremultiply(pixels_[i]);
        out[i * 4] = uint8_t(v >> 24);
        out[i * 4 + 1] = uint8_t(v >> 16);
        out[i * 4 + 2] = uint8_t(v >> 8);
        out[i * 4 + 3] = uint8_t(v);
    }
    return out;
}

bool BitmapData::setBytesArgb(const uint8_t* bytes, size_t size) {
    // A wrong size leaves both pixels and version untouched.
    if (size / 4 != count() || size % 4 != 0) return false;
    premultiplyArgbBytes(bytes, pixels_.get(), count(), transparent_);
    ++version_;
    return true;
}

std::shared_ptr<BitmapData> BitmapData::clone() const { return std::make_shared<BitmapData>(*this); }

}  // namespace rt
