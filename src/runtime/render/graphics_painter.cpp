/*
 * Replays drawing commands into Cairo and works out how far commands added to a list can change
 * its picture. Painter keeps the pen, the open fill and the line style, and gathers segments into
 * separate fill and stroke paths. These are painted when a style change, a closed shape or the end
 * of the list flushes them; a fill waits for its end, and outlines of its closed shapes wait with
 * it. The two area functions at the end draw nothing: they replay or scan the lists and give up
 * with an empty result when the change can't be bounded.
 */
#include "runtime/render/graphics_painter.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "runtime/render/cairo_handles.h"

namespace rt {
namespace {

// One segment of a path in local units; fills and strokes keep their own lists
// because a stroke style change must not end the fill.
struct Segment {
    enum Kind { Move, Line, Curve, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // curve control in x1/y1, end in x2/y2; point in x2/y2
};

using Path = std::vector<Segment>;

// Appends to Cairo's current path without clearing it, so that flushFill can put closed shapes
// between runs of segments. Callers begin with cairo_new_path.
void addPath(cairo_t* cr, const Path& path) {
    for (const Segment& s : path) {
        switch (s.kind) {
        case Segment::Move: cairo_move_to(cr, s.x2, s.y2); break;
        case Segment::Line: cairo_line_to(cr, s.x2, s.y2); break;
        case Segment::Curve: {
            // Quadratic to cubic: control points two thirds of the way to the quadratic control.
            double x0, y0;
            // The curve starts at Cairo's current point, so a segment must come before it. From
            // (0,0) with control (3,3) to (6,0), the cubic controls are (2,2) and (4,2).
            cairo_get_current_point(cr, &x0, &y0);
            cairo_curve_to(cr, x0 + 2.0 / 3 * (s.x1 - x0), y0 + 2.0 / 3 * (s.y1 - y0), s.x2 + 2.0 / 3 * (s.x1 - s.x2),
                           s.y2 + 2.0 / 3 * (s.y1 - s.y2), s.x2, s.y2);
            break;
        }
        case Segment::Close: cairo_close_path(cr); break;
        }
    }
}

cairo_line_cap_t capOf(CapsStyle c) {
    switch (c) {
    case CapsStyle::None: return CAIRO_LINE_CAP_BUTT;
    case CapsStyle::Square: return CAIRO_LINE_CAP_SQUARE;
    case CapsStyle::Round: break;
    }
    return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinOf(JointStyle j) {
    switch (j) {
    case JointStyle::Miter: return CAIRO_LINE_JOIN_MITER;
    case JointStyle::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    case JointStyle::Round: break;
    }
    return CAIRO_LINE_JOIN_ROUND;
}

void setRgbSource(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// Builds the pattern from lists that may differ in length: a missing alpha counts as 1, and
// missing ratios are spread evenly, so three colours without ratios stop at 0, 0.5 and 1. A lone
// colour without a ratio stops at 0.
CairoPattern gradientPattern(const FillGradient& g, double alpha) {
    // The unit gradient box: 1638.4 units wide, centred on the origin; the fill's matrix maps it onto the shape.
    constexpr double half = 819.2;
    CairoPattern p(g.radial ? cairo_pattern_create_radial(0, 0, 0, 0, 0, half)
                            : cairo_pattern_create_linear(-half, 0, half, 0));
    for (size_t i = 0; i < g.colors.size(); ++i) {
        double a = (i < g.alphas.size() ? g.alphas[i] : 1) * alpha;
        double ratio = i < g.ratios.size() ? g.ratios[i] / 255.0
                                           : (g.colors.size() > 1 ? double(i) / double(g.colors.size() - 1) : 0);
        uint32_t c = g.colors[i];
        cairo_pattern_add_color_stop_rgba(p.get(), std::clamp(ratio, 0.0, 1.0), ((c >> 16) & 255) / 255.0,
                                          ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
    }
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
    // Cairo's pattern matrix goes from user space to pattern space, the opposite way to the fill's
    // matrix, hence the inverse.
    cairo_matrix_t m = toCairo(g.matrix.inverted());
    cairo_pattern_set_matrix(p.get(), &m);
    return p;
}

// Holds the drawing state for one replay of a command list. Pending geometry is kept as data
// rather than in Cairo's current path, because fill and stroke would otherwise overwrite each
// other's path.
class Painter {
public:
    Painter(cairo_t* cr, double alpha, bool coverage) : cr_(cr), alpha_(alpha), coverage_(coverage) {}

    void run(const std::vector<GraphicsCommand>& commands, size_t from) {
        for (size_t i = from; i < commands.size(); ++i)
            std::visit([this](const auto& cmd) { apply(cmd); }, commands[i]);
        // A list may end with its fill still open. flushFill also flushes the stroke, but it
        // returns at once when no fill is open, so the stroke needs its own flush.
        flushFill();
        flushStroke();
    }

private:
    using Fill = std::variant<FillSolid, FillBitmap, FillGradient>;

    void apply(const FillSolid& f) { startFill(f); }
    void apply(const FillBitmap& f) { startFill(f); }
    void apply(const FillGradient& f) { startFill(f); }
    void apply(const EndFill&) {
        // The flush reads fill_, so it has to come before the reset.
        flushFill();
        fill_.reset();
    }
    void apply(const LineStyle& s) {
        // The pending path belongs to the old style and must be stroked before line_ changes.
        flushStroke();
        line_ = s;
        // A new line style drops the line bitmap, so a bitmap style takes effect only when it
        // follows the line style it belongs to.
        lineBitmap_.reset();
        restartStrokeAtPen();
    }
    void apply(const LineBitmapStyle& s) {
        flushStroke();
        // Replaces just the paint: thickness, caps and joints still come from line_, and without a
        // line style nothing is stroked.
        lineBitmap_ = s;
        restartStrokeAtPen();
    }
    void apply(const MoveTo& m) {
        pen_ = {m.x, m.y};
        penStart_ = pen_;
        // A move ends the fill's current outline by closing it, while the stroke path gets a plain
        // move and stays open.
        if (fill_) closeFillSubpath(), fillPath_.push_back({Segment::Move, 0, 0, m.x, m.y});
        strokePath_.push_back({Segment::Move, 0, 0, m.x, m.y});
    }
    void apply(const LineTo& l) {
        ensureStarted();
        if (fill_) fillPath_.push_back({Segment::Line, 0, 0, l.x, l.y});
        strokePath_.push_back({Segment::Line, 0, 0, l.x, l.y});
        pen_ = {l.x, l.y};
    }
    void apply(const CurveTo& c) {
        ensureStarted();
        if (fill_) fillPath_.push_back({Segment::Curve, c.cx, c.cy, c.x, c.y});
        strokePath_.push_back({Segment::Curve, c.cx, c.cy, c.x, c.y});
        pen_ = {c.x, c.y};
    }
    void apply(const DrawRect& r) {
        // The command is captured by value, because with a fill open the closure runs later, in
        // flushFill. The pen is left at the rectangle's x, y.
        shape([this, r] { cairo_rectangle(cr_, r.x, r.y, r.w, r.h); }, {r.x, r.y});
    }
    void apply(const DrawRoundRect& r) {
        // The ellipse sizes are full diameters, limited to the sides and then halved; a negative
        // height takes the width. For a 100 by 20 rectangle with an ellipse width of 40 and height
        // of -1, the radii are 20 and 10.
        double ew = std::min(std::abs(r.ellipseW), std::abs(r.w)) / 2;
        double eh = std::min(std::abs(r.ellipseH < 0 ? r.ellipseW : r.ellipseH), std::abs(r.h)) / 2;
        // Besides giving square corners, this keeps a zero scale out of corner, which would put
        // the Cairo context into an error state.
        if (ew <= 0 || eh <= 0) return apply(DrawRect{r.x, r.y, r.w, r.h});
        shape(
            [this, r, ew, eh] {
                double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
                // Without a new sub-path, Cairo would draw a line from the previous point to the
                // first arc.
                cairo_new_sub_path(cr_);
                // cairo_arc joins the current point to the arc's start with a line, so the
                // straight sides come from the order of the four corners.
                corner(x1 - ew, y0 + eh, ew, eh, -std::numbers::pi / 2, 0);
                corner(x1 - ew, y1 - eh, ew, eh, 0, std::numbers::pi / 2);
                corner(x0 + ew, y1 - eh, ew, eh, std::numbers::pi / 2, std::numbers::pi);
                corner(x0 + ew, y0 + eh, ew, eh, std::numbers::pi, 3 * std::numbers::pi / 2);
                cairo_close_path(cr_);
            },
            {r.x + r.w, r.y + eh});
    }
    void apply(const DrawEllipse& e) { ellipse(e.x + e.w / 2, e.y + e.h / 2, e.w / 2, e.h / 2); }
    void apply(const DrawCircle& c) { ellipse(c.x, c.y, c.r, c.r); }

    void corner(double cx, double cy, double rx, double ry, double a0, double a1) {
        // Restoring the matrix does not undo the path, so the arc stays while the scale goes. A
        // later stroke therefore keeps an even width on an ellipse with unequal radii.
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0, 0, 1, a0, a1);
        cairo_restore(cr_);
    }

    void ellipse(double cx, double cy, double rx, double ry) {
        // A flat ellipse adds nothing and leaves the pen where it was.
        if (rx == 0 || ry == 0) return;
        shape(
            [this, cx, cy, rx, ry] {
                cairo_new_sub_path(cr_);
                corner(cx, cy, std::abs(rx), std::abs(ry), 0, 2 * std::numbers::pi);
                cairo_close_path(cr_);
            },
            {cx + rx, cy});
    }

    // A closed shape: filled with the current fill (even-odd with the rest of
    // the fill's path) and stroked on its own.
    template <class AddShape>
    void shape(AddShape addShape, Point end) {
        if (fill_) {
            closeFillSubpath();
            // Stores the place in fillPath_ where the shape belongs, taken after the close so that
            // the close comes before the shape.
            fillShapes_.emplace_back(fillPath_.size(), std::function<void()>(addShape));
        }
        if (strokes()) {
            // Lines drawn before the shape end here, so that its outline is stroked as a path of
            // its own.
            flushStroke();
            if (fill_) {
                // Its outline shows above the fill, which is painted when the fill ends.
                deferredOutlines_.push_back({std::function<void()>(addShape), *line_, lineBitmap_});
            } else {
                cairo_new_path(cr_);
                addShape();
                stroke(*line_, lineBitmap_);
            }
        }
        pen_ = penStart_ = end;
        // Any visible line has been flushed above; without a line style the segments are simply
        // dropped. Drawing goes on from the shape's end point.
        strokePath_.clear();
        strokePath_.push_back({Segment::Move, 0, 0, end.x, end.y});
    }

    void startFill(Fill f) {
        // Paints the previous fill before it is replaced. With no fill open this does nothing, and
        // a pending stroke carries on across the start of the fill.
        flushFill();
        fill_ = std::move(f);
        fillPath_.clear();
        // A fill can begin in the middle of a drawing, so its outline starts at the pen without
        // needing a move.
        fillPath_.push_back({Segment::Move, 0, 0, pen_.x, pen_.y});
        penStart_ = pen_;
    }

    void ensureStarted() {
        // Covers a list that starts with a line or curve: Cairo treats a line without a current
        // point as a move, and the first line would be lost.
        if (strokePath_.empty()) strokePath_.push_back({Segment::Move, 0, 0, pen_.x, pen_.y});
        if (fillPath_.empty() && fill_) fillPath_.push_back({Segment::Move, 0, 0, pen_.x, pen_.y});
    }

    void closeFillSubpath() {
        // A path ending in a bare move has no outline to close yet.
        if (!fillPath_.empty() && fillPath_.back().kind != Segment::Move) fillPath_.push_back({Segment::Close});
    }

    void restartStrokeAtPen() {
        // Discards pending segments without drawing them, so callers flush first.
        strokePath_.clear();
        strokePath_.push_back({Segment::Move, 0, 0, pen_.x, pen_.y});
    }

    bool strokes() const { return line_ && !line_->none; }

    void flushFill() {
        if (!fill_) return;
        cairo_new_path(cr_);
        size_t done = 0;
        // Rebuilds the command order in one Cairo path. With five segments and a shape stored at
        // 3, the path gets segments 0 to 2, the shape, then 3 and 4. Sharing one path is what lets
        // the even-odd rule cut a hole where a circle lies inside a rectangle of the same fill.
        for (auto& [at, addShape] : fillShapes_) {
            addPath(cr_, Path(fillPath_.begin() + long(done), fillPath_.begin() + long(at)));
            done = at;
            addShape();
        }
        addPath(cr_, Path(fillPath_.begin() + long(done), fillPath_.end()));
        cairo_close_path(cr_);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        if (coverage_) cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        else std::visit([this](const auto& f) { setFillSource(f); }, *fill_);
        // Solid and gradient sources already include alpha_, so only bitmaps take this way.
        // Coverage runs with alpha 1 and does not come here.
        if (std::holds_alternative<FillBitmap>(*fill_) && alpha_ < 1) {
            // A bitmap source carries no alpha of its own.
            cairo_save(cr_);
            // The path becomes a clip, and the restore below lifts it again before the strokes are
            // painted.
            cairo_clip(cr_);
            cairo_paint_with_alpha(cr_, alpha_);
            cairo_restore(cr_);
        } else {
            cairo_fill(cr_);
        }
        fillPath_.clear();
        fillShapes_.clear();
        // Strokes drawn while this fill was open show above it.
        flushStroke();
        restartStrokeAtPen();
        // Outlines follow in command order, each with the style it had when its shape was drawn,
        // even if the line style has changed since.
        for (Outline& o : deferredOutlines_) {
            cairo_new_path(cr_);
            o.addShape();
            stroke(o.line, o.lineBitmap);
        }
        deferredOutlines_.clear();
    }

    void setFillSource(const FillSolid& f) { setRgbSource(cr_, f.rgb, f.alpha * alpha_); }
    void setFillSource(const FillGradient& g) {
        CairoPattern p = gradientPattern(g, alpha_);
        // Cairo takes its own reference to the pattern, so the local handle may go at the end of
        // the function.
        cairo_set_source(cr_, p.get());
    }
    void setFillSource(const FillBitmap& f) {
        // A fill without a bitmap paints transparent, yet it still counts as opaque in a coverage
        // pass, which skips this function.
        if (!f.bitmap) return cairo_set_source_rgba(cr_, 0, 0, 0, 0);
        CairoPattern p = bitmapPattern(*f.bitmap, f.matrix, f.repeat, f.smooth);
        cairo_set_source(cr_, p.get());
    }

    void flushStroke() {
        bool drawn = false;
        // A path of moves alone has nothing to stroke.
        for (const Segment& s : strokePath_) drawn = drawn || s.kind != Segment::Move;
        if (strokes() && drawn) {
            cairo_new_path(cr_);
            addPath(cr_, strokePath_);
            stroke(*line_, lineBitmap_);
        }
        if (!strokePath_.empty()) {
            strokePath_.clear();
            // Later lines carry on from the pen, so a flush in the middle of a drawing leaves no
            // gap.
            strokePath_.push_back({Segment::Move, 0, 0, pen_.x, pen_.y});
        }
    }

    // Strokes the current Cairo path with the line style.
    void stroke(const LineStyle& s, const std::optional<LineBitmapStyle>& lineBitmap) {
        double width = s.thickness;
        if (width <= 0) {
            // Hairline: one device pixel whatever the scale.
            double ux = 1, uy = 0;
            // Turns one device pixel into local units: at a scale of 4 the width becomes 0.25,
            // which the matrix brings back to one pixel.
            cairo_device_to_user_distance(cr_, &ux, &uy);
            width = std::hypot(ux, uy);
        }
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, capOf(s.caps));
        cairo_set_line_join(cr_, joinOf(s.joints));
        cairo_set_miter_limit(cr_, std::max(1.0, s.miterLimit));
        if (coverage_) {
            cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        } else if (lineBitmap && lineBitmap->bitmap) {
            CairoPattern p =
                bitmapPattern(*lineBitmap->bitmap, lineBitmap->matrix, lineBitmap->repeat, lineBitmap->smooth);
            cairo_set_source(cr_, p.get());
            if (alpha_ < 1) {
                // The group collects the stroke at full strength, and alpha_ is then applied once
                // to the whole, since the bitmap pattern is made without it.
                cairo_push_group(cr_);
                cairo_stroke(cr_);
                cairo_pop_group_to_source(cr_);
                cairo_paint_with_alpha(cr_, alpha_);
                return;
            }
        } else {
            setRgbSource(cr_, s.rgb, s.alpha * alpha_);
        }
        cairo_stroke(cr_);
    }

    cairo_t* cr_;
    double alpha_;
    bool coverage_;
    // Empty while no fill is open.
    std::optional<Fill> fill_;
    std::optional<LineStyle> line_;
    std::optional<LineBitmapStyle> lineBitmap_;
    Path fillPath_;
    // Closed shapes of the open fill, each with its index into fillPath_. The indices do not
    // decrease, because the path only grows until flushFill clears both.
    std::vector<std::pair<size_t, std::function<void()>>> fillShapes_;
    Path strokePath_;
    // A shape's outline waiting for its fill. The styles are copies, so later style commands don't
    // reach it.
    struct Outline {
        std::function<void()> addShape;
        LineStyle line;
        std::optional<LineBitmapStyle> lineBitmap;
    };
    std::vector<Outline> deferredOutlines_;
    Point pen_;
    Point penStart_;
};

void paint(cairo_t* cr, const Graphics& graphics, double alpha, bool coverage, size_t from) {
    cairo_save(cr);
    // cairo_save does not cover the path, so anything the caller left there must be dropped.
    cairo_new_path(cr);
    Painter(cr, alpha, coverage).run(graphics.commands(), from);
    cairo_restore(cr);
}

bool isFillStart(const GraphicsCommand& c) {
    return std::holds_alternative<FillSolid>(c) || std::holds_alternative<FillBitmap>(c) ||
           std::holds_alternative<FillGradient>(c);
}

// Where a closed shape paints (local units), or nothing for any other command.
std::optional<Rectangle> shapeBox(const GraphicsCommand& c) {
    auto box = [](double x, double y, double w, double h) {
        // Negative sizes are turned round: x 10 with width -4 gives x 6 and width 4.
        return Rectangle{std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h)};
    };
    if (auto* r = std::get_if<DrawRect>(&c)) return box(r->x, r->y, r->w, r->h);
    if (auto* r = std::get_if<DrawRoundRect>(&c)) return box(r->x, r->y, r->w, r->h);
    if (auto* e = std::get_if<DrawEllipse>(&c)) return box(e->x, e->y, e->w, e->h);
    if (auto* o = std::get_if<DrawCircle>(&c)) return box(o->x - o->r, o->y - o->r, 2 * o->r, 2 * o->r);
    return std::nullopt;
}

}  // namespace

void paintGraphics(cairo_t* cr, const Graphics& graphics, double alpha, size_t from) {
    // A `from` at or past the end leaves nothing to paint.
    if (graphics.commands().size() <= from || alpha <= 0) return;
    paint(cr, graphics, alpha, false, from);
}

void paintGraphicsCoverage(cairo_t* cr, const Graphics& graphics, size_t from) {
    if (graphics.commands().size() > from) paint(cr, graphics, 1, true, from);
}

std::optional<Rectangle> appendedShapesArea(const std::vector<GraphicsCommand>& before,
                                            const std::vector<GraphicsCommand>& after) {
    // The size test also keeps std::equal from reading past the end of `after`.
    if (after.size() <= before.size() || !std::equal(before.begin(), before.end(), after.begin())) return std::nullopt;
    // A stroke in effect would outline the new shapes; one drawn before may end at the new commands.
    for (const GraphicsCommand& c : before)
        if (auto* s = std::get_if<LineStyle>(&c); s && !s->none) return std::nullopt;
    // A new fill first: the open fill ends before the new shapes, which its even-odd rule would cut.
    const GraphicsCommand& first = after[before.size()];
    if (!isFillStart(first) && !std::holds_alternative<EndFill>(first)) return std::nullopt;
    Rectangle area;
    for (size_t i = before.size(); i < after.size(); ++i) {
        const GraphicsCommand& c = after[i];
        // Added lines, moves, curves and line styles fall through to the refusal, since shapeBox
        // knows closed shapes only.
        if (std::optional<Rectangle> box = shapeBox(c)) area = area.united(*box);
        else if (!isFillStart(c) && !std::holds_alternative<EndFill>(c)) return std::nullopt;
    }
    return area;
}

std::optional<Rectangle> appendedStrokeArea(const std::vector<GraphicsCommand>& before,
                                            const std::vector<GraphicsCommand>& after) {
    if (after.size() <= before.size() || !std::equal(before.begin(), before.end(), after.begin())) return std::nullopt;
    // The loop over `before` replays just what matters at its end: whether a fill is open, where
    // the pen is, how wide strokes reach and which straight run is unfinished.
    bool fillOpen = false;
    Point pen;
    bool penKnown = false;  // only after a move, line or curve
    double reach = 0;       // how far a stroke may paint beyond its path
    auto widen = [&](const LineStyle& s) {
        // Round caps and joints reach half the thickness; mitres and square caps further.
        const bool round = s.caps == CapsStyle::Round && s.joints == JointStyle::Round;
        // Keeps the largest reach of the styles seen. Thickness 4 gives 2 when round, but 12 with
        // other caps or joints and a miter limit of 3.
        reach = std::max(reach, round ? s.thickness / 2 : s.thickness * std::max(1.0, s.miterLimit));
    };
    // The straight run of lines the pen ends: Cairo makes a line going on in the same direction
    // one with the line before, so a line continuing the run moves the run's outline by a rounding.
    Point runStart;
    std::optional<Point> runDirection;
    auto continuesRun = [&](Point d) {
        const double length = std::hypot(d.x, d.y) * std::hypot(runDirection->x, runDirection->y);
        // Needs runDirection to be set. The directions must point the same way and differ by a
        // sine of at most 0.01: after (10,0), a step of (5,0.04) continues the run and (5,0.1)
        // does not.
        return d.x * runDirection->x + d.y * runDirection->y > 0 &&
               std::abs(d.x * runDirection->y - d.y * runDirection->x) <= 1e-2 * length;
    };
    auto restartRun = [&] { runStart = pen, runDirection.reset(); };
    for (const GraphicsCommand& c : before) {
        if (std::holds_alternative<FillSolid>(c) || std::holds_alternative<FillBitmap>(c) ||
            std::holds_alternative<FillGradient>(c))
            fillOpen = true;
        else if (std::holds_alternative<EndFill>(c)) fillOpen = false;
        else if (auto* m = std::get_if<MoveTo>(&c)) pen = {m->x, m->y}, penKnown = true, restartRun();
        else if (auto* l = std::get_if<LineTo>(&c)) {
            const Point d{l->x - pen.x, l->y - pen.y};
            // A line of no length has no direction, so it neither starts nor breaks a run.
            if (d.x != 0 || d.y != 0) {
                // The direction stays that of the run's first line, so a slow bend is measured
                // against the start and not against the last step.
                if (!runDirection || !continuesRun(d)) runStart = pen, runDirection = d;
            }
            pen = {l->x, l->y}, penKnown = true;
        } else if (auto* q = std::get_if<CurveTo>(&c)) pen = {q->x, q->y}, penKnown = true, restartRun();
        else if (auto* s = std::get_if<LineStyle>(&c)) widen(*s), restartRun();
        else if (std::holds_alternative<LineBitmapStyle>(c)) restartRun();
        else penKnown = false;  // a shape leaves it where it ends
    }
    // With a fill open, new lines would reshape the whole filled area, and without a known pen the
    // changed join can't be placed.
    if (fillOpen || !penKnown) return std::nullopt;
    // The join at the pen changes too.
    double x0 = pen.x, y0 = pen.y, x1 = pen.x, y1 = pen.y;
    auto include = [&](double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    if (auto* l = std::get_if<LineTo>(&after[before.size()]); l && runDirection) {
        const Point d{l->x - pen.x, l->y - pen.y};
        // If (0,0) to (10,0) goes on to (20,0), the box must start at 0 and not at 10, because the
        // whole run is outlined anew.
        if ((d.x != 0 || d.y != 0) && continuesRun(d)) include(runStart.x, runStart.y);
    }
    for (size_t i = before.size(); i < after.size(); ++i) {
        const GraphicsCommand& c = after[i];
        if (auto* m = std::get_if<MoveTo>(&c)) include(m->x, m->y);
        else if (auto* l = std::get_if<LineTo>(&c)) include(l->x, l->y);
        else if (auto* q = std::get_if<CurveTo>(&c)) include(q->cx, q->cy), include(q->x, q->y);
        else if (auto* s = std::get_if<LineStyle>(&c)) widen(*s);
        else if (!std::holds_alternative<LineBitmapStyle>(c)) return std::nullopt;
    }
    // Grows the box by the reach on each side. A line from a fresh move at (10,0) to (20,0) with
    // round thickness 4 gives x 8, y -2, width 14 and height 4.
    return Rectangle{x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach};
}

}  // namespace rt
