/*
 * Maps progress to eased progress with stateless formulas. Most families write out only the
 * ease-in curve, and two templates that take it as a compile-time argument derive the out and
 * in-out forms. Bounce goes the other way: its out curve is written and its in curve derived.
 * Inputs are not clamped in general, so callers keep t within [0, 1].
 */
#include "runtime/time/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::ease {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

// Every family is defined by its ease-in curve; out and in-out mirror it.
template <double (*In)(double)>
double outOf(double t) {
    // Turns the curve half a circle about its middle: quadOut(0.25) is 1 - 0.75 * 0.75 = 0.4375.
    return 1.0 - In(1.0 - t);
}
template <double (*In)(double)>
double inOutOf(double t) {
    // Each half is the curve at double speed and half height, meeting at 0.5: quadInOut gives
    // 0.125 at 0.25 and 0.875 at 0.75.
    return t < 0.5 ? In(2.0 * t) / 2.0 : 1.0 - In(2.0 - 2.0 * t) / 2.0;
}
}  // namespace

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }
double cubicIn(double t) { return t * t * t; }
double quartIn(double t) { return t * t * t * t; }
double quintIn(double t) { return t * t * t * t * t; }
double sineIn(double t) { return 1.0 - std::cos(t * kPi / 2.0); }
// The power alone would give about 0.001 at t = 0, so the start is pinned to 0.
double expoIn(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)); }
// The max keeps the root real if t lands slightly above 1.
double circIn(double t) { return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)); }
// Negative until t is about 0.63; at 0.5 it is about -0.088.
double backIn(double t) { return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot); }
double elasticIn(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    // A quarter period of shift makes the sine -1 at t = 1, so the curve arrives at 1.
    const double s = kElasticPeriod / 4.0;
    return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPi / kElasticPeriod);
}
// Four parabolas of equal width factor; each later branch recentres t on its own arc and adds that
// arc's lowest value. The first reaches 1 at t = 1/2.75, and the second dips to 0.75 at 1.5/2.75.
double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    return t -= 2.625 / d, n * t * t + 0.984375;
}
double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }

double quadOut(double t) { return outOf<quadIn>(t); }
double quadInOut(double t) { return inOutOf<quadIn>(t); }
double cubicOut(double t) { return outOf<cubicIn>(t); }
double cubicInOut(double t) { return inOutOf<cubicIn>(t); }
double quartOut(double t) { return outOf<quartIn>(t); }
double quartInOut(double t) { return inOutOf<quartIn>(t); }
double quintOut(double t) { return outOf<quintIn>(t); }
double quintInOut(double t) { return inOutOf<quintIn>(t); }
double sineOut(double t) { return outOf<sineIn>(t); }
double sineInOut(double t) { return inOutOf<sineIn>(t); }
double expoOut(double t) { return outOf<expoIn>(t); }
double expoInOut(double t) { return inOutOf<expoIn>(t); }
double circOut(double t) { return outOf<circIn>(t); }
double circInOut(double t) { return inOutOf<circIn>(t); }
double backOut(double t) { return outOf<backIn>(t); }
double backInOut(double t) { return inOutOf<backIn>(t); }
double elasticOut(double t) { return outOf<elasticIn>(t); }
double elasticInOut(double t) { return inOutOf<elasticIn>(t); }
double bounceInOut(double t) { return inOutOf<bounceIn>(t); }

}  // namespace rt::ease
