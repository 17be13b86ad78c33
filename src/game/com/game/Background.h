#pragma once
// The flower catcher's backdrop, shown as drawn.
#include <string>

#include "runtime/core/movie_clip.h"

namespace com::game {

class Background : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "BackgroundAsset";
    std::string className() const override { return "Background"; }
};

}  // namespace com::game
