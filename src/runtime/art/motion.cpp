/*
 * Computes a placement's state on a frame from the keys around it, and turns a tint into a colour
 * transform. stateAt needs at least one key and strictly rising key frames, as the library parser
 * provides.
 */
#include "runtime/art/motion.h"

#include <algorithm>

namespace rt::art {

namespace {
double blend(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

PlacementState stateAt(const Placement& placement, int frame) {
    const auto& keys = placement.keys;
    // Finds the first key after `frame`, so a key applies from its own frame on.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const Keyframe& k) { return f < k.frame; });
    if (next == keys.begin()) return keys.front().state;
    const Keyframe& from = *(next - 1);
    if (!from.tween || next == keys.end()) return from.state;
    const Keyframe& to = *next;
    // Between keys on 1 and 11, frame 6 gives t = 0.5.
    double t = double(frame - from.frame) / double(to.frame - from.frame);
    // Visibility is not blended; it holds until the next key.
    PlacementState s = from.state;
    s.x = blend(from.state.x, to.state.x, t);
    s.y = blend(from.state.y, to.state.y, t);
    s.scaleX = blend(from.state.scaleX, to.state.scaleX, t);
    s.scaleY = blend(from.state.scaleY, to.state.scaleY, t);
    s.rotation = blend(from.state.rotation, to.state.rotation, t);
    s.alpha = blend(from.state.alpha, to.state.alpha, t);
    // A tint fading in from none takes the target's colour throughout.
    if (from.state.tint.amount == 0) s.tint.rgb = to.state.tint.rgb;
    s.tint.amount = blend(from.state.tint.amount, to.state.tint.amount, t);
    return s;
}

ColorTransform tintTransform(const Tint& tint) {
    // An amount of 0.25 keeps 75% of each colour channel and adds a quarter of the tint.
    double keep = 1 - tint.amount;
    return {keep,
            keep,
            keep,
            1,
            double((tint.rgb >> 16) & 0xff) * tint.amount,
            double((tint.rgb >> 8) & 0xff) * tint.amount,
            double(tint.rgb & 0xff) * tint.amount,
            0};
}

}  // namespace rt::art
