/*
 * Turns clock readings into a schedule of numbered frames and runs them. Due times are computed
 * from an origin and an index rather than by adding intervals, so rounding does not build up. A
 * window drives it with advanceTo and the waiting calls, a headless run with advanceBy or frames,
 * and both end in stepFrame.
 */
#include "runtime/time/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "runtime/core/log.h"

namespace rt {

FrameLoop::FrameLoop(double framesPerSecond, Scheduler& scheduler, TweenEngine& tweens)
    : framesPerSecond_(kDefaultFrameRate), scheduler_(scheduler), tweens_(tweens) {
    // The default set above stays in force if this rate is rejected.
    setFrameRate(framesPerSecond);
}

void FrameLoop::setFrameRate(double framesPerSecond) {
    // An infinite rate would give an interval of 0, and due times would stop advancing. The
    // schedule restarts even when the rate is ignored.
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0) framesPerSecond_ = framesPerSecond;
    else trace("FrameLoop: invalid frame rate " + std::to_string(framesPerSecond) + " ignored");
    restart();
}

void FrameLoop::restart() {
    originMs_ = clock().nowMs();
    scheduleIndex_ = 0;
}

// At 30 frames per second from origin 0, frames 1, 2 and 3 are due at 34, 67 and 100 ms. The small
// subtraction stops floating-point error just above a whole number from adding a millisecond.
int64_t FrameLoop::dueMs(int64_t index) const {
    // Rounded up so that no frame runs before its exact time.
    return originMs_ + int64_t(std::ceil(double(index) * frameIntervalMs() - 1e-9));
}

int64_t FrameLoop::nextFrameDueMs() const { return dueMs(scheduleIndex_); }

int64_t FrameLoop::firstFrameFrom(int64_t ms) const {
    // The estimate starts low and the loop walks up to the exact frame. With origin 0, 30 frames
    // per second and ms 50, it starts at 0, passes 0 and 34, and stops at index 2, due at 67.
    int64_t index = std::max(scheduleIndex_, int64_t(double(ms - originMs_) / frameIntervalMs()) - 1);
    while (dueMs(index) < ms) ++index;
    return index;
}

int64_t FrameLoop::nextActiveFrameDueMs() const {
    // Tweens still waiting out their delay count as active, so they prevent rest too.
    const bool atRest = hooks_.atRest && hooks_.atRest() && tweens_.activeCount() == 0;
    if (!atRest) return nextFrameDueMs();
    const int64_t work = scheduler_.nextWorkMs();
    return work == kNeverMs ? kNeverMs : dueMs(firstFrameFrom(work));
}

void FrameLoop::skipFramesBefore(int64_t ms) { scheduleIndex_ = firstFrameFrom(ms); }

void FrameLoop::runFrame() {
    ++frameCount_;
    scheduler_.runDue();
    scheduler_.runPollers();
    // The clock is read after the tasks and pollers, so tweens they have just made are advanced in
    // this same frame.
    tweens_.advance(clock().nowMs());
    for (const auto* hook : {&hooks_.enterFrame, &hooks_.advanceTimelines, &hooks_.exitFrame, &hooks_.render})
        if (*hook) (*hook)();
}

void FrameLoop::stepFrame() {
    // Moved on before the frame runs, so a restart made by a callback keeps its index of 0.
    ++scheduleIndex_;
    runFrame();
}

int64_t FrameLoop::advanceTo(int64_t nowMs) {
    int64_t ran = 0;
    while (nextFrameDueMs() <= nowMs) {
        // At 30 frames per second the limit is 333 ms. It is tested before the first frame only,
        // so a shorter backlog is replayed in full.
        if (ran == 0 && nowMs - nextFrameDueMs() > int64_t(kMaxCatchUpFrames * frameIntervalMs())) {
            originMs_ = nowMs;  // this frame becomes frame 0 of a new schedule
            scheduleIndex_ = 0;
        }
        stepFrame();
        ++ran;
    }
    return ran;
}

int64_t FrameLoop::msUntilNextFrame() const { return std::max<int64_t>(0, nextFrameDueMs() - clock().nowMs()); }

void FrameLoop::waitForNextFrame() const {
    if (const int64_t wait = msUntilNextFrame(); wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

namespace {
// Frames read rt::clock(); driving any other clock would run them at a time they do not see.
bool isInstalled(const ManualClock& manual) {
    if (&manual == &clock()) return true;
    trace("FrameLoop: the manual clock given is not the installed clock; no frame run");
    return false;
}
}  // namespace

int64_t FrameLoop::advanceBy(ManualClock& manual, int64_t ms) {
    if (!isInstalled(manual)) return 0;
    const int64_t target = manual.nowMs() + std::max<int64_t>(ms, 0);
    int64_t ran = 0;
    for (int64_t due = nextFrameDueMs(); due <= target; due = nextFrameDueMs(), ++ran) {
        // An overdue frame runs at the present reading; the clock is not set back to its due time.
        manual.set(std::max(manual.nowMs(), due));
        stepFrame();
    }
    manual.set(target);
    return ran;
}

void FrameLoop::frames(ManualClock& manual, int64_t n) {
    if (!isInstalled(manual)) return;
    for (int64_t i = 0; i < n; ++i) {
        manual.set(std::max(manual.nowMs(), nextFrameDueMs()));
        stepFrame();
    }
}

}  // namespace rt
