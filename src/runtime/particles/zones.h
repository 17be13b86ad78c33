#pragma once
// Regions of the plane that give random points (where particles start, which
// way they move) and tell whether a point lies in them (death zones).
#include "runtime/core/geometry.h"
#include "runtime/particles/particle.h"

namespace rt::particles {

class Zone {
public:
    virtual ~Zone() = default;
    virtual Point location(const Uniform& uniform) const = 0;
    virtual bool contains(Point p) const = 0;
};

class PointZone final : public Zone {
public:
    explicit PointZone(Point at = {}) : point(at) {}
    Point location(const Uniform&) const override { return point; }
    bool contains(Point p) const override { return p == point; }

    Point point;  // movable: emitters follow it from step to step
};

// A ring around `centre`: the distance from the centre is inner + (outer - inner) * sqrt(u),
// the direction uniform over the full circle.
class DiscZone final : public Zone {
public:
    DiscZone(Point centre, double outerRadius, double innerRadius = 0);
    Point location(const Uniform& uniform) const override;
    bool contains(Point p) const override;

private:
    Point centre_;
    double outer_;
    double inner_;
};

// The segment from start to end, uniform along its length.
class LineZone final : public Zone {
public:
    LineZone(Point start, Point end) : start_(start), end_(end) {}
    Point location(const Uniform& uniform) const override;
    // Within a thousandth of a unit of the segment.
    bool contains(Point p) const override;

private:
    Point start_;
    Point end_;
};

class RectangleZone final : public Zone {
public:
    explicit RectangleZone(Rectangle area) : area_(area) {}
    Point location(const Uniform& uniform) const override;
    bool contains(Point p) const override { return area_.contains(p.x, p.y); }

private:
    Rectangle area_;
};

}  // namespace rt::particles
