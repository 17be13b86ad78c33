#pragma once
// A card's background: one light grey rectangle with a darker 2-unit border.
#include "runtime/core/movie_clip.h"

namespace more_games {

class GameBoxBackground : public rt::MovieClip {
public:
    explicit GameBoxBackground(double w = 350, double h = 150);
    std::string className() const override { return "GameBoxBackground"; }
};

}  // namespace more_games
