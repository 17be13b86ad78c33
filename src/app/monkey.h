#pragma once
// Random input for reliability runs: taps, drags, pinches, rotations and back
// keys anywhere on the stage, reproducible from the seed.
#include <cstdint>
#include <functional>
#include <random>

#include "app/app_runtime.h"

namespace app {

class Monkey {
public:
    // `runFrames(n)` lets n frames pass on the app's clock (a drag spans several).
    Monkey(uint64_t seed, std::function<void(int)> runFrames) : random_(seed), runFrames_(std::move(runFrames)) {}
    // Sends one action to the app.
    void act(AppRuntime& app);
    // Frames to run after the last action (a short pause, as a person makes).
    int framesAfter();

private:
    rt::Point randomPoint(const rt::Stage& stage);
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    std::mt19937_64 random_;
    std::function<void(int)> runFrames_;
};

}  // namespace app
