/*
 * Records vector drawing commands and turns them, when asked, into polygons that answer bounds and
 * hit tests. Drawing calls go through `push`, which appends to the list and drops the cached
 * bounds but keeps the polygons. `outline` then feeds just the new commands to an
 * `OutlineBuilder`, whose whole state lives in `GraphicsOutline`, so a half-drawn contour or
 * stroke resumes where it stopped. `bounds` and `hitTest` read that outline, counting the open
 * parts without closing them. `clear` is the one call that throws the outline away.
 */
#include "runtime/core/graphics.h"

#include <cmath>
#include <numbers>

#include "runtime/core/display_object.h"

namespace rt {

// Fills are filled by the even-odd rule over all contours of one fill;
// strokes are polylines with a half thickness. Built as commands come,
// so that adding to a long list costs only what is added: the builder's place
// (the fill or stroke open at the end) is kept with what it has built.
struct GraphicsOutline {
    struct Stroke {
        std::vector<Point> points;
        // Fixed when the stroke is finished, so a later line style does not change it.
        double halfWidth = 0.5;
    };
    std::vector<std::vector<std::vector<Point>>> fills;  // fill -> contours -> points
    std::vector<Stroke> strokes;
    Rectangle bounds;  // of the contours and strokes above

    // Also the index of the next command to feed in. It is compared with the list's size alone,
    // which works because the list only grows or is cleared together with the outline.
    size_t commands = 0;  // how many of the list are in
    bool filling = false;
    bool stroking = false;
    double halfWidth = 0.5;
    // Follows moves and lines even with no fill or stroke active, since the next line starts here.
    Point pen;
    std::vector<Point> contour;  // open: in the last fill once closed
    std::vector<Point> stroke;   // open

    // Everything drawn, the open contour and stroke included.
    Rectangle allBounds() const;
};

namespace {

constexpr int kCurveSteps = 16;
constexpr int kArcSteps = 16;  // per quarter turn

// Cuts the sweep into 16 equal segments and adds both ends, 17 points in all. Angles are in
// radians, and positive ones turn from +x towards +y.
void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to) {
    for (int i = 0; i <= kArcSteps; ++i) {
        double t = from + (to - from) * i / kArcSteps;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

std::vector<Point> ellipsePoints(double x, double y, double w, double h) {
    std::vector<Point> pts;
    appendArc(pts, x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * std::numbers::pi);
    return pts;
}

std::vector<Point> roundRectPoints(double x, double y, double w, double h, double ew, double eh) {
    // The ellipse sizes are full diameters, so they are halved, then held to half the side so that
    // opposite corners cannot overlap: with w = 100, ew = 30 gives rx = 15 and ew = 300 gives 50.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    if (rx <= 0 || ry <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    constexpr double q = std::numbers::pi / 2;
    std::vector<Point> pts;
    // Corners run from right-top to right-bottom, left-bottom and left-top. The straight sides are
    // not added: they arise where one arc's last point meets the next arc's first.
    appendArc(pts, x + w - rx, y + ry, rx, ry, -q, 0);
    appendArc(pts, x + w - rx, y + h - ry, rx, ry, 0, q);
    appendArc(pts, x + rx, y + h - ry, rx, ry, q, 2 * q);
    appendArc(pts, x + rx, y + ry, rx, ry, 2 * q, 3 * q);
    // A stroke is not closed by itself, so the first point is repeated to draw the last side.
    pts.push_back(pts.front());
    return pts;
}

Rectangle boxOf(const std::vector<Point>& pts, double pad) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const auto& p : pts) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    // The pad goes on both sides, hence twice in the width and height.
    return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

Rectangle unitedWith(const Rectangle& bounds, const std::vector<Point>& pts, double pad) {
    Rectangle box = boxOf(pts, pad);
    return box.isEmpty() ? bounds : bounds.united(box);
}

// Holds nothing but the reference, so a fresh builder can carry on with an outline that an earlier
// one left in mid-shape.
class OutlineBuilder {
public:
    explicit OutlineBuilder(GraphicsOutline& out) : out_(out) {}

    void beginFill() {
        finishFill();
        out_.filling = true;
        // The new fill must exist before any contour is closed, because `addContour` writes to the
        // last one.
        out_.fills.emplace_back();
    }
    void endFill() { finishFill(); }
    void lineStyle(const LineStyle& s) {
        // Must come before the width changes: `addStroke` takes the current half width, and the
        // open stroke was drawn with the old one.
        breakStroke();
        out_.stroking = !s.none;
        // Thickness below 1 counts as 1, so 0 gives a half width of 0.5, while 6 gives 3.
        out_.halfWidth = std::max(s.thickness, 1.0) / 2;
    }
    void moveTo(Point p) {
        breakStroke();
        closeContour();
        out_.pen = p;
        if (out_.filling) out_.contour.push_back(p);
    }
    void lineTo(Point p) {
        if (out_.filling) {
            // With no `moveTo` since the fill began or a closed shape was added, the contour
            // starts at the pen.
            if (out_.contour.empty()) out_.contour.push_back(out_.pen);
            out_.contour.push_back(p);
        }
        if (out_.stroking) {
            if (out_.stroke.empty()) out_.stroke.push_back(out_.pen);
            out_.stroke.push_back(p);
        }
        out_.pen = p;
    }
    void curveTo(Point c, Point p) {
        // Copied, because each `lineTo` below moves the pen while the formula still needs the
        // curve's start.
        Point a = out_.pen;
        // Quadratic curve as 16 lines; step 0 is left out since the pen is already there. From
        // (0,0) with control (10,20) to (20,0), step 8 has t = 0.5 and gives (10,10).
        for (int i = 1; i <= kCurveSteps; ++i) {
            double t = double(i) / kCurveSteps, u = 1 - t;
            lineTo({u * u * a.x + 2 * u * t * c.x + t * t * p.x, u * u * a.y + 2 * u * t * c.y + t * t * p.y});
        }
    }
    // A closed shape of its own (rectangles, ellipses); the pen ends at its start.
    void closedShape(std::vector<Point> pts) {
        breakStroke();
        closeContour();
        if (pts.empty()) return;
        out_.pen = pts.front();
        // The stroke takes a copy and goes first; the fill then moves the points away.
        if (out_.stroking) addStroke(pts);
        if (out_.filling) addContour(std::move(pts));
    }

private:
    void addStroke(std::vector<Point> pts) {
        out_.bounds = unitedWith(out_.bounds, pts, out_.halfWidth);
        out_.strokes.push_back({std::move(pts), out_.halfWidth});
    }
    void addContour(std::vector<Point> pts) {
        out_.bounds = unitedWith(out_.bounds, pts, 0);
        out_.fills.back().push_back(std::move(pts));
    }
    void closeContour() {
        // Two points enclose no area and are dropped. No closing point is added, as
        // `insideEvenOdd` joins the last point to the first.
        if (out_.filling && out_.contour.size() > 2) addContour(std::move(out_.contour));
        // Needed after the move too, which leaves the vector in an unspecified state.
        out_.contour.clear();
    }
    void finishFill() {
        // Runs while `filling` is still true; otherwise the open contour would be discarded.
        closeContour();
        out_.filling = false;
    }
    void breakStroke() {
        if (out_.stroke.size() > 1) addStroke(std::move(out_.stroke));
        out_.stroke.clear();
    }

    GraphicsOutline& out_;
};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Follows a ray from p towards growing x and flips at each edge crossed. With squares 0..10 and
// 3..7 in one fill, the ray from (5,5) crosses at 7 and 10, so the point is in the hole.
bool insideEvenOdd(const std::vector<std::vector<Point>>& contours, const std::vector<Point>* open, Point p) {
    bool inside = false;
    auto cross = [&](const std::vector<Point>& c) {
        // j starts at the last point, which gives the closing edge. An empty contour never enters
        // the loop, so the wrapped index is not used.
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            const Point& a = c[i];
            const Point& b = c[j];
            // Strict on one end and not on the other, so a corner shared by two edges is not
            // counted twice. Level edges fail the first test, which keeps the division from zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    };
    for (const auto& c : contours) cross(c);
    if (open) cross(*open);
    return inside;
}

bool nearPolyline(const std::vector<Point>& pts, Point p, double halfWidth) {
    double limit = halfWidth * halfWidth;
    for (size_t i = 1; i < pts.size(); ++i) {
        Point a = pts[i - 1], b = pts[i];
        double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        // Position of the nearest point along the segment, held to its ends; `len` is the squared
        // length, and a zero-length segment is tested as a point. For (0,0)-(10,0), p = (12,0) and
        // half width 2, t goes from 1.2 to 1, the distance is 2 and it hits.
        double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
        double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
        if (ex * ex + ey * ey <= limit) return true;
    }
    return false;
}

}  // namespace

Rectangle GraphicsOutline::allBounds() const {
    Rectangle all = bounds;
    // The same size limits as for closing, so the bounds do not jump when the shape is finished.
    if (filling && contour.size() > 2) all = unitedWith(all, contour, 0);
    if (stroke.size() > 1) all = unitedWith(all, stroke, halfWidth);
    return all;
}

const GraphicsOutline& Graphics::outline() const {
    if (!outline_) outline_ = std::make_shared<GraphicsOutline>();
    // With 100 commands in and 3 added, the loop below runs for 100 to 102 only.
    if (outline_->commands == commands_.size()) return *outline_;
    // Shared with a copy of this Graphics: goes on in a copy of its own.
    if (outline_.use_count() > 1) outline_ = std::make_shared<GraphicsOutline>(*outline_);
    OutlineBuilder b(*outline_);
    for (size_t i = outline_->commands; i < commands_.size(); ++i) {
        // Geometry only: all fill kinds open a fill alike, and a bitmap line style changes neither
        // width nor path.
        std::visit(
            Overloaded{
                [&](const FillSolid&) { b.beginFill(); },
                [&](const FillBitmap&) { b.beginFill(); },
                [&](const FillGradient&) { b.beginFill(); },
                [&](const EndFill&) { b.endFill(); },
                [&](const LineStyle& s) { b.lineStyle(s); },
                [&](const LineBitmapStyle&) {},
                [&](const MoveTo& m) {
                    b.moveTo({m.x, m.y});
                },
                [&](const LineTo& l) {
                    b.lineTo({l.x, l.y});
                },
                [&](const CurveTo& c) {
                    b.curveTo({c.cx, c.cy}, {c.x, c.y});
                },
                [&](const DrawRect& r) {
                    b.closedShape({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}});
                },
                [&](const DrawRoundRect& r) {
                    b.closedShape(roundRectPoints(r.x, r.y, r.w, r.h, r.ellipseW, r.ellipseH));
                },
                [&](const DrawEllipse& e) { b.closedShape(ellipsePoints(e.x, e.y, e.w, e.h)); },
                [&](const DrawCircle& c) { b.closedShape(ellipsePoints(c.x - c.r, c.y - c.r, 2 * c.r, 2 * c.r)); },
            },
            commands_[i]);
    }
    outline_->commands = commands_.size();
    return *outline_;
}

// The outline stays, merely behind by one command, until the next query catches up.
void Graphics::push(GraphicsCommand c) {
    commands_.push_back(std::move(c));
    ++version_;
    boundsCache_.reset();
    noteDisplayChange();
}

void Graphics::clear() {
    commands_.clear();
    ++version_;
    boundsCache_.reset();
    // Must go: after clearing and drawing the same number of commands, the count alone would make
    // the old outline look current.
    outline_.reset();
    noteDisplayChange();
}

// Drops the bits above the 24 colour bits: 0xFF336699 is stored as 0x336699.
void Graphics::beginFill(uint32_t rgb, double alpha) { push(FillSolid{rgb & 0xFFFFFF, alpha}); }
void Graphics::beginBitmapFill(BitmapDataPtr bitmap, const Matrix& m, bool repeat, bool smooth) {
    push(FillBitmap{std::move(bitmap), m, repeat, smooth});
}
void Graphics::beginGradientFill(FillGradient gradient) { push(std::move(gradient)); }
void Graphics::endFill() { push(EndFill{}); }
void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
    push(LineStyle{false, thickness, rgb & 0xFFFFFF, alpha, caps, joints, miterLimit});
}
void Graphics::lineStyleNone() { push(LineStyle{.none = true}); }
void Graphics::lineBitmapStyle(BitmapDataPtr bitmap, const Matrix& m, bool repeat, bool smooth) {
    push(LineBitmapStyle{std::move(bitmap), m, repeat, smooth});
}
void Graphics::moveTo(double x, double y) { push(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { push(LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double x, double y) { push(CurveTo{cx, cy, x, y}); }
void Graphics::drawRect(double x, double y, double w, double h) { push(DrawRect{x, y, w, h}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    // A negative height, the default, means the same as the width.
    push(DrawRoundRect{x, y, w, h, ellipseW, ellipseH < 0 ? ellipseW : ellipseH});
}
void Graphics::drawCircle(double x, double y, double r) { push(DrawCircle{x, y, r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(DrawEllipse{x, y, w, h}); }

// Adds to what is already drawn, from the current pen and styles. `cmds` must not be this object's
// own list, which grows during the loop.
void Graphics::replay(const std::vector<GraphicsCommand>& cmds) {
    for (const auto& c : cmds) push(c);
}

Rectangle Graphics::bounds() const {
    if (!boundsCache_) boundsCache_ = outline().allBounds();
    return *boundsCache_;
}

bool Graphics::hitTest(double x, double y) const {
    const GraphicsOutline& o = outline();
    Point p{x, y};
    const Rectangle all = bounds();
    // Cheap way out before going through edges; stroke widths are already in the box.
    if (x < all.x || x > all.right() || y < all.y || y > all.bottom()) return false;
    // The open contour belongs to the last fill.
    const bool openContour = o.filling && o.contour.size() > 2;
    // Fills are tested one by one, so overlapping fills do not cancel each other as contours of
    // one fill do.
    for (size_t i = 0; i < o.fills.size(); ++i)
        if (insideEvenOdd(o.fills[i], openContour && i + 1 == o.fills.size() ? &o.contour : nullptr, p)) return true;
    for (const auto& s : o.strokes)
        if (nearPolyline(s.points, p, s.halfWidth)) return true;
    if (o.stroke.size() > 1 && nearPolyline(o.stroke, p, o.halfWidth)) return true;
    return false;
}

}  // namespace rt
