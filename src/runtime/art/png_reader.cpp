/*
 * Decodes a PNG through libpng's simplified API: the header is read and its size checked first,
 * then the pixels are decoded and handed to a BitmapData.
 */
#include "runtime/art/png_reader.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace rt::art {

namespace {
// Larger images are refused rather than allocated (damaged or hostile headers).
constexpr png_uint_32 kMaxSide = 16384;
}  // namespace

BitmapDataPtr readPng(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return nullptr;
    }
    // Checked before the buffer is sized, so it takes at most 16384 x 16384 x 4 bytes, which is
    // 2^30.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        error = "image size out of range";
        return nullptr;
    }
    image.format = PNG_FORMAT_ARGB;  // bytes A, R, G, B: big-endian ARGB
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, the layout setBytesArgb reads.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>(int(image.width), int(image.height), true);
    bitmap->setBytesArgb(bytes.data(), bytes.size());
    return bitmap;
}

}  // namespace rt::art
