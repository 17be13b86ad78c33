/*
 * Gives a container one Graphics of its own and answers for its own content from it: bounds,
 * drawing and hit test read the same object, so a change made through graphics() shows in all
 * three.
 */
#pragma once
// An interactive container that can draw vector graphics under its children.
#include "runtime/core/display_object_container.h"
#include "runtime/core/graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    bool isInteractive() const override { return true; }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    // Covers the drawing alone, not the children.
    Rectangle ownContentBounds() const override { return graphics_.bounds(); }
    const Graphics* ownGraphics() const override { return &graphics_; }
    bool ownContentHit(Point p) const override { return graphics_.hitTest(p.x, p.y); }

protected:
    const char* builtinClassName() const override { return "Sprite"; }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
};

}  // namespace rt
