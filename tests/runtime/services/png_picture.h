/*
 * Fills a pixel buffer and hands it to libpng's simplified API twice, first to learn the size and
 * then to write.
 */
#pragma once
// A PNG of one colour, encoded in memory, for tests that serve pictures.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rt::test {

inline std::string pngOf(int width, int height, uint32_t argb) {
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(width) * size_t(height) * 4);
    // The highest byte goes first, so 0xFF00FF00 becomes FF 00 FF 00: the A, R, G, B order that
    // PNG_FORMAT_ARGB names.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0}) pixels.push_back(uint8_t(argb >> shift));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_ARGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed size.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

}  // namespace rt::test
