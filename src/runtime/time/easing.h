#pragma once
// Easing curves: progress t in [0, 1] to eased progress, 0 -> 0 and 1 -> 1.
// back and elastic overshoot in between; the others stay within [0, 1].
#include <functional>

namespace rt {

using Ease = std::function<double(double t)>;

namespace ease {

double linear(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

// The tweens' default, as in the usual tweening libraries: a gentle ease-out.
inline double defaultEase(double t) { return quadOut(t); }

}  // namespace ease
}  // namespace rt
