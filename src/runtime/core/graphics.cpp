/*
 * Records drawing calls as a command list and turns it, on demand, into fill contours and stroke
 * polylines that answer bounds and hit tests. The drawing methods go through push(), which drops
 * the cached outline and bounds; the next bounds() or hitTest() runs the whole list through
 * OutlineBuilder and keeps the result. Command order matters, since each command acts on the pen,
 * fill and stroke state left by those before it. Colour and alpha have no effect on the outline.
 */
#include "runtime/core/graphics.h"

#include <cmath>
#include <numbers>

#include "runtime/core/display_object.h"

namespace rt {

// Fills are filled by the even-odd rule over all contours of one fill, as the
// original; strokes are polylines with a half thickness.
struct GraphicsOutline {
    struct Stroke {
        std::vector<Point> points;
        double halfWidth = 0.5;
    };
    std::vector<std::vector<std::vector<Point>>> fills;  // fill -> contours -> points
    std::vector<Stroke> strokes;
    Rectangle bounds;
};

namespace {

constexpr int kCurveSteps = 16;
constexpr int kArcSteps = 16;  // per quarter turn

// Angles are in radians, from +x towards +y. Both ends are included, so a call adds kArcSteps + 1
// points.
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
    // ellipseW and ellipseH are full diameters, so they are halved and then limited to half the
    // side: with width 100, 30 gives radius 15 and 300 gives 50.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    if (rx <= 0 || ry <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    constexpr double q = std::numbers::pi / 2;
    std::vector<Point> pts;
    // The arcs go top right, bottom right, bottom left, top left (y down). The straight sides come
    // from joining the end of one arc to the start of the next, and the repeated first point
    // closes the top side.
    appendArc(pts, x + w - rx, y + ry, rx, ry, -q, 0);
    appendArc(pts, x + w - rx, y + h - ry, rx, ry, 0, q);
    appendArc(pts, x + rx, y + h - ry, rx, ry, q, 2 * q);
    appendArc(pts, x + rx, y + ry, rx, ry, 2 * q, 3 * q);
    pts.push_back(pts.front());
    return pts;
}

// Keeps one open contour and one open stroke, which are written out when something interrupts
// them. Starting or ending a fill closes the contour but lets the stroke run on. finish() must
// come last, as it writes out what is still open and computes the bounds.
class OutlineBuilder {
public:
    explicit OutlineBuilder(GraphicsOutline& out) : out_(out) {}

    void beginFill() {
        // Must precede emplace_back(): the open contour is stored in fills.back(), which has to be
        // the previous fill still.
        finishFill();
        filling_ = true;
        out_.fills.emplace_back();
    }
    void endFill() {
        finishFill();
    }
    void lineStyle(const LineStyle& s) {
        // Stores the pending points with the old width before it changes.
        breakStroke();
        stroking_ = !s.none;
        // Widths below 1 count as 1, so thickness 0 gives a half width of 0.5 and thickness 6
        // gives 3.
        halfWidth_ = std::max(s.thickness, 1.0) / 2;
    }
    void moveTo(Point p) {
        breakStroke();
        closeContour();
        pen_ = p;
        if (filling_) contour_.push_back(p);
    }
    void lineTo(Point p) {
        if (filling_) {
            // After a closed shape, or when the fill began after the last moveTo, the contour is
            // empty and has to start at the pen.
            if (contour_.empty()) contour_.push_back(pen_);
            contour_.push_back(p);
        }
        if (stroking_) {
            if (stroke_.empty()) stroke_.push_back(pen_);
            stroke_.push_back(p);
        }
        pen_ = p;
    }
    void curveTo(Point c, Point p) {
        // Saved because each lineTo() below moves the pen. The quadratic curve becomes kCurveSteps
        // chords; from (0,0) with control (10,20) to (20,0), the middle step lands on (10,10).
        Point a = pen_;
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
        if (stroking_) out_.strokes.push_back({pts, halfWidth_});
        // Joins the current fill as one more contour, so under the even-odd rule a shape drawn
        // inside another cuts a hole.
        if (filling_) out_.fills.back().push_back(pts);
        pen_ = pts.front();
    }
    void finish() {
        finishFill();
        breakStroke();
        for (const auto& fill : out_.fills)
            for (const auto& contour : fill) unite(contour, 0);
        for (const auto& s : out_.strokes) unite(s.points, s.halfWidth);
    }

private:
    void unite(const std::vector<Point>& pts, double pad) {
        if (pts.empty()) return;
        double l = pts[0].x, t = pts[0].y, r = l, b = t;
        for (const auto& p : pts) {
            l = std::min(l, p.x); r = std::max(r, p.x);
            t = std::min(t, p.y); b = std::max(b, p.y);
        }
        // A stroke from (0,0) to (10,0) with pad 2 gives x -2, y -2, width 14, height 4. Without
        // the padding a straight horizontal line would be empty and dropped below.
        Rectangle box{l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
        if (box.isEmpty()) return;
        out_.bounds = out_.bounds.united(box);
    }
    void closeContour() {
        // Fewer than three points enclose no area. The last point need not repeat the first, since
        // insideEvenOdd() joins them itself.
        if (filling_ && contour_.size() > 2) out_.fills.back().push_back(contour_);
        contour_.clear();
    }
    void finishFill() {
        closeContour();
        filling_ = false;
    }
    void breakStroke() {
        if (stroke_.size() > 1) out_.strokes.push_back({stroke_, halfWidth_});
        stroke_.clear();
    }

    GraphicsOutline& out_;
    bool filling_ = false;
    bool stroking_ = false;
    double halfWidth_ = 0.5;
    Point pen_;
    std::vector<Point> contour_;
    std::vector<Point> stroke_;
};

// Merges the lambdas into one callable for std::visit; a command type that no lambda accepts fails
// to compile.
template <class... Ts>
struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Counts the edges crossed by a ray towards +x over all contours together; an odd count means
// inside. A point within two nested contours crosses two and is outside.
bool insideEvenOdd(const std::vector<std::vector<Point>>& contours, Point p) {
    bool inside = false;
    for (const auto& c : contours) {
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            const Point& a = c[i];
            const Point& b = c[j];
            // The one-sided comparison counts a vertex shared by two edges only once, and it
            // excludes horizontal edges, so the division never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

bool nearPolyline(const std::vector<Point>& pts, Point p, double halfWidth) {
    double limit = halfWidth * halfWidth;
    for (size_t i = 1; i < pts.size(); ++i) {
        Point a = pts[i - 1], b = pts[i];
        double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        // Projects the point onto the segment and clamps to its ends, which makes them round. For
        // (0,0) to (10,0), half width 2 and point (12,1), t is 1 and the squared distance 5
        // exceeds 4, a miss. A zero-length segment is measured as a point.
        double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
        double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
        if (ex * ex + ey * ey <= limit) return true;
    }
    return false;
}

}  // namespace

// Do not keep the returned reference across push() or clear(), which drop the cached outline.
const GraphicsOutline& Graphics::outline() const {
    if (outline_) return *outline_;
    auto out = std::make_shared<GraphicsOutline>();
    OutlineBuilder b(*out);
    for (const auto& cmd : commands_) {
        std::visit(Overloaded{
                       [&](const FillSolid&) { b.beginFill(); },
                       [&](const FillBitmap&) { b.beginFill(); },
                       [&](const FillGradient&) { b.beginFill(); },
                       [&](const EndFill&) { b.endFill(); },
                       [&](const LineStyle& s) { b.lineStyle(s); },
                       [&](const LineBitmapStyle&) {},
                       [&](const MoveTo& m) { b.moveTo({m.x, m.y}); },
                       [&](const LineTo& l) { b.lineTo({l.x, l.y}); },
                       [&](const CurveTo& c) { b.curveTo({c.cx, c.cy}, {c.x, c.y}); },
                       [&](const DrawRect& r) {
                           b.closedShape({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h},
                                          {r.x, r.y}});
                       },
                       [&](const DrawRoundRect& r) {
                           b.closedShape(roundRectPoints(r.x, r.y, r.w, r.h, r.ellipseW, r.ellipseH));
                       },
                       [&](const DrawEllipse& e) { b.closedShape(ellipsePoints(e.x, e.y, e.w, e.h)); },
                       [&](const DrawCircle& c) {
                           b.closedShape(ellipsePoints(c.x - c.r, c.y - c.r, 2 * c.r, 2 * c.r));
                       },
                   },
                   cmd);
    }
    b.finish();
    outline_ = out;
    return *outline_;
}

// Both caches go with every command, so asking for bounds between drawing calls rebuilds the
// outline from the first command each time.
void Graphics::push(GraphicsCommand c) {
    commands_.push_back(std::move(c));
    ++version_;
    boundsCache_.reset();
    outline_.reset();
    noteDisplayChange();
}

void Graphics::clear() {
    commands_.clear();
    ++version_;
    boundsCache_.reset();
    outline_.reset();
    noteDisplayChange();
}

// The mask discards the top byte, so 0xFF112233 is stored as 0x112233; opacity comes only from
// alpha.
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
    // A negative height means "same as the width"; 0 is kept and gives square corners.
    push(DrawRoundRect{x, y, w, h, ellipseW, ellipseH < 0 ? ellipseW : ellipseH});
}
void Graphics::drawCircle(double x, double y, double r) { push(DrawCircle{x, y, r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(DrawEllipse{x, y, w, h}); }

// Appends to what is already drawn. The list must not be this object's own commands_, because
// push() grows that vector during the loop.
void Graphics::replay(const std::vector<GraphicsCommand>& cmds) {
    for (const auto& c : cmds) push(c);
}

Rectangle Graphics::bounds() const {
    if (!boundsCache_) boundsCache_ = outline().bounds;
    return *boundsCache_;
}

bool Graphics::hitTest(double x, double y) const {
    const GraphicsOutline& o = outline();
    Point p{x, y};
    // Cheap rejection before the contour tests. The far edges count as inside, unlike in
    // Rectangle::contains(), so a point on a stroke's rim can still hit.
    if (x < o.bounds.x || x > o.bounds.right() || y < o.bounds.y || y > o.bounds.bottom()) return false;
    // Each fill is tested alone, so a hole in one fill still hits where another fill covers it.
    for (const auto& fill : o.fills)
        if (insideEvenOdd(fill, p)) return true;
    for (const auto& s : o.strokes)
        if (nearPolyline(s.points, p, s.halfWidth)) return true;
    return false;
}

}  // namespace rt
