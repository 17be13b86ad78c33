#pragma once
// The flower catcher's rules: the length of a game, the 21 kinds of flower
// with their fall speeds (units per frame) and points, the four levels, the
// basket's easing, the spawn range and the prize score. Constants only.
#include <array>

namespace com::game {

struct Config {
    Config() = delete;

    static constexpr unsigned AVAILABLE_TIME = 120;  // seconds: the clock ticks this often, once a second
    static constexpr unsigned SECONDS_IN_A_MINUTE = 60;
    static constexpr unsigned TOTAL_FLOWERS = 21;
    static constexpr unsigned MAX_FLOWERS_ALLOWED = 21;
    static constexpr double BASKET_EASING = 0.2;
    static constexpr unsigned FLOWER_DROP_OFFSET = 100;
    static constexpr unsigned FLOWER_SPEED_INTERVAL = 30;  // seconds between two level steps
    static constexpr unsigned MIN_POINTS_FOR_PRIZE = 250;

    // By kind - 1; the three fastest kinds are the penalty flowers.
    static constexpr std::array<double, TOTAL_FLOWERS> FLOWER_SPEED_VALUES = {5, 5, 5, 6, 6,  6,  7,  7,  7,  8, 8,
                                                                              8, 9, 9, 9, 10, 10, 10, 11, 11, 11};
    static constexpr std::array<double, TOTAL_FLOWERS> FLOWER_POINT_VALUES = {
        10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50, 50, 50, 60, 60, 60, -20, -30, -40};

    // By level, 0 to 3.
    static constexpr std::array<double, 4> FLOWER_SPEED_INCREASE_VALUES = {0, 4, 6, 8};
    static constexpr std::array<unsigned, 4> FLOWER_SPAWN_TIME_INCREASE_VALUES = {1000, 800, 600, 400};
};

}  // namespace com::game
