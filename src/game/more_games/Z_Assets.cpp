/*
 * Turns symbols of the art library into bitmaps, each drawn at its first request and then shared
 * from pictures_. The constructor logs a missing title font and draws the install button's
 * background to get its centring offset.
 */
#include "more_games/Z_Assets.h"

#include <algorithm>
#include <cmath>

#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"

namespace more_games {

Z_Assets::Z_Assets() {
    const auto* library = com::utils::Assets::library();
    bool hasFont = library && std::any_of(library->model().fonts.begin(), library->model().fonts.end(),
                                          [](const auto& font) { return font.family == TITLE_FONT; });
    if (!hasFont) rt::trace(std::string("ERROR: art has no font ") + TITLE_FONT);
    pc_btn_background_x = -precache_button_background()->width() / 2.0;
}

rt::BitmapDataPtr Z_Assets::picture(const std::string& symbol, int fallbackWidth, int fallbackHeight) {
    if (auto it = pictures_.find(symbol); it != pictures_.end()) return it->second;
    rt::BitmapDataPtr made;
    if (auto art = com::utils::Assets::create(symbol)) {
        rt::Rectangle bounds = art->getBounds(art.get());
        // Measured from the origin to the right edge: x 10 with width 80.5 gives 91. The minimum
        // of 1 keeps an empty symbol from asking for a picture without size.
        int width = std::max(1, int(std::ceil(bounds.x + bounds.width)));
        int height = std::max(1, int(std::ceil(bounds.y + bounds.height)));
        made = std::make_shared<rt::BitmapData>(width, height, true, 0);
        rt::drawInto(*made, *art, {}, true);
    } else {
        rt::trace("ERROR: art has no symbol " + symbol);
        made = std::make_shared<rt::BitmapData>(fallbackWidth, fallbackHeight, true, 0);
    }
    pictures_.emplace(symbol, made);
    return made;
}

}  // namespace more_games
