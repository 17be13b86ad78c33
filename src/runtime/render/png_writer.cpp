#include "runtime/render/png_writer.h"

#include <png.h>

#include <bit>

#include "runtime/core/log.h"

namespace rt {

bool writePng(const BitmapData& bitmap, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    // Screenshots are written during runs: speed over size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An opaque bitmap's premultiplied storage is its plain colour: written as it lies.
    std::vector<uint8_t> argb;
    const void* pixels = bitmap.premultipliedData();
    if (!bitmap.transparent() && std::endian::native == std::endian::little) {
        image.format = PNG_FORMAT_BGRA;
    } else {
        argb = bitmap.getBytesArgb();
        pixels = argb.data();
        image.format = PNG_FORMAT_ARGB;
    }
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        trace("ERROR: cannot write " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace rt
