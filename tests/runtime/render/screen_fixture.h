#pragma once
// What the display renderer's tests share: the shapes they draw and a stage
// drawn to a screen, checked against it drawn afresh.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/shape.h"
#include "runtime/core/stage.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/screen_renderer.h"

namespace rt::test {

inline std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A disc with antialiased edges in one colour: no two of them share a raster, and no tile of one is flat.
inline std::shared_ptr<Shape> disc(double radius, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(0, 0, radius);
    s->graphics().beginFill(rgb ^ 0xFFFFFF, 0.6);
    s->graphics().drawCircle(radius / 3, -radius / 4, radius / 2);
    return s;
}

class ScreenTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 1280);

    // What `screen` shows equals the stage drawn whole by a renderer with empty caches.
    void expectAsDrawnAfresh(const ScreenRenderer& screen) {
        ScreenRenderer fresh(screen.screen().width(), screen.screen().height());
        fresh.render(*stage);
        PixelDifference difference = comparePixels(screen.screen(), fresh.screen());
        EXPECT_TRUE(difference.none()) << difference.describe();
    }
};

}  // namespace rt::test
