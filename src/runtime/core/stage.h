#pragma once
// The root of the display list, in design units. The device screen shows it
// scaled by the scale mode and placed by the alignment.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/display_object_container.h"

namespace rt {

enum class StageScaleMode { ShowAll, ExactFit, NoBorder, NoScale };
enum class StageAlign { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

class Stage : public DisplayObjectContainer {
public:
    explicit Stage(double designWidth = 720, double designHeight = 1280);
    bool isInteractive() const override { return true; }

    double stageWidth() const { return designWidth_; }
    double stageHeight() const { return designHeight_; }
    // The device screen in pixels.
    int fullScreenWidth() const { return fullScreenWidth_; }
    int fullScreenHeight() const { return fullScreenHeight_; }
    void setFullScreenSize(int w, int h) {
        fullScreenWidth_ = w;
        fullScreenHeight_ = h;
    }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode m) { scaleMode_ = m; }
    StageAlign align() const { return align_; }
    void setAlign(StageAlign a) { align_ = a; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }

    // Stage units to device pixels by the scale mode and alignment.
    Matrix stageToDevice() const;

    // The pointer's last position in stage units (set by input routing).
    Point pointer() const { return pointer_; }
    void setPointer(Point p) { pointer_ = p; }

    // One frame of every clip on the stage, in display order.
    void advanceTimelines();
    // True when advanceTimelines would do nothing: no clip on the stage plays or has a script pending.
    bool timelinesAtRest();

protected:
    const char* builtinClassName() const override { return "Stage"; }

private:
    const std::vector<MovieClip*>& clipsInTree();

    double designWidth_;
    double designHeight_;
    int fullScreenWidth_;
    int fullScreenHeight_;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    StageAlign align_ = StageAlign::Center;
    double frameRate_ = 30;
    Point pointer_;
    // The clips in the tree, in display order, as gathered when the tree had this shape.
    std::vector<MovieClip*> clipsInTree_;
    uint64_t clipsShape_ = ~uint64_t{0};
};

}  // namespace rt
