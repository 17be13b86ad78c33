#pragma once
// Vector drawing of one display object, kept as an ordered list of commands.
// The list can be read back and replayed onto an empty Graphics to give the
// same picture (the paint record of the makeup brush relies on this).
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/geometry.h"

namespace rt {

struct FillSolid {
    uint32_t rgb = 0;
    double alpha = 1;
    bool operator==(const FillSolid&) const = default;
};
struct FillBitmap {
    BitmapDataPtr bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
    bool operator==(const FillBitmap&) const = default;
};
// Linear or radial gradient, colours as rgb with their alphas and ratios 0..255.
struct FillGradient {
    bool radial = false;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;  // maps the unit gradient box (-819.2..819.2) onto the shape
    bool operator==(const FillGradient&) const = default;
};
struct EndFill {
    bool operator==(const EndFill&) const = default;
};

enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Miter, Bevel };

// thickness <= 0 with `none` means no stroke.
struct LineStyle {
    bool none = false;
    double thickness = 0;
    uint32_t rgb = 0;
    double alpha = 1;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
    bool operator==(const LineStyle&) const = default;
};
// Strokes after this are painted with the bitmap instead of a colour.
struct LineBitmapStyle {
    BitmapDataPtr bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
    bool operator==(const LineBitmapStyle&) const = default;
};

struct MoveTo {
    double x, y;
    bool operator==(const MoveTo&) const = default;
};
struct LineTo {
    double x, y;
    bool operator==(const LineTo&) const = default;
};
struct CurveTo {
    double cx, cy, x, y;
    bool operator==(const CurveTo&) const = default;
};
struct DrawRect {
    double x, y, w, h;
    bool operator==(const DrawRect&) const = default;
};
struct DrawRoundRect {
    double x, y, w, h, ellipseW, ellipseH;
    bool operator==(const DrawRoundRect&) const = default;
};
struct DrawEllipse {
    double x, y, w, h;
    bool operator==(const DrawEllipse&) const = default;
};  // bounding box
struct DrawCircle {
    double x, y, r;
    bool operator==(const DrawCircle&) const = default;
};

using GraphicsCommand = std::variant<FillSolid, FillBitmap, FillGradient, EndFill, LineStyle, LineBitmapStyle, MoveTo,
                                     LineTo, CurveTo, DrawRect, DrawRoundRect, DrawEllipse, DrawCircle>;

struct GraphicsOutline;

class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void beginBitmapFill(BitmapDataPtr bitmap, const Matrix& m = {}, bool repeat = true, bool smooth = false);
    void beginGradientFill(FillGradient gradient);
    void endFill();
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1, CapsStyle caps = CapsStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);
    void lineStyleNone();
    void lineBitmapStyle(BitmapDataPtr bitmap, const Matrix& m = {}, bool repeat = true, bool smooth = false);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    // Read back and replay.
    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    void replay(const std::vector<GraphicsCommand>& cmds);
    bool empty() const { return commands_.empty(); }

    // Bounds of everything drawn, strokes included (half the thickness each side).
    Rectangle bounds() const;
    // Whether a point in local units falls inside a filled area or on a stroke.
    bool hitTest(double x, double y) const;

    // Bumped on every change, so that renderers can cache.
    uint64_t version() const { return version_; }

private:
    void push(GraphicsCommand c);
    std::vector<GraphicsCommand> commands_;
    uint64_t version_ = 0;
    mutable std::optional<Rectangle> boundsCache_;
    // Filled areas and strokes as polygons, brought up to date on use: commands
    // added since are added to it.
    const GraphicsOutline& outline() const;
    mutable std::shared_ptr<GraphicsOutline> outline_;
};

}  // namespace rt
