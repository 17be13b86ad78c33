/*
 * Turns millisecond clock readings into time units; a clock that steps back counts as no time.
 */
#include "runtime/particles/step_clock.h"

#include <algorithm>

namespace rt::particles {

double ClockTime::elapsed() {
    int64_t now = clock_.nowMs();
    int64_t passed = lastMs_ ? std::max<int64_t>(0, now - *lastMs_) : 0;
    lastMs_ = now;
    return double(passed) * unitsPerMs_;
}

}  // namespace rt::particles
