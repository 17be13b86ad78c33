#pragma once
// The runner's easing curves. Each gives origin + truncate(f(dt / duration) x
// factor) x step: progress cut down to the factor's fraction of the change.
#include <cstdint>

namespace dorv::force {

using EaseFunction = double (*)(double origin, int64_t dt, int64_t duration, double step, double factor);

struct Easing {
    static double normal(double origin, int64_t dt, int64_t duration, double step, double factor);
    static double easeIn(double origin, int64_t dt, int64_t duration, double step, double factor);
    static double easeOut(double origin, int64_t dt, int64_t duration, double step, double factor);
    static double easeInOut(double origin, int64_t dt, int64_t duration, double step, double factor);
    static double elasticOut(double origin, int64_t dt, int64_t duration, double step, double factor);
    static double strongElasticOut(double origin, int64_t dt, int64_t duration, double step, double factor);
};

}  // namespace dorv::force
