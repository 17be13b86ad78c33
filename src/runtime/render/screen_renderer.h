#pragma once
// The device screen: draws the stage into an ARGB image of the device's size by
// the stage's scale mode (show-all, centred, for this app), and skips frames in
// which nothing that affects drawing changed.
#include <cstdint>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/stage.h"
#include "runtime/render/display_renderer.h"

namespace rt {

class ScreenRenderer {
public:
    ScreenRenderer(int deviceWidth, int deviceHeight, uint32_t backgroundRgb = 0xFFFFFF);

    // True when the screen was drawn, false when the previous picture still holds.
    bool render(const Stage& stage);
    // The next render draws whatever happened.
    void invalidate() { signature_ = 0; }

    const BitmapData& screen() const { return screen_; }
    DisplayRenderer& renderer() { return renderer_; }

private:
    BitmapData screen_;
    uint32_t background_;
    DisplayRenderer renderer_;
    uint64_t signature_ = 0;
};

// A digest of everything that affects the picture of the tree under `root`:
// each shown object's identity, version and content versions, in display order.
uint64_t displaySignature(const DisplayObject& root);

}  // namespace rt
