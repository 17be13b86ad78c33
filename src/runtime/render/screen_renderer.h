#pragma once
// The device screen: draws the stage into an ARGB image of the device's size by
// the stage's scale mode (show-all, centred, for this app), skips frames in
// which nothing that affects drawing changed, and redraws only the regions
// whose pixels can differ from the previous frame, in bands of rows drawn on
// several threads; the bands may be composited while the caller goes on.
#include <cstdint>
#include <vector>

#include "runtime/core/bitmap_data.h"
#include "runtime/core/stage.h"
#include "runtime/render/damage_tracker.h"
#include "runtime/render/display_renderer.h"
#include "runtime/render/worker_pool.h"

namespace rt {

class ScreenRenderer {
public:
    ScreenRenderer(int deviceWidth, int deviceHeight, uint32_t backgroundRgb = 0xFFFFFF,
                   unsigned threads = WorkerPool::defaultThreads());
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // True when the screen was drawn, false when the previous picture still holds.
    bool render(const Stage& stage);
    // The next render draws the whole screen, whatever happened.
    void invalidate();
    // Off redraws the whole screen on every changed frame (for comparison).
    void setDamageTracking(bool on);
    // On, `render` returns while the bands are still being composited, and the
    // game goes on meanwhile, up to the next frame's rasters; the frame is
    // complete when `screen` returns it or the next frame is composited. Off
    // (as made), `render` returns a complete frame.
    void setOverlapping(bool on) { overlapping_ = on; }
    // The raster caches' budget: this many megabytes on a 1080 x 1920 screen, scaled with this
    // screen's pixels (64 unless set).
    void setCacheMegabytes(double megabytesAt1080x1920);

    // Frames are due, changed or not, to rasterise again content last drawn transformed from
    // an earlier raster (see DisplayRenderer): a loop that rests must go on drawing meanwhile.
    bool settling() const { return renderer_.settling(); }

    // Waits for the last frame's bands.
    const BitmapData& screen() const;
    DisplayRenderer& renderer() { return renderer_; }
    // The regions the last drawn frame redrew.
    const std::vector<PixelRect>& lastDamage() const { return drawings_[1 - next_].damage; }
    // How many frames the damage tracker has walked the tree for, since made.
    uint64_t trackedFrames() const { return trackedFrames_; }
    // The regions redrawn since the previous call, for presenting only those.
    std::vector<PixelRect> takeDamage();

private:
    // A frame to composite: two take turns, so that one is prepared while the other's bands are drawn.
    struct Drawing {
        DisplayRenderer::Frame frame;
        std::vector<PixelRect> damage, bands;
    };
    // The regions to redraw: the tracked damage, or the whole screen where the damage covers most of it;
    // after a few frames in a row damaged all over, the next few are drawn whole without tracking.
    std::vector<PixelRect> damageOf(const Stage& stage, const Matrix& toDevice, const PixelRect& whole);
    std::vector<PixelRect> track(const Stage& stage, const Matrix& toDevice, const PixelRect& whole);
    // Ends the untracked frames: the tracker records the stage as the screen shows it.
    void record(const Stage& stage, const Matrix& toDevice, const PixelRect& whole);
    // Draws the damage within `band` into the screen.
    void drawBand(const Drawing& drawing, const PixelRect& band);
    // The last frame's bands done and its rasters let go.
    void finishLast();

    BitmapData screen_;
    uint32_t background_;
    mutable WorkerPool bandWorkers_;  // waiting for the bands changes no picture
    WorkerPool tileWorkers_;          // new tiles, while the last frame's bands are drawn
    DisplayRenderer renderer_;
    Drawing drawings_[2];
    size_t next_ = 0;  // the drawing the next frame fills
    DamageTracker damage_;
    bool tracking_ = true;
    static constexpr int64_t kLargeDamageNumerator = 3, kLargeDamageDenominator = 4;  // "most of the screen"
    static constexpr int kWholeDamageStreak = 3;
    static constexpr int kUntrackedFrames = 7;  // the last of them records
    int wholeDamageFrames_ = 0;                 // tracked frames in a row damaged all over
    int untrackedLeft_ = 0;                     // frames still to draw whole without tracking
    uint64_t trackedFrames_ = 0;
    bool overlapping_ = false;
    uint64_t signature_ = 0;
    std::vector<PixelRect> pendingDamage_;
};

// A digest of everything that affects the picture of the tree under `root`:
// each shown object's identity, version and content versions, in display order.
uint64_t displaySignature(const DisplayObject& root);

// Splits the rows of `extent` into at most `count` bands holding about equal
// parts of the damage, none under `minArea` pixels of it (one band at least).
std::vector<PixelRect> damageBands(const std::vector<PixelRect>& damage, const PixelRect& extent, unsigned count,
                                   int64_t minArea);

}  // namespace rt
