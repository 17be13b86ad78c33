/*
 * Records the rectangle once, at construction, with its top-left corner at the local origin.
 */
#include "more_games/GameBoxBackground.h"

namespace more_games {

GameBoxBackground::GameBoxBackground(double w, double h) {
    graphics().lineStyle(2, 0xB8BEC6);
    graphics().beginFill(0xEEF0F3);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
}

}  // namespace more_games
