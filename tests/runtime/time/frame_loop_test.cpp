/*
 * Drives a frame loop by a hand-set clock and checks when frames fall, what runs inside one, and
 * which frames may be passed over. Work reaches a frame through the scheduler, the tween engine
 * and the loop's hooks, and most tests note it in a log whose order and times are compared. At 30
 * fps frame n is due at n * 1000 / 30 ms rounded up, giving 0, 34, 67, 100, 134. The last part
 * compares a loop that runs each frame with one that sleeps through idle ones.
 */
#include "runtime/time/frame_loop.h"

#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "time_fixture.h"

namespace rt::testing {
namespace {

class FrameLoopTest : public TimeTest {
protected:
    void recordPhases() {
        // The braces fill the hooks by position, so the lambdas must stay in the order in which
        // the hook struct declares its members. The rest check is left unset.
        loop.setHooks({[this] { log.push_back("enter@" + std::to_string(now())); },
                       [this] { log.push_back("timeline"); }, [this] { log.push_back("exit"); },
                       [this] { log.push_back("render"); }});
    }
    std::vector<std::string> log;
};

TEST_F(FrameLoopTest, OneFrameRunsTasksPollersTweensThenTheHooksInOrder) {
    recordPhases();
    auto target = std::make_shared<FakeTarget>(std::map<std::string, double, std::less<>>{{"x", 0}});
    scheduler.post([&] { log.push_back("task"); });
    scheduler.addPoller([&] { log.push_back("poller"); });
    // A duration of 0 lets the tween complete within the single frame stepped below.
    tweens.to(target, 0, {{"x", 1}}, {.onComplete = [&] { log.push_back("tween"); }});
    loop.stepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"task", "poller", "tween", "enter@0", "timeline", "exit", "render"}));
}

TEST_F(FrameLoopTest, EmptyHooksAreSkipped) {
    // Calling an empty std::function throws std::bad_function_call, so this passes only if the
    // loop tests a hook before calling it.
    loop.setHooks({.exitFrame = [&] { log.push_back("exit"); }});
    loop.stepFrame();
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

// At 30 fps frame 1 is due at 34, not 33: 33 ms therefore holds one frame and 34 ms holds two. A
// negative span still runs the frame due now but leaves the clock where it was.
TEST_F(FrameLoopTest, AdvanceByRunsEveryFrameAtItsDueTime) {
    struct Case {
        double fps;
        int64_t ms;
        int64_t frames;
    };
    // Frame 0 is due at the start, so both ends count.
    const std::vector<Case> cases = {{30, 1000, 31}, {24, 1000, 25}, {30, 33, 1}, {30, 34, 2}, {60, 0, 1}, {30, -5, 1}};
    for (const auto& c : cases) {
        // The previous case left the clock at its own end, and the check on now() below counts
        // from 0.
        clock->set(0);
        FrameLoop frameLoop(c.fps, scheduler, tweens);
        EXPECT_EQ(frameLoop.advanceBy(*clock, c.ms), c.frames) << c.fps << " fps over " << c.ms << " ms";
        EXPECT_EQ(frameLoop.frameCount(), c.frames);
        EXPECT_EQ(now(), std::max<int64_t>(c.ms, 0));
    }
}

TEST_F(FrameLoopTest, FramesSeeTheClockAtTheirDueTime) {
    loop.setHooks({[this] { log.push_back(std::to_string(now())); }});
    loop.advanceBy(*clock, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "34", "67", "100"}));
    log.clear();
    // frames counts frames instead of milliseconds: three more after 100 are 134, 167 and 200, and
    // the clock stops at the last one.
    loop.frames(*clock, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"134", "167", "200"}));
    EXPECT_EQ(now(), 200);
    EXPECT_EQ(loop.frameCount(), 7);
}

// At 100 the frames due at 0, 34, 67 and 100 are run one by one. At 10000 the loop is 9866 ms
// behind, so it runs one frame and counts the next interval from 10000, which gives 10034.
TEST_F(FrameLoopTest, AdvanceToCatchesUpShortLagsAndDropsLongStalls) {
    EXPECT_EQ(loop.advanceTo(100), 4);
    EXPECT_EQ(loop.nextFrameDueMs(), 134);
    // Past the catch-up limit the missed frames are dropped and the schedule starts afresh.
    EXPECT_EQ(loop.advanceTo(10000), 1);
    EXPECT_EQ(loop.nextFrameDueMs(), 10034);
    EXPECT_EQ(loop.advanceTo(10033), 0);
}

TEST_F(FrameLoopTest, WaitsForTheNextFrame) {
    loop.stepFrame();
    EXPECT_EQ(loop.msUntilNextFrame(), 34);
    clock->set(40);
    // Six ms overdue reads as 0, so a caller can use the result directly as a sleep time.
    EXPECT_EQ(loop.msUntilNextFrame(), 0);
}

TEST_F(FrameLoopTest, APostFromAFrameHookRunsAtTheNextFrame) {
    int ran = 0;
    loop.setHooks({[&] {
        // The count already includes the running frame, so 1 means the first one. Tasks run ahead
        // of the hooks, which is why the post has to wait for the second frame.
        if (loop.frameCount() == 1) scheduler.post([&] { ++ran; });
    }});
    loop.stepFrame();
    EXPECT_EQ(ran, 0);
    loop.stepFrame();
    EXPECT_EQ(ran, 1);
}

// The answer is the due time of a frame, not of the work: a poll due at 120 gives 134, the first
// frame that can serve it. A running tween or a display not at rest makes it simply the next
// frame.
TEST_F(FrameLoopTest, TheNextActiveFrameIsTheNextFrameUnlessEverythingRests) {
    bool displayRests = true;
    loop.setHooks({.atRest = [&] { return displayRests; }});
    loop.advanceTo(0);  // frame 0; frame 1 is due at 34
    EXPECT_EQ(loop.nextActiveFrameDueMs(), kNeverMs);
    scheduler.setTimeout(1000, [] {});
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 1000) << "frame 30 is due at 1000";
    scheduler.setTimeout(990, [] {});
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 1000) << "the first frame at or after 990";
    // The poller's due function reads this variable through a reference, so changing it moves the
    // poller's due time without registering again.
    int64_t pollDue = 120;
    scheduler.addPoller([] {}, [&] { return pollDue; });
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 134);
    pollDue = kNeverMs;
    auto target = std::make_shared<FakeTarget>(std::map<std::string, double, std::less<>>{{"x", 0}});
    tweens.to(target, 1, {{"x", 1}}, {.delay = 5});
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 34) << "a tween, even one waiting for its delay";
    tweens.killAll();
    displayRests = false;
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 34);
    loop.setHooks({});
    EXPECT_EQ(loop.nextActiveFrameDueMs(), 34) << "without a rest check the display may always change";
}

// The game's work over 3 s: timers, a tween started by one of them, a display animation of 10
// frames started by another, and a poller delivering a sound's end.
struct Workload {
    std::vector<std::string> log;
    int animationLeft = 0;
    // Serves both as the poller's condition and as its reported due time. Setting it to kNeverMs
    // after delivery keeps the end from being noted twice and lets the loop rest again.
    int64_t soundEndsMs = 2000;
    std::shared_ptr<FakeTarget> target =
        std::make_shared<FakeTarget>(std::map<std::string, double, std::less<>>{{"x", 0}});

    // The callbacks hold pointers to this Workload and to the tween engine, so both must outlive
    // any frame run on the loop.
    void start(Scheduler& scheduler, TweenEngine& tweens, FrameLoop& loop) {
        auto note = [this](const std::string& what) { log.push_back(what + "@" + std::to_string(clock().nowMs())); };
        loop.setHooks({.enterFrame =
                           [this, note] {
                               // The first test stops the countdown at 0, so the end is noted
                               // once. Tasks run before this hook, so the frame that sets 10
                               // already counts: started at 1234, the animation ends on the tenth
                               // frame, at 1534.
                               if (animationLeft > 0 && --animationLeft == 0) note("animation");
                           },
                       .atRest = [this] { return animationLeft == 0; }});
        scheduler.setTimeout(50, [note] { note("timer"); });
        scheduler.setTimeout(700, [this, note, &tweens] {
            note("tween start");
            tweens.to(target, 0.2, {{"x", 1}}, {.onComplete = [note] { note("tween end"); }});
        });
        scheduler.setTimeout(1234, [this, note] {
            note("animation start");
            animationLeft = 10;
        });
        scheduler.addPoller(
            [this, note] {
                if (clock().nowMs() >= soundEndsMs) {
                    note("sound end");
                    soundEndsMs = kNeverMs;
                }
            },
            [this] { return soundEndsMs; });
    }
};

TEST_F(FrameLoopTest, RestingPassesOverIdleFramesAndRunsTheRestAtTheirTimes) {
    Workload everyFrame;
    everyFrame.start(scheduler, tweens, loop);
    loop.advanceBy(*clock, 3000);
    const int64_t allFrames = loop.frameCount();

    // The second run starts again at 0 with its own scheduler and tween engine, so its log times
    // can match the first run's and none of the first run's work leaks in.
    clock->set(0);
    Scheduler restScheduler;
    TweenEngine restTweens;
    FrameLoop resting(30, restScheduler, restTweens);
    Workload rested;
    rested.start(restScheduler, restTweens, resting);
    // The window's loop: sleep until the next frame that can change anything, pass over the others.
    for (int64_t due = resting.nextActiveFrameDueMs(); due <= 3000; due = resting.nextActiveFrameDueMs()) {
        clock->set(std::max(now(), due));
        // This has to come before advanceTo, which would otherwise take the idle gap for missed
        // frames and run them late or restart the schedule.
        resting.skipFramesBefore(due);
        resting.advanceTo(now());
    }
    EXPECT_EQ(rested.log, everyFrame.log);
    EXPECT_EQ(everyFrame.log.size(), 6u);
    // The full run has 91 frames, from 0 to 3000 with both ends, so the resting one must stay
    // below 30.
    EXPECT_LT(resting.frameCount(), allFrames / 3);
}

// Passed-over frames keep their places on the grid but are not counted. After the skip to 1034,
// advancing to 1100 runs 1034, 1067 and 1100, and with frame 0 that makes four.
TEST_F(FrameLoopTest, FramesPassedOverKeepTheSchedule) {
    loop.advanceTo(0);
    loop.skipFramesBefore(1000);
    EXPECT_EQ(loop.nextFrameDueMs(), 1000);
    loop.skipFramesBefore(1001);
    EXPECT_EQ(loop.nextFrameDueMs(), 1034);
    loop.skipFramesBefore(10);  // never back
    EXPECT_EQ(loop.nextFrameDueMs(), 1034);
    EXPECT_EQ(loop.advanceTo(1100), 3) << "no stall: the frames passed over were not missed";
    EXPECT_EQ(loop.nextFrameDueMs(), 1134);
    EXPECT_EQ(loop.frameCount(), 4);
}

TEST_F(FrameLoopTest, BadSettingsAreLoggedAndIgnored) {
    LogCapture capture;
    loop.setFrameRate(0);
    EXPECT_TRUE(capture.contains("invalid frame rate"));
    EXPECT_DOUBLE_EQ(loop.frameRate(), 30);

    // The hooks and tasks read the installed clock, so advancing by another one is refused and
    // runs no frame.
    ManualClock other;
    EXPECT_EQ(loop.advanceBy(other, 1000), 0);
    EXPECT_TRUE(capture.contains("not the installed clock"));
    EXPECT_EQ(loop.frameCount(), 0);
}

}  // namespace
}  // namespace rt::testing
