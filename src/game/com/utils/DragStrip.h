#pragma once
// What the two drag strips share: the strip follows one finger along one axis
// with no limit, samples its position on a repeating timer, and on release is
// flung by 1.5 times the motion since the last sample before its own limit
// check brings it back inside. The per-frame following, the sampler and the
// stage-wide release listener live only from finger down to finger up.
#include <cstdint>
#include <memory>

#include "runtime/core/event.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/timer.h"
#include "runtime/time/tween.h"

namespace rt {
class Stage;
}

namespace com::utils {

class DragStrip : public rt::MovieClip {
public:
    double swipeSpeed = 0.3;        // fling time in seconds
    double swipeReturnSpeed = 0.5;  // return time in seconds
    double speedModifier = 1.5;     // fling factor
    // Along the strip's axis (a y value on the vertical strip, under these names).
    double initX = 0;          // position at the last sampling tick, or at finger down
    double finalX = 0;         // position at finger up
    double swipeVelocity = 0;  // motion since the last sample, as the strip logs it

    bool dragging() const { return following_; }

protected:
    enum class Axis { X, Y };
    DragStrip(Axis axis, int64_t swipeDetectIntervalMs);

    // Once, at the first arrival on the stage, before finger down is listened for.
    virtual void arrive(const rt::Stage& stage) = 0;
    virtual void recomputeLimit(const rt::Stage& stage) = 0;
    virtual void checkLimits() = 0;
    virtual void logGrab() const {}
    virtual void logRelease() const = 0;

    double position() const;
    void setPosition(double value);
    // A tween of the strip's axis; it replaces one still running on it.
    void tweenTo(double value, double seconds, double delaySeconds = 0, std::function<void()> onComplete = {});
    // Designs units along the axis of the stage the strip is on (the canvas when off it).
    double stageLength() const;
    double stripLength() const;

private:
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    void onFingerDown(rt::MouseEvent& event);
    void onFingerUp(rt::MouseEvent& event);
    void onFrame(rt::Event& event);
    void endFollowing();
    double fingerPosition() const;

    Axis axis_;
    int64_t swipeDetectInterval_;
    double fingerOffset_ = 0;  // strip position minus finger position at finger down
    std::unique_ptr<rt::Timer> swipeTimer_;
    std::weak_ptr<rt::Stage> dragStage_;
    bool following_ = false;
};

}  // namespace com::utils
