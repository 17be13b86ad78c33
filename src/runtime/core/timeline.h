#pragma once
// The content of a clip's timeline as data: per frame, the children placed on
// it (bottom to top), plus labels and stop marks. The art library fills it
// from its files; tests build it by hand. Shared by every instance of a symbol.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/geometry.h"

namespace rt {

class DisplayObject;

struct Placement {
    // The same key on consecutive frames is the same child: it keeps its
    // identity for as long as its run of frames lasts.
    uint32_t key = 0;
    std::function<std::shared_ptr<DisplayObject>()> create;
    std::string name;
    Matrix matrix;
    ColorTransform colorTransform;  // alphaMultiplier is the child's alpha
    bool visible = true;
};

struct TimelineFrame {
    std::vector<Placement> placements;
    bool stop = false;  // the clip stops when it enters this frame
};

struct FrameLabel {
    std::string name;
    int frame = 1;  // 1-based
};

struct Timeline {
    std::vector<TimelineFrame> frames;
    std::vector<FrameLabel> labels;  // in frame order

    int totalFrames() const { return frames.empty() ? 1 : int(frames.size()); }
    // 0 when there is no such label.
    int frameOfLabel(std::string_view label) const;
    // The last label at or before `frame`, or null.
    const FrameLabel* labelAtOrBefore(int frame) const;
    const FrameLabel* labelOn(int frame) const;
    // The placement with this key on a frame (1-based), or null.
    const Placement* placementOn(int frame, uint32_t key) const;
};

// While it lives, the next MovieClip constructed takes this timeline. The art
// library wraps the construction of game classes bound to symbols in one, so
// that their constructors find the art's children already in place.
class TimelineScope {
public:
    explicit TimelineScope(std::shared_ptr<const Timeline> timeline);
    ~TimelineScope();
    TimelineScope(const TimelineScope&) = delete;
    TimelineScope& operator=(const TimelineScope&) = delete;
    // Taken (once) by the MovieClip constructor.
    static std::shared_ptr<const Timeline> take();

private:
    std::shared_ptr<const Timeline> previous_;
};

}  // namespace rt
