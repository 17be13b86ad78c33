#pragma once
// A picture shown through a bitmap fill rather than as a bitmap: the renderer
// rasterises vector content once per scale and then only composites it, so a
// scaled panel of many pictures scrolls without re-filtering them each frame.
#include "runtime/core/bitmap_data.h"
#include "runtime/core/shape.h"

namespace more_games {

class Z_Picture : public rt::Shape {
public:
    explicit Z_Picture(rt::BitmapDataPtr picture = nullptr) { setBitmapData(std::move(picture)); }
    std::string className() const override { return "Z_Picture"; }

    const rt::BitmapDataPtr& bitmapData() const { return picture_; }
    void setBitmapData(rt::BitmapDataPtr picture);

private:
    rt::BitmapDataPtr picture_;
};

}  // namespace more_games
