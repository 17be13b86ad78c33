#include "runtime/render/stroke_repaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/render/cairo_handles.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

// Device pixels beyond a round outline that its edges and antialiasing may reach.
constexpr double kOuterMargin = 1.5;

struct Segment {
    Point from, to;      // local units, as the commands give them
    Point a, b;          // device pixels
    size_t stroke;       // the line style in effect
    size_t element;      // the element of Cairo's path it ends up in
    bool added = false;  // from `from` on
};

struct Stroke {
    bool drawn = false;
    double outer = 0;  // device radius within which all it paints lies
};

// The segments of the lines in `commands`, with the elements of Cairo's path they make: Cairo
// merges a line going on in the same direction, and one ending where it begins, into the line
// before, so that cutting the path there would move its points.
class Lines {
public:
    Lines(cairo_t* cr, const std::vector<GraphicsCommand>& commands, size_t from) {
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        // The largest stretch of the user space.
        const double most =
            (std::hypot(user.xx + user.yy, user.yx - user.xy) + std::hypot(user.xx - user.yy, user.yx + user.xy)) / 2;
        strokes_.push_back({});
        Point pen;
        bool moved = true;
        Fixed current{}, start{};
        for (size_t i = 0; i < commands.size(); ++i) {
            const GraphicsCommand& c = commands[i];
            if (auto* style = std::get_if<LineStyle>(&c)) {
                const double r = style->thickness / 2;
                strokes_.push_back({!style->none, r * most + kOuterMargin});
                moved = true;
            } else if (std::holds_alternative<LineBitmapStyle>(c)) {
                moved = true;
            } else if (auto* m = std::get_if<MoveTo>(&c)) {
                pen = {m->x, m->y};
                moved = true;
            } else if (auto* l = std::get_if<LineTo>(&c)) {
                const Point to{l->x, l->y};
                Segment s{pen, to, device(cr, pen), device(cr, to), strokes_.size() - 1, 0, i >= from};
                const Fixed a = fixedOf(s.a), b = fixedOf(s.b);
                if (moved) {
                    start = a, current = b;
                    s.element = ++elements_;
                    moved = false;
                } else if (b == current || start == current ||
                           (sameSlope(start, current, b) && !backwards(start, current, b))) {
                    current = b;
                    s.element = elements_;
                } else {
                    start = current, current = b;
                    s.element = ++elements_;
                }
                segments_.push_back(s);
                pen = to;
            }
        }
        // A line added may go on with the one before it in one element of the path, all of which
        // then moves by a rounding.
        const auto first = std::find_if(segments_.begin(), segments_.end(), [](const Segment& s) { return s.added; });
        for (Segment& s : segments_)
            if (first != segments_.end() && s.element == first->element) s.added = true;
    }

    const std::vector<Segment>& segments() const { return segments_; }

    const Stroke& strokeOf(const Segment& s) const { return strokes_[s.stroke]; }
    size_t elements() const { return elements_ + 1; }

private:
    struct Fixed {
        int64_t x, y;
        bool operator==(const Fixed&) const = default;
    };
    static Point device(cairo_t* cr, Point p) {
        cairo_user_to_device(cr, &p.x, &p.y);
        return p;
    }
    static Fixed fixedOf(Point p) { return {int64_t(std::nearbyint(p.x * 256)), int64_t(std::nearbyint(p.y * 256))}; }
    static bool sameSlope(Fixed a, Fixed b, Fixed c) { return (b.y - a.y) * (c.x - b.x) == (c.y - b.y) * (b.x - a.x); }
    static bool backwards(Fixed a, Fixed b, Fixed c) {
        const int32_t dx0 = int32_t(b.x - a.x), dy0 = int32_t(b.y - a.y), dx1 = int32_t(c.x - b.x),
                      dy1 = int32_t(c.y - b.y);
        return ((dx0 ^ dx1) | (dy0 ^ dy1)) < 0;
    }

    std::vector<Stroke> strokes_;
    std::vector<Segment> segments_;
    size_t elements_ = 0;
};

// Rows [y0, y1) of the target.
struct Rows {
    int y0, y1;
};

// The rows that the added lines' outlines cross: only there do Cairo's edges change.
Rows changedRows(const Lines& lines, int height) {
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (const Segment& s : lines.segments()) {
        if (!s.added || !lines.strokeOf(s).drawn) continue;
        const double r = lines.strokeOf(s).outer;
        top = std::min({top, s.a.y - r, s.b.y - r}), bottom = std::max({bottom, s.a.y + r, s.b.y + r});
    }
    if (top > bottom) return {0, 0};
    return {std::max(0, int(std::floor(top))), std::min(height, int(std::ceil(bottom)))};
}

// `commands` with only the lines of path elements that reach `rows`, each run of them begun anew.
std::vector<GraphicsCommand> linesReaching(const Lines& lines, const std::vector<GraphicsCommand>& commands,
                                           Rows rows) {
    std::vector<char> kept(lines.elements(), 0);
    for (const Segment& s : lines.segments()) {
        const Stroke& stroke = lines.strokeOf(s);
        if (stroke.drawn && std::max(s.a.y, s.b.y) + stroke.outer > rows.y0 &&
            std::min(s.a.y, s.b.y) - stroke.outer < rows.y1)
            kept[s.element] = 1;
    }
    std::vector<GraphicsCommand> out;
    size_t next = 0;
    bool going = false;
    for (const GraphicsCommand& c : commands) {
        if (std::holds_alternative<LineTo>(c)) {
            const Segment& s = lines.segments()[next++];
            if (!kept[s.element]) {
                going = false;
                continue;
            }
            if (!going) out.push_back(MoveTo{s.from.x, s.from.y});
            out.push_back(LineTo{s.to.x, s.to.y});
            going = true;
        } else {
            if (!std::holds_alternative<MoveTo>(c)) out.push_back(c);
            going = false;
        }
    }
    return out;
}

}  // namespace

bool repaintsAppendedLines(const std::vector<GraphicsCommand>& commands, size_t from) {
    if (from == 0 || from >= commands.size()) return false;
    // One stroke: its styles before all of its moves and lines (a style ends a stroke).
    bool stroked = false, begun = false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const GraphicsCommand& c = commands[i];
        if (std::holds_alternative<LineTo>(c) || std::holds_alternative<MoveTo>(c)) {
            if (i >= from && !std::holds_alternative<LineTo>(c)) return false;
            begun = true;
        } else if (auto* s = std::get_if<LineStyle>(&c)) {
            if (begun || stroked || s->none || s->thickness <= 0 || s->caps != CapsStyle::Round ||
                s->joints != JointStyle::Round)
                return false;
            stroked = true;
        } else if (!std::holds_alternative<LineBitmapStyle>(c) || begun) {
            return false;
        }
    }
    return stroked;
}

void repaintAppendedLines(cairo_t* cr, const std::vector<GraphicsCommand>& commands, size_t from, bool coverage) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const Lines lines(cr, commands, from);
    const Rows rows = changedRows(lines, height);
    if (rows.y0 >= rows.y1) return;
    // Cairo's scan converter steps a row whole or in sub-rows after what all its edges do across
    // the row, always in sub-rows where the clip begins, and paints a new surface in its own way.
    // So the rows are painted whole on a new surface of the same place, with every line that
    // reaches them, the clip beginning a row above them, and copied.
    const int top = std::max(0, rows.y0 - 1);
    CairoSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, rows.y1));
    CairoContext painter(cairo_create(scratch.get()));
    cairo_rectangle(painter.get(), 0, top, width, rows.y1 - top);
    cairo_clip(painter.get());
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_set_matrix(painter.get(), &user);
    paintCommands(painter.get(), linesReaching(lines, commands, rows), coverage);
    painter.reset();
    cairo_surface_flush(scratch.get());
    cairo_surface_flush(target);
    const int stride = cairo_image_surface_get_stride(target),
              scratchStride = cairo_image_surface_get_stride(scratch.get());
    for (int y = rows.y0; y < rows.y1; ++y)
        std::memcpy(cairo_image_surface_get_data(target) + ptrdiff_t(y) * stride,
                    cairo_image_surface_get_data(scratch.get()) + ptrdiff_t(y) * scratchStride, size_t(width) * 4);
    cairo_surface_mark_dirty_rectangle(target, 0, rows.y0, width, rows.y1 - rows.y0);
}

}  // namespace rt
