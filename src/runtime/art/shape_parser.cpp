#include "runtime/art/shape_parser.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace rt::art {

namespace {

constexpr double kCoord = 1e6;  // largest coordinate the art may use
// The message in gradient() spells this limit out as 16, so the two have to change together.
constexpr size_t kGradientStops = 16;
constexpr double kGradientUnit = 1638.4;  // the unit gradient box spans -819.2..819.2

// The box a gradient is stretched over: the unit box scaled to `box`, rotated, centred on it.
Matrix gradientBox(const Rectangle& box, double rotationDegrees) {
    // Scaling comes before rotation, so at 90 degrees the box's width runs along the y axis.
    // Unrotated, a box at x = 0 with width 819.2 gets scale 0.5 and offset 409.6, which maps
    // -819.2 to 0 and 819.2 to the right edge.
    double r = rotationDegrees * std::numbers::pi / 180;
    double sx = box.width / kGradientUnit, sy = box.height / kGradientUnit;
    return {std::cos(r) * sx, std::sin(r) * sx,      -std::sin(r) * sy,
            std::cos(r) * sy, box.x + box.width / 2, box.y + box.height / 2};
}

// Appends the commands of one element after another to a list owned by the caller, which must
// outlive the parser.
class ElementParser {
public:
    ElementParser(Diagnostics& d, std::vector<GraphicsCommand>& out) : diagnostics_(d), out_(out) {}

    void parse(const json& element, const std::string& path) {
        FieldReader r(element, diagnostics_, path);
        if (!r.isObject()) return;
        auto type = r.string("type");
        Rectangle bounds;
        // Held back from the output because the fill command has to come before the outline, yet a
        // gradient fill needs the bounds that the outline yields.
        std::vector<GraphicsCommand> outline;
        if (!type) {
            // No return here: fill and stroke are still read, so their mistakes show up in the
            // same run.
            r.error("type", "missing; one of rect, roundRect, ellipse, circle, path");
        } else if (*type == "rect" || *type == "roundRect" || *type == "ellipse") {
            bounds = box(r);
            if (*type == "rect") {
                outline.push_back(DrawRect{bounds.x, bounds.y, bounds.width, bounds.height});
            } else if (*type == "ellipse") {
                outline.push_back(DrawEllipse{bounds.x, bounds.y, bounds.width, bounds.height});
            } else {
                // The file gives a corner radius and the command takes its double: 8 becomes 16 by
                // 16.
                double radius = r.number("radius", 0, 0, kCoord);
                outline.push_back(
                    DrawRoundRect{bounds.x, bounds.y, bounds.width, bounds.height, radius * 2, radius * 2});
            }
        } else if (*type == "circle") {
            double x = r.number("x", 0, -kCoord, kCoord), y = r.number("y", 0, -kCoord, kCoord);
            double radius = require(r, "r", 0, kCoord);
            // x and y are the centre, so a circle at 50, 50 with radius 20 has the bounds 30, 30,
            // 40, 40.
            bounds = {x - radius, y - radius, radius * 2, radius * 2};
            outline.push_back(DrawCircle{x, y, radius});
        } else if (*type == "path") {
            bounds = pathOutline(r, outline);
        } else {
            r.error("type", "unknown element type '" + *type + "'; one of rect, roundRect, ellipse, circle, path");
        }
        auto fill = this->fill(r, bounds);
        auto line = stroke(r);
        r.finish();
        // Emitted even without a stroke, as a style of none, so that the previous element's line
        // does not carry over.
        out_.push_back(line);
        if (fill) out_.push_back(*fill);
        out_.insert(out_.end(), outline.begin(), outline.end());
        // Paired with the fill above, so the fill ends with its own element.
        if (fill) out_.push_back(EndFill{});
    }

private:
    // Reports a missing field and then goes on with 0, which lies in the ranges used here.
    double require(FieldReader& r, std::string_view key, double min, double max) {
        if (!r.has(key)) r.error(key, "missing");
        return r.number(key, 0, min, max);
    }

    Rectangle box(FieldReader& r) {
        double x = r.number("x", 0, -kCoord, kCoord), y = r.number("y", 0, -kCoord, kCoord);
        double w = require(r, "w", 0, kCoord), h = require(r, "h", 0, kCoord);
        return {x, y, w, h};
    }

    // Collects the path's commands and returns the box around its points. A faulty step is
    // reported and skipped, and the steps after it are still checked.
    Rectangle pathOutline(FieldReader& r, std::vector<GraphicsCommand>& outline) {
        const json* points = r.get("path");
        if (!points || !points->is_array() || points->empty()) {
            r.error("path", "expected a list of steps such as [\"M\", x, y]");
            return {};
        }
        constexpr double inf = std::numeric_limits<double>::infinity();
        // Starts inverted, so the first point sets all four sides.
        double l = inf, t = inf, rr = -inf, b = -inf;
        auto grow = [&](double x, double y) {
            l = std::min(l, x);
            t = std::min(t, y);
            rr = std::max(rr, x);
            b = std::max(b, y);
        };
        for (size_t i = 0; i < points->size(); ++i) {
            const json& step = (*points)[i];
            std::string field = itemField(r.field("path"), i);
            // Anything but a list that starts with a string gives an empty op, which falls into
            // the error below.
            std::string op = step.is_array() && !step.empty() && step[0].is_string() ? step[0].get<std::string>() : "";
            // The expected step length includes the letter: three for M and L, five for Q.
            size_t want = op == "M" || op == "L" ? 3 : op == "Q" ? 5 : 0;
            if (want == 0 || step.size() != want) {
                diagnostics_.error(field, "expected [\"M\", x, y], [\"L\", x, y] or [\"Q\", cx, cy, x, y]");
                continue;
            }
            double v[4] = {};
            bool good = true;
            // Checking stops at the first bad value, so a step is reported once however many of
            // its coordinates are wrong.
            for (size_t k = 1; k < want; ++k) {
                good = good && step[k].is_number() && std::isfinite(step[k].get<double>()) &&
                       std::abs(step[k].get<double>()) <= kCoord;
                if (good) v[k - 1] = step[k].get<double>();
            }
            if (!good) {
                diagnostics_.error(field, "coordinates must be numbers within -1000000..1000000");
                continue;
            }
            if (op == "M") outline.push_back(MoveTo{v[0], v[1]});
            else if (op == "L") outline.push_back(LineTo{v[0], v[1]});
            else outline.push_back(CurveTo{v[0], v[1], v[2], v[3]});
            // Control points count as well, so the box can be larger than the curve: from 0,0 a Q
            // step 50,100,100,0 peaks at y = 50 but gives a height of 100.
            for (size_t k = 0; k + 1 < want; k += 2) grow(v[k], v[k + 1]);
        }
        // Still infinite when no step was accepted; an empty box is returned instead of infinite
        // sizes.
        if (!std::isfinite(l)) return {};
        return {l, t, rr - l, b - t};
    }

    // An empty result means no fill, and parse() then emits neither a fill nor its end. A plain
    // string is short for an opaque solid colour.
    std::optional<GraphicsCommand> fill(FieldReader& r, const Rectangle& bounds) {
        const json* f = r.get("fill");
        if (!f) return std::nullopt;
        if (f->is_string()) {
            auto rgb = parseColor(f->get<std::string>());
            if (!rgb) r.error("fill", "expected a colour \"#RRGGBB\" or a fill object");
            // A colour that cannot be read becomes black after it has been reported.
            return FillSolid{rgb.value_or(0), 1};
        }
        FieldReader fr(*f, diagnostics_, r.field("fill"));
        if (!fr.isObject()) return std::nullopt;
        std::string type = fr.string("type", "solid");
        std::optional<GraphicsCommand> result;
        if (type == "solid") {
            auto rgb = fr.color("color");
            if (!fr.has("color")) fr.error("color", "missing");
            result = FillSolid{rgb.value_or(0), fr.number("alpha", 1, 0, 1)};
        } else if (type == "linear" || type == "radial") {
            result = gradient(fr, type == "radial", bounds);
        } else {
            fr.error("type", "unknown fill type '" + type + "'; one of solid, linear, radial");
        }
        fr.finish();
        return result;
    }

    // Colours, alphas and ratios come out as parallel lists of equal length, unless the colour
    // list itself is refused, which ends the reading early.
    FillGradient gradient(FieldReader& fr, bool radial, const Rectangle& bounds) {
        FillGradient g;
        g.radial = radial;
        const json* colors = fr.get("colors");
        if (!colors || !colors->is_array() || colors->size() < 2 || colors->size() > kGradientStops) {
            fr.error("colors", "expected a list of 2 to 16 colours");
            return g;
        }
        for (const json& c : *colors) {
            auto rgb = c.is_string() ? parseColor(c.get<std::string>()) : std::nullopt;
            if (!rgb) fr.error("colors", "expected colours \"#RRGGBB\"");
            g.colors.push_back(rgb.value_or(0));
        }
        size_t n = g.colors.size();
        g.alphas = list(fr, "alphas", n, 0, 1, [](size_t) { return 1.0; });
        // Default ratios are spread evenly: three colours get 0, 127.5 and 255. The divisor is at
        // least 1 because fewer than two colours were refused above.
        g.ratios = list(fr, "ratios", n, 0, 255, [n](size_t i) { return 255.0 * double(i) / double(n - 1); });
        // Equal neighbours are allowed, which puts two colours at the same position.
        for (size_t i = 1; i < g.ratios.size(); ++i)
            if (g.ratios[i] < g.ratios[i - 1]) fr.error("ratios", "must not decrease");
        Rectangle area = bounds;
        double rotation = 0;
        if (const json* b = fr.get("box")) {
            FieldReader br(*b, diagnostics_, fr.field("box"));
            // Each side falls back to the outline's bounds, so a box that gives just a rotation
            // turns the gradient within the shape's own area.
            area = {br.number("x", bounds.x, -kCoord, kCoord), br.number("y", bounds.y, -kCoord, kCoord),
                    br.number("w", bounds.width, 0, kCoord), br.number("h", bounds.height, 0, kCoord)};
            rotation = br.number("rotation", 0, -360, 360);
            br.finish();
        }
        g.matrix = gradientBox(area, rotation);
        return g;
    }

    template <typename Default>
    std::vector<double> list(FieldReader& fr, std::string_view key, size_t n, double min, double max,
                             Default fallback) {
        // Returns exactly n values, using the fallback for an absent list and for each value that
        // is out of range or not a number.
        std::vector<double> values;
        const json* v = fr.get(key);
        if (v && (!v->is_array() || v->size() != n)) {
            fr.error(key, "expected one value per colour");
            // Dropping a list of the wrong shape gives one error and fallbacks throughout, and
            // keeps the loop from indexing past its end.
            v = nullptr;
        }
        for (size_t i = 0; i < n; ++i) {
            double d = fallback(i);
            if (v) {
                const json& e = (*v)[i];
                if (e.is_number() && e.get<double>() >= min && e.get<double>() <= max) d = e.get<double>();
                else
                    fr.error(key,
                             "values must be numbers in " + std::to_string(int(min)) + ".." + std::to_string(int(max)));
            }
            values.push_back(d);
        }
        return values;
    }

    LineStyle stroke(FieldReader& r) {
        const json* s = r.get("stroke");
        // No stroke object means no line, whereas an empty one gives a black, opaque line of width
        // 1.
        if (!s) return LineStyle{.none = true};
        FieldReader sr(*s, diagnostics_, r.field("stroke"));
        LineStyle line;
        line.thickness = sr.number("width", 1, 0, 1000);
        line.rgb = sr.color("color").value_or(0);
        line.alpha = sr.number("alpha", 1, 0, 1);
        // Nothing is assigned for "round", here or for the joints, which relies on LineStyle
        // starting out with both round.
        std::string caps = sr.string("caps", "round");
        if (caps == "none") line.caps = CapsStyle::None;
        else if (caps == "square") line.caps = CapsStyle::Square;
        else if (caps != "round") sr.error("caps", "one of round, none, square");
        std::string joints = sr.string("joints", "round");
        if (joints == "miter") line.joints = JointStyle::Miter;
        else if (joints == "bevel") line.joints = JointStyle::Bevel;
        else if (joints != "round") sr.error("joints", "one of round, miter, bevel");
        line.miterLimit = sr.number("miterLimit", 3, 1, 255);
        sr.finish();
        return line;
    }

    Diagnostics& diagnostics_;
    std::vector<GraphicsCommand>& out_;
};

}  // namespace

// An empty list is valid and gives no commands. Elements keep their list order in the output.
std::vector<GraphicsCommand> parseShapeElements(const json& elements, Diagnostics& diagnostics,
                                                const std::string& path) {
    std::vector<GraphicsCommand> commands;
    if (!elements.is_array()) {
        diagnostics.error(path, "expected a list of drawing elements");
        return commands;
    }
    ElementParser parser(diagnostics, commands);
    for (size_t i = 0; i < elements.size(); ++i) {
        parser.parse(elements[i], itemField(path, i));
    }
    return commands;
}

}  // namespace rt::art
