/*
 * Checks a repeating timer whose ticks are scheduler tasks, so they can happen only when a frame
 * runs. A tick raises the count, clears the running state if it was the last, calls the tick
 * listeners and then, after the last tick, the completion listeners. The next interval counts from
 * the tick's actual time, not from the time it was due. Further tests stop, reset, change or
 * destroy the timer between ticks and inside one.
 */
#include "runtime/time/timer.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "time_fixture.h"

namespace rt::testing {
namespace {

// Frames at 30 fps fall at 0, 34, 67, 100, 134, 167, 200, 234, 267, 300, ...
class TimerTest : public TimeTest {
protected:
    // The listeners write to the fixture's events, so a test reads ticks and completion as one
    // timed sequence. The timer is handed out by pointer so that a test can destroy it early.
    std::unique_ptr<Timer> makeTimer(int64_t delay, uint32_t repeat) {
        auto timer = std::make_unique<Timer>(delay, repeat, scheduler);
        timer->addTickListener([this] { events.push_back("tick@" + std::to_string(now())); });
        timer->addCompleteListener([this] { events.push_back("complete@" + std::to_string(now())); });
        return timer;
    }
    std::vector<std::string> events;
};

// With a delay of 50 the first tick is due at 50 and runs at 67, the next is due at 117 and runs
// at 134, and the third is due at 184 and runs at 200.
TEST_F(TimerTest, TicksFallOnFramesAndTheNextIntervalCountsFromTheTick) {
    struct Case {
        int64_t delay;
        uint32_t repeat;
        int64_t runUntil;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {100, 3, 1000, {"tick@100", "tick@200", "tick@300", "complete@300"}},
        {100, 1, 1000, {"tick@100", "complete@100"}},
        // 50 ms lands between frames: each tick comes late and the lateness adds up.
        {50, 0, 200, {"tick@67", "tick@134", "tick@200"}},
        {0, 0, 67, {"tick@0", "tick@34", "tick@67"}},  // at most one tick a frame
        {1000, 0, 999, {}},
    };
    for (const auto& c : cases) {
        clock->set(0);
        Scheduler s;
        TweenEngine t;
        FrameLoop frameLoop(30, s, t);
        std::vector<std::string> log;
        // Declared after its scheduler, the timer is destroyed first and can still withdraw its
        // waiting task from it.
        Timer timer(c.delay, c.repeat, s);
        timer.addTickListener([&] { log.push_back("tick@" + std::to_string(now())); });
        timer.addCompleteListener([&] { log.push_back("complete@" + std::to_string(now())); });
        timer.start();
        frameLoop.advanceBy(*clock, c.runUntil);
        EXPECT_EQ(log, c.expected) << "delay " << c.delay << " repeat " << c.repeat;
        // A repeat of 0 means no limit, so such a timer is still running; a limited one runs until
        // its count reaches the limit.
        EXPECT_EQ(timer.running(), c.repeat == 0 || timer.currentCount() < c.repeat);
    }
}

// The ten intervals that fit into the gap yield one tick. The next is due 100 ms after it, at
// 1100, so the count is still 1 at 1099.
TEST_F(TimerTest, ALongFrameGapGivesOneTickNotABurst) {
    auto timer = makeTimer(100, 0);
    timer->start();
    clock->advance(1000);
    loop.stepFrame();
    EXPECT_EQ(events, std::vector<std::string>{"tick@1000"});
    runUntil(1099);
    EXPECT_EQ(timer->currentCount(), 1u);
    runUntil(1100);
    EXPECT_EQ(timer->currentCount(), 2u);
}

// The count and the running state are updated before the listeners are called, so a listener can
// recognise the last tick by itself.
TEST_F(TimerTest, TheLastTickSeesTheTimerStoppedAndCompletionFollowsIt) {
    Timer timer(100, 2, scheduler);
    std::vector<std::string> log;
    timer.addTickListener([&] {
        log.push_back("tick " + std::to_string(timer.currentCount()) + (timer.running() ? " running" : " stopped"));
    });
    timer.addCompleteListener([&] { log.push_back("complete"); });
    timer.start();
    runUntil(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1 running", "tick 2 stopped", "complete"}));
}

// The 50 ms already waited before the stop are not credited. Started again at 170, the timer is
// due at 270 and ticks on the frame at 300.
TEST_F(TimerTest, StopKeepsTheCountAndAStartAfterItWaitsAFullDelay) {
    auto timer = makeTimer(100, 0);
    timer->start();
    runUntil(150);
    timer->stop();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 1u);
    runUntil(170);
    timer->start();
    timer->start();  // a second start while running changes nothing
    runUntil(400);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@100", "tick@300", "tick@400"}));
    EXPECT_EQ(timer->currentCount(), 3u);
}

TEST_F(TimerTest, ResetStopsAndClearsTheCount) {
    auto timer = makeTimer(100, 2);
    timer->start();
    runUntil(100);
    // One of two ticks has been used here. Had the count survived, completion would come at 200
    // instead of 300.
    timer->reset();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 0u);
    timer->start();
    runUntil(400);
    // A full run of two ticks again after the reset.
    EXPECT_EQ(events, (std::vector<std::string>{"tick@100", "tick@200", "tick@300", "complete@300"}));
}

TEST_F(TimerTest, SettingTheDelayWhileRunningRestartsTheInterval) {
    auto timer = makeTimer(100, 0);
    timer->start();
    runUntil(67);
    // Even an unchanged delay restarts the wait: the tick due at 100 moves to 67 + 100 = 167.
    timer->setDelay(100);
    runUntil(200);
    EXPECT_EQ(events, std::vector<std::string>{"tick@167"});
    timer->stop();
    timer->setDelay(10);  // stopped: stays stopped
    runUntil(400);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimerTest, ListenersMayRemoveThemselvesAndStopTheTimerInsideATick) {
    Timer timer(100, 0, scheduler);
    std::vector<std::string> log;
    TimerListenerId once = 0;
    // The listener captures its own id by reference, because the id is known only after the call
    // returns.
    once = timer.addTickListener([&] {
        log.push_back("once");
        timer.removeListener(once);
    });
    TimerListenerId later = 0;
    timer.addTickListener([&] {
        log.push_back("stopper " + std::to_string(timer.currentCount()));
        if (timer.currentCount() == 2) {
            timer.stop();
            timer.removeListener(later);  // not yet called in this dispatch: skipped at once
        }
    });
    later = timer.addTickListener([&] { log.push_back("later"); });
    timer.start();
    runUntil(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "stopper 1", "later", "stopper 2"}));
}

TEST_F(TimerTest, DestroyingTheTimerInsideItsTickEndsEverything) {
    auto timer = std::make_unique<Timer>(100, 1, scheduler);
    std::vector<std::string> log;
    timer->addTickListener([&] {
        log.push_back("first");
        // This is unique_ptr's reset, which destroys the timer, not Timer::reset. The dispatch
        // must then call no further listener and touch no member of the timer.
        timer.reset();
    });
    timer->addTickListener([&] { log.push_back("second"); });
    timer->addCompleteListener([&] { log.push_back("complete"); });
    timer->start();
    runUntil(1000);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TimerTest, ADestroyedTimerNeverFires) {
    auto timer = makeTimer(100, 0);
    timer->start();
    runUntil(50);
    timer.reset();
    runUntil(1000);
    EXPECT_TRUE(events.empty());
    // The destructor also takes the waiting task out of the scheduler, so nothing is left to call
    // into a dead timer.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TimerTest, ANegativeDelayIsLoggedAndTakenAsZero) {
    // The capture has to exist before the timer, since the constructor is what logs the message.
    LogCapture log;
    Timer timer(-5, 0, scheduler);
    EXPECT_TRUE(log.contains("negative delay -5"));
    EXPECT_EQ(timer.delay(), 0);
}

}  // namespace
}  // namespace rt::testing
