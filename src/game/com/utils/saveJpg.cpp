/*
 * Draws a display object into a white bitmap, hands it to the device gallery and reports success
 * as a bool. The gallery service and the size are checked first, so no bitmap is made when either
 * would rule the picture out.
 */
#include "com/utils/saveJpg.h"

#include "runtime/core/bitmap_data.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/services/services.h"

namespace com::utils {

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFF;
}

bool saveJpg::createJPG(int quality, int width, int height, const rt::DisplayObject& clip,
                        const std::string& pictureName) {
    const auto& gallery = rt::services().gallery;
    if (!gallery) {
        rt::trace("ERROR: saveJpg: no gallery service; the picture is not saved");
        return false;
    }
    if (width <= 0 || height <= 0) {
        rt::trace("ERROR: saveJpg: bad picture size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    // Filled with white before the drawing, so parts the clip does not cover come out white.
    rt::BitmapData picture(width, height, false, kWhite);
    rt::drawInto(picture, clip);
    rt::GalleryResult result = gallery->add(picture, pictureName, quality);
    if (result.ok) {
        rt::trace("saveJpg: picture saved to " + result.file.string());
        return true;
    }
    rt::trace("Nu merge");
    rt::trace("ERROR: saveJpg: " + result.error);
    return false;
}

}  // namespace com::utils
