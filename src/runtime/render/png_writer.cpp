#include "runtime/render/png_writer.h"

#include <png.h>

#include "runtime/core/log.h"

namespace rt {

bool writePng(const BitmapData& bitmap, const std::string& path) {
    std::vector<uint8_t> argb = bitmap.getBytesArgb();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    image.format = PNG_FORMAT_ARGB;
    // Screenshots are written during runs: speed over size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr)) {
        trace("ERROR: cannot write " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace rt
