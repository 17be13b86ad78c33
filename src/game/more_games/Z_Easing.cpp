/*
 * Turns elapsed time into a property value without keeping any state: progress gives the elapsed
 * fraction, the curve bends it, and eased cuts it to whole units of 1/factor. A full curve of 1
 * lands on origin + factor x step, so step is the total change divided by factor. The fraction has
 * no upper clamp, so the caller must hold dt within duration.
 */
#include "more_games/Z_Easing.h"

#include <cmath>

namespace more_games {
namespace {

// A zero duration counts as finished.
double progress(int64_t dt, int64_t duration) { return duration > 0 ? double(dt) / double(duration) : 1.0; }

// With origin 10, curve 0.3337, step 0.05 and factor 1000, the product 333.7 is cut to 333 and the
// result is 26.65.
double eased(double origin, double curve, double step, int factor) {
    return origin + std::trunc(curve * factor) * step;
}

}  // namespace

double Z_Easing::normal(double origin, int64_t dt, int64_t duration, double step, int factor) {
    return eased(origin, progress(dt, duration), step, factor);
}

double Z_Easing::easeIn(double origin, int64_t dt, int64_t duration, double step, int factor) {
    double t = progress(dt, duration);
    return eased(origin, t * t * t, step, factor);
}

double Z_Easing::easeOut(double origin, int64_t dt, int64_t duration, double step, int factor) {
    double t = progress(dt, duration) - 1;
    return eased(origin, t * t * t + 1, step, factor);
}

double Z_Easing::easeInOut(double origin, int64_t dt, int64_t duration, double step, int factor) {
    double u = 2 * progress(dt, duration);
    // Both halves give 0.5 at u = 1, so the curve has no jump; at three quarters of the time u is
    // 1.5 and the curve 0.9375.
    double curve = u < 1 ? u * u * u / 2 : (std::pow(u - 2, 3) + 2) / 2;
    return eased(origin, curve, step, factor);
}

double Z_Easing::elasticOut(double origin, int64_t dt, int64_t duration, double step, int factor) {
    double t = progress(dt, duration);
    // The sine passes its peak before the end, so the value overshoots to about 1.236 near t =
    // 0.894 and returns to 1 at t = 1.
    return eased(origin, 1.23607 * std::sin(2.19911 * t * t * t), step, factor);
}

double Z_Easing::strongElasticOut(double origin, int64_t dt, int64_t duration, double step, int factor) {
    double t = progress(dt, duration);
    // Same shape with a larger overshoot, about 1.70 near t = 0.855, again ending at 1.
    return eased(origin, 1.7013 * std::sin(2.51327 * t * t * t), step, factor);
}

}  // namespace more_games
