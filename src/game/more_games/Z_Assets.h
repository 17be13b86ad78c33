#pragma once
// The package's embedded art: pictures made from the art library's symbols
// (drawn once, shared by every use) and the card title font.
#include <map>
#include <string>

#include "runtime/core/bitmap_data.h"

namespace more_games {

class Z_Assets {
public:
    static constexpr const char* TITLE_FONT = "BoxTitleFont";

    // Checks the title font and measures the install button picture.
    Z_Assets();

    rt::BitmapDataPtr default_img() { return picture("default_img", 140, 140); }
    rt::BitmapDataPtr default_banner() { return picture("default_banner", 903, 192); }
    rt::BitmapDataPtr close_button() { return picture("close_button", 90, 90); }
    rt::BitmapDataPtr new_ribbon() { return picture("new_ribbon", 80, 80); }
    rt::BitmapDataPtr precache_button_background() { return picture("precache_button_background", 150, 50); }
    rt::BitmapDataPtr precache_playbutton_background() { return picture("precache_playbutton_background", 150, 50); }

    // Minus half the install picture's width: where a button picture goes to sit centred on x 0.
    double pc_btn_background_x = 0;

private:
    // The symbol drawn from its origin over its bounds; without that art (logged),
    // a transparent picture of the given size so that the panel still lays out.
    rt::BitmapDataPtr picture(const std::string& symbol, int fallbackWidth, int fallbackHeight);

    std::map<std::string, rt::BitmapDataPtr> pictures_;
};

}  // namespace more_games
