/*
 * Pairs shared pixel data with a smoothing flag and hit-tests a point against the content
 * rectangle alone, so transparent pixels count as hits.
 */
#pragma once
// A leaf that shows a BitmapData at its origin; hit by its rectangle.
#include "runtime/core/bitmap_data.h"
#include "runtime/core/display_object.h"

namespace rt {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
        : bitmapData_(std::move(data)), smoothing_(smoothing) {}

    const BitmapDataPtr& bitmapData() const { return bitmapData_; }
    void setBitmapData(BitmapDataPtr data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    Rectangle ownContentBounds() const override;
    bool ownContentHit(Point p) const override { return ownContentBounds().contains(p.x, p.y); }

protected:
    const char* builtinClassName() const override { return "Bitmap"; }

private:
    // May be null, which is the default. Bitmaps holding the same pointer show the same pixels, so
    // a change to the data affects them all.
    BitmapDataPtr bitmapData_;
    bool smoothing_;
};

}  // namespace rt
