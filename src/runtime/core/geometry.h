/*
 * Supplies the arithmetic for placing, clipping and tinting. Operations return new values and
 * leave their operands alone. Matrices and colour transforms chain with then(), where the left
 * operand applies first, and inverted() leads from a parent's coordinates back to a child's.
 * Rectangles with no positive area count as nothing. Comparisons with == are exact, with no
 * tolerance for rounding.
 */
#pragma once
// Plain geometry values shared by the whole runtime: points, rectangles,
// affine matrices and colour transforms, all in design units.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not: from x 0
    // with width 10, 0 is inside and 10 is outside. Neighbours that touch therefore never share a
    // point.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool intersects(const Rectangle& o) const {
        // Touching edges do not count as overlap: 0 to 10 and 10 to 20 do not intersect.
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Without overlap the result is all zeros, so no position survives. Spans 0 to 10 and 6 to
        // 20 give x 6 and width 4.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Union that treats an empty rectangle as "nothing".
    Rectangle united(const Rectangle& o) const {
        // Without these two tests, an empty rectangle at the origin joined with a 10 by 10 one at
        // (50, 50) would grow to 60 by 60.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// Affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        // A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0,
        // 1), apart from rounding.
        return {cs, sn, -sn, cs, 0, 0};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this then other: (other * this)(p) == other.apply(this->apply(p))
    Matrix then(const Matrix& o) const {
        // The order matters. Scaling by 2 and then moving by 10 takes x 3 to 16; moving first
        // gives 26.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A scale of 0, for instance, has no inverse. Returning here avoids dividing by zero, and
        // the result sends every point to (-tx, -ty).
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation must itself pass through the inverted linear part. For scale 2 and tx
        // 10, ia is 0.5 and the new tx is -5, so 30 goes back to 10.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounding box of a rectangle after transformation.
    Rectangle transformRect(const Rectangle& r) const {
        if (r.isEmpty()) return {};
        // All four corners are needed, because after a rotation any of them can be the outermost.
        // A quarter turn of a 10 by 20 rectangle at the origin gives x -20, y 0, width 20, height
        // 10.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix&) const = default;
};

// Colour transform: channel' = channel * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform then(const ColorTransform& o) const {
        // The earlier offset is scaled by the later multiplier: offset 100 followed by multiplier
        // 0.5 and offset 10 gives 60. Nothing is clamped to the channel range here.
        return {redMultiplier * o.redMultiplier,
                greenMultiplier * o.greenMultiplier,
                blueMultiplier * o.blueMultiplier,
                alphaMultiplier * o.alphaMultiplier,
                redOffset * o.redMultiplier + o.redOffset,
                greenOffset * o.greenMultiplier + o.greenOffset,
                blueOffset * o.blueMultiplier + o.blueOffset,
                alphaOffset * o.alphaMultiplier + o.alphaOffset};
    }
    bool isIdentity() const { return *this == ColorTransform{}; }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
