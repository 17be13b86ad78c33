/*
 * Redraws the shape as one rectangle of the picture's own size, or leaves it empty for a null
 * picture.
 */
#include "more_games/Z_Picture.h"

namespace more_games {

void Z_Picture::setBitmapData(rt::BitmapDataPtr picture) {
    picture_ = std::move(picture);
    graphics().clear();
    if (!picture_) return;
    graphics().beginBitmapFill(picture_, {}, false, true);
    graphics().drawRect(0, 0, picture_->width(), picture_->height());
    graphics().endFill();
}

}  // namespace more_games
