#pragma once
// A roulette box: a clip whose opening animation starts at its label "flip"
// and which reports itself, somewhere in that animation, through `onShowPrize`.
#include <functional>
#include <string>

#include "runtime/core/movie_clip.h"

namespace quen_store::roulette {

class RouletteMovieClip : public rt::MovieClip {
public:
    static constexpr const char* FLIP_LABEL = "flip";

    RouletteMovieClip();
    std::string className() const override { return "RouletteMovieClip"; }

    void flip() { gotoAndPlay(FLIP_LABEL); }
    void showPrize() {
        if (onShowPrize) onShowPrize(*this);
    }

    unsigned id = 0;
    std::function<void(RouletteMovieClip&)> onShowPrize;
};

}  // namespace quen_store::roulette
