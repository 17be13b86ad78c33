#include "runtime/render/png_writer.h"

#include "runtime/core/log.h"
#include "runtime/render/cairo_handles.h"

namespace rt {

bool writePng(const BitmapData& bitmap, const std::string& path) {
    CairoSurface surface = surfaceReading(bitmap);
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        trace("ERROR: cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace rt
