/*
 * Counts the pixels whose premultiplied words differ between two bitmaps, grows a box around them
 * and can put the result into a line of text.
 */
#include "runtime/render/pixel_compare.h"

#include <algorithm>
#include <cstring>

namespace rt {

std::string PixelDifference::describe() const {
    // The box's x1 and y1 are exclusive: a single differing pixel at (4, 7) has bounds 4, 7, 5, 8
    // and reads as x 4..4, y 7..7.
    return std::to_string(pixels) + " pixels differ within x " + std::to_string(bounds.x0) + ".." +
           std::to_string(bounds.x1 - 1) + ", y " + std::to_string(bounds.y0) + ".." + std::to_string(bounds.y1 - 1);
}

PixelDifference comparePixels(const BitmapData& a, const BitmapData& b) {
    PixelDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        // With unequal sizes no pixel is read: 10x4 against 6x8 gives a 10x8 box.
        d.bounds = PixelRect{0, 0, std::max(a.width(), b.width()), std::max(a.height(), b.height())};
        d.pixels = d.bounds.area();
        return d;
    }
    const uint32_t* pa = a.premultipliedData();
    const uint32_t* pb = b.premultipliedData();
    for (int y = 0; y < a.height(); ++y) {
        const size_t row = size_t(y) * size_t(a.width());
        if (std::memcmp(pa + row, pb + row, size_t(a.stride())) == 0) continue;
        for (int x = 0; x < a.width(); ++x) {
            if (pa[row + size_t(x)] == pb[row + size_t(x)]) continue;
            ++d.pixels;
            d.bounds = d.bounds.united({x, y, x + 1, y + 1});
        }
    }
    return d;
}

}  // namespace rt
