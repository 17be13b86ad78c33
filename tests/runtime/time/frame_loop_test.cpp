/*
 * Checks how a FrameLoop turns clock time into frames: the order of work inside one frame, how
 * many frames fall in a span, when each is due, and what happens after a lag or a bad argument.
 * The fixture's loop runs at 30 fps from a clock at 0, so frames are due at 0, 34, 67, 100 and so
 * on, multiples of 1000/30 ms rounded up. Expectations compare text that hooks and tasks push to a
 * log, or the counts and due times the loop reports.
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
    // A tween of zero duration finishes in its first frame, so its completion marks the place of
    // tweens within the frame.
    tweens.to(target, 0, {{"x", 1}}, {.onComplete = [&] { log.push_back("tween"); }});
    loop.stepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"task", "poller", "tween", "enter@0", "timeline", "exit", "render"}));
}

TEST_F(FrameLoopTest, EmptyHooksAreSkipped) {
    loop.setHooks({.exitFrame = [&] { log.push_back("exit"); }});
    loop.stepFrame();
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

TEST_F(FrameLoopTest, AdvanceByRunsEveryFrameAtItsDueTime) {
    struct Case {
        double fps;
        int64_t ms;
        int64_t frames;
    };
    // Frame 0 is due at the start, so both ends count.
    const std::vector<Case> cases = {{30, 1000, 31}, {24, 1000, 25}, {30, 33, 1}, {30, 34, 2}, {60, 0, 1}, {30, -5, 1}};
    for (const auto& c : cases) {
        clock->set(0);
        // Built after the clock is set back, so its schedule starts at 0. At 30 fps the second
        // frame is due at 33.3 ms, rounded up to 34, so 33 ms gives one frame and 34 ms gives two.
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
    loop.frames(*clock, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"134", "167", "200"}));
    EXPECT_EQ(now(), 200);
    EXPECT_EQ(loop.frameCount(), 7);
}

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
    EXPECT_EQ(loop.msUntilNextFrame(), 0);
}

TEST_F(FrameLoopTest, APostFromAFrameHookRunsAtTheNextFrame) {
    int ran = 0;
    loop.setHooks({[&] {
        // The count already includes the current frame here, so only the first frame posts. That
        // frame's tasks have run by then, which leaves the post for the second.
        if (loop.frameCount() == 1) scheduler.post([&] { ++ran; });
    }});
    loop.stepFrame();
    EXPECT_EQ(ran, 0);
    loop.stepFrame();
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameLoopTest, BadSettingsAreLoggedAndIgnored) {
    LogCapture capture;
    loop.setFrameRate(0);
    EXPECT_TRUE(capture.contains("invalid frame rate"));
    EXPECT_DOUBLE_EQ(loop.frameRate(), 30);

    ManualClock other;
    EXPECT_EQ(loop.advanceBy(other, 1000), 0);
    EXPECT_TRUE(capture.contains("not the installed clock"));
    EXPECT_EQ(loop.frameCount(), 0);
}

}  // namespace
}  // namespace rt::testing
