/*
 * Turns elapsed time into whole particle counts.
 */
#include "runtime/particles/counters.h"

#include <algorithm>
#include <cmath>

namespace rt::particles {

int SteadyRate::start() {
    owed_ = 0;
    return 0;
}

int SteadyRate::update(double time) {
    // At rate 2.5, steps of 1 give 2, then 3, as the half carries over.
    owed_ += rate_ * std::max(0.0, time);
    double whole = std::floor(owed_);
    owed_ -= whole;
    return int(whole);
}

int TimeLimited::start() {
    elapsed_ = 0;
    return rate_.start();
}

int TimeLimited::update(double time) {
    // A step that crosses the end counts just the time left.
    double running = std::clamp(duration_ - elapsed_, 0.0, std::max(0.0, time));
    elapsed_ += std::max(0.0, time);
    return running > 0 ? rate_.update(running) : 0;
}

}  // namespace rt::particles
