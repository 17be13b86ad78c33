#pragma once
// The package's easing curves. Each takes (origin, dt, duration, step, factor)
// and gives origin + truncate(f(dt / duration) x factor) x step, so a property
// moves in whole thousandths of its change.
#include <cstdint>

namespace more_games {

using Z_EaseFunction = double (*)(double origin, int64_t dt, int64_t duration, double step, int factor);

struct Z_Easing {
    static double normal(double origin, int64_t dt, int64_t duration, double step, int factor);
    static double easeIn(double origin, int64_t dt, int64_t duration, double step, int factor);
    static double easeOut(double origin, int64_t dt, int64_t duration, double step, int factor);
    static double easeInOut(double origin, int64_t dt, int64_t duration, double step, int factor);
    static double elasticOut(double origin, int64_t dt, int64_t duration, double step, int factor);
    static double strongElasticOut(double origin, int64_t dt, int64_t duration, double step, int factor);
};

}  // namespace more_games
