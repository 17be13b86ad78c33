#pragma once
// A sprite with a timeline of frames: labels, frame scripts, play and stop.
// Timeline children come and go with their frame spans; children added by
// code stay until code removes them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/sprite.h"
#include "runtime/core/timeline.h"

namespace rt {

class MovieClip : public Sprite {
public:
    // Takes the timeline of a live TimelineScope if there is one, else has one empty frame.
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);

    int currentFrame() const { return currentFrame_; }  // 1-based
    int totalFrames() const { return timeline_->totalFrames(); }
    // The last label at or before the current frame ("" when none).
    std::string currentLabel() const;
    // The label on the current frame itself ("" when none).
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const { return timeline_->labels; }
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Build the landing frame and run its script inside the call. Frame
    // numbers are clamped to 1..totalFrames; an unknown label is logged and ignored.
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Frame numbers are 1-based, like currentFrame. An empty function clears.
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameScript(std::string_view label, std::function<void()> script);

    // The frame loop's step for this clip: runs the script of a frame built
    // since the last step (a new clip's frame 1), or else, when playing, moves
    // one frame (the last wraps to 1), builds it and runs its script.
    void advanceFrame();
    // False when the next advanceFrame would do nothing (stopped, or a single frame, with no script pending).
    bool advancesOnNextFrame() const { return scriptPending_ || (playing_ && totalFrames() > 1); }

    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
    MovieClip* asMovieClip() override { return this; }

protected:
    const char* builtinClassName() const override { return "MovieClip"; }

private:
    void goTo(int frame, bool play);
    void enterFrame(int frame);
    void buildFrame(int fromFrame);
    void runFrameScript();
    bool keyRunsThrough(uint32_t key, int from, int to) const;

    std::shared_ptr<const Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool scriptPending_ = true;
    std::map<int, std::function<void()>> scripts_;
    struct TimelineChild {
        uint32_t key;
        DisplayObjectPtr object;
    };
    TimelineChild* findTimelineChild(uint32_t key);
    std::vector<TimelineChild> timelineChildren_;  // sorted by placement key
};

}  // namespace rt
