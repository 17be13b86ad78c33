#pragma once
// Runs frames on the injectable clock at the art's frame rate. One frame, in
// order: the Scheduler's due tasks (timers and delayed calls), its pollers, the
// tweens, then the app's hooks: enter-frame broadcast, timeline advance,
// exit-frame broadcast, render. Frame k of a run is due at start + k * interval.
#include <cstdint>
#include <functional>

#include "runtime/core/clock.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

namespace rt {

// The display-tree phases; any left empty is skipped.
struct FrameHooks {
    std::function<void()> enterFrame;
    std::function<void()> advanceTimelines;
    std::function<void()> exitFrame;
    std::function<void()> render;
    // True when the phases above would change nothing in a frame run now; left empty, they always may.
    std::function<bool()> atRest;
};

class FrameLoop {
public:
    static constexpr double kDefaultFrameRate = 30;
    // After a stall longer than this many frames (a suspended machine, a
    // debugger), advanceTo runs one frame and starts the schedule afresh
    // instead of replaying every missed frame.
    static constexpr int64_t kMaxCatchUpFrames = 10;

    // The first frame is due at once (the clock's reading now).
    explicit FrameLoop(double framesPerSecond = kDefaultFrameRate, Scheduler& scheduler = Scheduler::main(),
                       TweenEngine& tweens = TweenEngine::main());

    void setHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    // Rates that are not positive are logged and ignored. Restarts the schedule.
    void setFrameRate(double framesPerSecond);
    double frameRate() const { return framesPerSecond_; }
    double frameIntervalMs() const { return 1000.0 / framesPerSecond_; }

    // Starts the schedule afresh: the next frame is due at the clock's reading now.
    void restart();
    int64_t nextFrameDueMs() const;
    // Frames run since construction.
    int64_t frameCount() const { return frameCount_; }

    // Runs one frame at the clock's current reading and moves the schedule on.
    void stepFrame();
    // Runs every frame due by nowMs (see kMaxCatchUpFrames); returns how many ran.
    int64_t advanceTo(int64_t nowMs);

    // The window: milliseconds until the next frame is due on the clock (0 when due).
    int64_t msUntilNextFrame() const;
    // The due time of the next frame that can change anything: the next frame itself, unless the
    // tweens, the display-tree phases and the scheduler's tasks and pollers all rest; then the first
    // frame at or after the earliest task or poll due, or kNeverMs when none is.
    int64_t nextActiveFrameDueMs() const;
    // Passes over the frames due before `ms` without running them (at rest they would change
    // nothing); the schedule stays as it was, so later frames run at their times.
    void skipFramesBefore(int64_t ms);
    // The window: sleeps on the real clock until the next frame is due.
    void waitForNextFrame() const;

    // `clock` must be the installed clock (setClock); otherwise nothing runs and an error is logged.
    // The headless driver: moves `clock` forward by ms, setting it to each
    // frame's due time before running that frame; returns how many ran.
    int64_t advanceBy(ManualClock& clock, int64_t ms);
    // The headless driver: runs n frames, setting `clock` to each one's due time
    // (or leaving it where it is when it is already past).
    void frames(ManualClock& clock, int64_t n);

private:
    void runFrame();
    int64_t dueMs(int64_t index) const;
    // The index of the first frame of the schedule, from the next one on, due at or after `ms`.
    int64_t firstFrameFrom(int64_t ms) const;

    double framesPerSecond_;
    Scheduler& scheduler_;
    TweenEngine& tweens_;
    FrameHooks hooks_;
    int64_t originMs_ = 0;       // due time of frame 0 of the current schedule
    int64_t scheduleIndex_ = 0;  // index of the next frame in the current schedule
    int64_t frameCount_ = 0;
};

}  // namespace rt
