/*
 * Computes eased values by running elapsed time through a unit curve chosen at compile time, then
 * snapping the result to a whole number of steps from the origin.
 */
#include "dorv/force/Easing.h"

#include <cmath>

namespace dorv::force {
namespace {

template <double (*curve)(double)>
double eased(double origin, int64_t dt, int64_t duration, double step, double factor) {
    // At half time cubeOut gives 0.875; with factor 100 that is cut to 87 whole steps, so step 0.5
    // adds 43.5 to the origin. The duration must not be 0.
    return origin + std::trunc(curve(double(dt) / double(duration)) * factor) * step;
}

double linear(double t) { return t; }
double cubeIn(double t) { return t * t * t; }
double cubeOut(double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
double cubeInOut(double t) {
    const double u = 2 * t;
    return u < 1 ? u * u * u / 2 : ((u - 2) * (u - 2) * (u - 2) + 2) / 2;
}
// The sine peaks near t = 0.89, where the value is 1.23607, and falls back to just above 1 at t =
// 1, so a factor of 100 overshoots but still ends at 100 steps.
double elastic(double t) { return 1.23607 * std::sin(2.19911 * t * t * t); }
double strongElastic(double t) { return 1.7013 * std::sin(2.51327 * t * t * t); }

}  // namespace

double Easing::normal(double o, int64_t dt, int64_t d, double s, double f) { return eased<linear>(o, dt, d, s, f); }
double Easing::easeIn(double o, int64_t dt, int64_t d, double s, double f) { return eased<cubeIn>(o, dt, d, s, f); }
double Easing::easeOut(double o, int64_t dt, int64_t d, double s, double f) { return eased<cubeOut>(o, dt, d, s, f); }
double Easing::easeInOut(double o, int64_t dt, int64_t d, double s, double f) {
    return eased<cubeInOut>(o, dt, d, s, f);
}
double Easing::elasticOut(double o, int64_t dt, int64_t d, double s, double f) {
    return eased<elastic>(o, dt, d, s, f);
}
double Easing::strongElasticOut(double o, int64_t dt, int64_t d, double s, double f) {
    return eased<strongElastic>(o, dt, d, s, f);
}

}  // namespace dorv::force
