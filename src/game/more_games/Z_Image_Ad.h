#pragma once
// One picture of the interstitial's list: absent until loaded.
#include <cstddef>
#include <string>

#include "runtime/core/bitmap_data.h"

namespace more_games {

struct Z_Image_Ad {
    rt::BitmapDataPtr bitmap;
    std::string image;
    std::string link;
    std::string apk;
    size_t id = 0;
    bool failed = false;  // its load failed; it is not requested again
};

}  // namespace more_games
