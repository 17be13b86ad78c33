#pragma once
// A leaf that draws vector graphics; not a pointer target itself.
#include "runtime/core/display_object.h"
#include "runtime/core/graphics.h"

namespace rt {

class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle ownContentBounds() const override { return graphics_.bounds(); }
    const Graphics* ownGraphics() const override { return &graphics_; }
    bool ownContentHit(Point p) const override { return graphics_.hitTest(p.x, p.y); }

protected:
    const char* builtinClassName() const override { return "Shape"; }

private:
    Graphics graphics_;
};

}  // namespace rt
