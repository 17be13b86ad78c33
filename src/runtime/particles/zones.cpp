/*
 * Picks random points in each shape and tests points against it, with a fixed order of draws so
 * that a seeded source repeats its points.
 */
#include "runtime/particles/zones.h"

#include <cmath>
#include <numbers>

namespace rt::particles {

DiscZone::DiscZone(Point centre, double outerRadius, double innerRadius)
    : centre_(centre), outer_(outerRadius), inner_(innerRadius) {}

Point DiscZone::location(const Uniform& uniform) const {
    // With an inner radius of 0 the square root spreads points evenly by area: a draw of 0.25
    // gives half the radius, which encloses a quarter of the disc.
    double distance = inner_ + (outer_ - inner_) * std::sqrt(uniform());
    double angle = 2 * std::numbers::pi * uniform();
    return {centre_.x + distance * std::cos(angle), centre_.y + distance * std::sin(angle)};
}

bool DiscZone::contains(Point p) const {
    double distance = std::hypot(p.x - centre_.x, p.y - centre_.y);
    return distance >= inner_ && distance <= outer_;
}

Point LineZone::location(const Uniform& uniform) const {
    double along = uniform();
    return {start_.x + (end_.x - start_.x) * along, start_.y + (end_.y - start_.y) * along};
}

bool LineZone::contains(Point p) const {
    constexpr double kTolerance = 1e-3;
    double dx = end_.x - start_.x, dy = end_.y - start_.y;
    double lengthSquared = dx * dx + dy * dy;
    // Projects p onto the segment as a fraction of its length. A segment without length would
    // divide by zero, so its start is used.
    double along = lengthSquared == 0 ? 0 : ((p.x - start_.x) * dx + (p.y - start_.y) * dy) / lengthSquared;
    along = std::clamp(along, 0.0, 1.0);
    return std::hypot(p.x - (start_.x + along * dx), p.y - (start_.y + along * dy)) <= kTolerance;
}

Point RectangleZone::location(const Uniform& uniform) const {
    double across = uniform();
    double down = uniform();
    return {area_.x + area_.width * across, area_.y + area_.height * down};
}

}  // namespace rt::particles
