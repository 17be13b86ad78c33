#pragma once
// The game's roulette box: closed on frame 1, where it rests; its opening
// animation starts at "flip" on frame 2, which chimes and reports the box.
#include <string>

#include "quen_store/roulette/RouletteMovieClip.h"

class myBoxRulette : public quen_store::roulette::RouletteMovieClip {
public:
    static constexpr const char* SYMBOL = "myBoxRulette";
    static constexpr const char* OPEN_SOUND = "liliacMp3";

    myBoxRulette();
    std::string className() const override { return "myBoxRulette"; }
};
