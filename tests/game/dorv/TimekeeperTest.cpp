/*
 * Checks timers that share one static frame clock, and a countdown between two dates that runs on
 * it. A timer is built, joins the clock with enlist, and is then called from the frames that
 * advance or frames produce, until its count runs out or it is destroyed. The clock stops when its
 * last timer leaves and starts again with the next enlist. Because that state is static, the
 * fixture keeps the timers it makes and destroys them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "com/utils/TimeManager.h"
#include "dorv/will/Timekeeper.h"
#include "runtime/core/log.h"

using dorv::will::Arguments;
using dorv::will::DateObject;
using dorv::will::Timekeeper;
using dorv::will::TimerObject;

namespace {

class FrameClock : public dorvtest::FrameworkTest {
protected:
    FrameClock() { Timekeeper::summon(); }
    ~FrameClock() override {
        // Timers still enlisted would otherwise go on ticking in the next test, with callbacks
        // that refer to variables of a finished one.
        for (auto& t : made) t->destroy();
    }
    // Makes a timer without starting it, so a test can change its callbacks before enlist. A count
    // of 0 means it repeats until destroyed.
    std::shared_ptr<TimerObject> timer(double delay, uint32_t count, TimerObject::Options options = {}) {
        auto t = std::make_shared<TimerObject>(delay, count, std::move(options));
        made.push_back(t);
        return t;
    }
    // Records each call with the clock reading.
    TimerObject::Options recording(std::vector<std::string>& calls) {
        // The callbacks keep a reference to the caller's vector, so it has to outlive the frames
        // that may call them.
        return {
            .onComplete = [this, &calls](const Arguments&) { calls.push_back("complete@" + std::to_string(now())); },
            .onIntervalDone = [this,
                               &calls](const Arguments&) { calls.push_back("interval@" + std::to_string(now())); }};
    }
    std::vector<std::shared_ptr<TimerObject>> made;
};

TEST_F(FrameClock, CountedTimersCallEveryIntervalThenCompleteOnceAndLeave) {
    std::vector<std::string> calls;
    // The time past each interval's end adds up: three intervals of 500 ms finish at 1600, not
    // 1500. The last one calls onComplete in place of onIntervalDone, not both.
    auto t = timer(500, 3, recording(calls));
    t->enlist();
    advance(3000);
    // Each interval ends at the first frame (of 30 a second) past 500 ms, and the next counts from there.
    EXPECT_EQ(calls, (std::vector<std::string>{"interval@534", "interval@1067", "complete@1600"}));
    EXPECT_EQ(Timekeeper::time_objects_count(), 0u);
    EXPECT_FALSE(Timekeeper::isAlive());
}

TEST_F(FrameClock, OneShotAndEndlessTimers) {
    std::vector<std::string> once, endless;
    timer(1000, 1, recording(once))->enlist();
    auto forever = timer(1000, 0, recording(endless));
    forever->enlist();
    advance(3500);
    // With a count of 1 the first interval is also the last, so onIntervalDone is not called at
    // all.
    EXPECT_EQ(once, (std::vector<std::string>{"complete@1034"}));
    EXPECT_EQ(endless, (std::vector<std::string>{"interval@1034", "interval@2067", "interval@3100"}));
    // An endless timer keeps its count at 0 instead of counting below it, which would wrap round
    // in an unsigned number.
    EXPECT_EQ(forever->intervals(), 0u);
    forever->destroy();
    // Long enough for at least one more interval, had the timer stayed on the clock.
    advance(2000);
    EXPECT_EQ(endless.size(), 3u);
}

TEST_F(FrameClock, FrameModeAndZeroDelays) {
    int frameModeTicks = 0, zeroTicks = 0, doneAtTick = 0;
    // With frame set, the delay is counted in ticks and not in milliseconds. A delay of 2 ms would
    // be over by the second frame, while here completion comes with the tick counter at 3.
    auto counted = timer(2, 1,
                         {.onComplete = [&](const Arguments&) { doneAtTick = frameModeTicks; },
                          .onFrame = [&] { ++frameModeTicks; },
                          .frame = true});
    counted->enlist();
    timer(0, 1, {.onComplete = [&](const Arguments&) { zeroTicks = frameModeTicks; }})->enlist();
    frames(1);  // the first frame starts the clock: no time has passed yet
    frames(5);
    EXPECT_EQ(doneAtTick, 3);
    EXPECT_EQ(zeroTicks, 2);  // expires at the first tick with any elapsed time
}

TEST_F(FrameClock, ArgumentsReachTheCallbacks) {
    std::vector<int> got;
    auto collect = [&](const Arguments& args) {
        // The cast throws if an argument arrives with a type other than int, so this checks types
        // as well as values.
        for (const auto& a : args) got.push_back(std::any_cast<int>(a));
    };
    // With a count of 2 the first interval passes 1 and 2, and the second passes the completion
    // arguments 3 and 4.
    timer(10, 2,
          {.onComplete = collect, .completeArguments = {3, 4}, .onIntervalDone = collect, .intervalArguments = {1, 2}})
        ->enlist();
    advance(200);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FrameClock, EnlistingTwiceIsOneAndKillingTwiceIsOne) {
    int ticks = 0, others = 0;
    auto t = timer(10000, 0, {.onFrame = [&] { ++ticks; }});
    auto other = timer(10000, 0, {.onFrame = [&] { ++others; }});
    t->enlist();
    t->enlist();
    other->enlist();
    EXPECT_EQ(Timekeeper::time_objects_count(), 2u);
    frames(3);
    // A second entry for the same timer would have given 6 ticks.
    EXPECT_EQ(ticks, 3);
    Timekeeper::kill(*t);
    // The repeated kill must find nothing to remove, and must not take out the other timer, which
    // goes on from 3 ticks to 5.
    Timekeeper::kill(*t);
    EXPECT_EQ(Timekeeper::time_objects_count(), 1u);
    frames(2);
    EXPECT_EQ(others, 5);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Timekeeper::isAlive());
}

TEST_F(FrameClock, StopsWithItsLastTimerAndRestartsWithoutCatchingUp) {
    // A negative value marks that no frame has been seen yet, so later frames don't overwrite the
    // first reading.
    double firstElapsed = -1;
    auto t = timer(10000, 0);
    t->enlist();
    t->destroy();
    EXPECT_FALSE(Timekeeper::isAlive());
    // No timer is enlisted during these 5 s. If the clock kept its old reading, the first frame
    // after the restart would count them as elapsed, instead of one frame of at most 34 ms.
    advance(5000);
    t->onFrame = [&] {
        if (firstElapsed < 0) firstElapsed = 10000 - t->timeleft();
    };
    t->enlist();
    EXPECT_TRUE(Timekeeper::isAlive());
    frames(2);
    EXPECT_LE(firstElapsed, 34);
}

TEST_F(FrameClock, ACallbackMayKillItsOwnTimerAndEnlistAnother) {
    int laterTicks = 0;
    std::shared_ptr<TimerObject> later = timer(10000, 0, {.onFrame = [&] { ++laterTicks; }});
    std::shared_ptr<TimerObject> self = timer(10, 0);
    // Changes the timer list while the clock is going through it. Destroying the only timer
    // empties the list, which stops the clock, and enlisting the other has to start it again
    // within the same tick.
    self->onIntervalDone = [&](const Arguments&) {
        self->destroy();
        later->enlist();
    };
    self->enlist();
    advance(100);
    EXPECT_GT(laterTicks, 0);
    EXPECT_EQ(Timekeeper::time_objects_count(), 1u);
}

TEST_F(FrameClock, ItsCountsCannotBeWritten) {
    rt::LogCapture log;
    auto t = timer(700, 4);
    // The setters log a message and leave the value as it was. They don't throw.
    t->setTimeleft(5);
    t->setIntervals(1);
    EXPECT_EQ(t->timeleft(), 700);
    EXPECT_EQ(t->intervals(), 4u);
    EXPECT_TRUE(log.contains("Not in your power to temper with! timeleft@[object TimerObject]"));
    EXPECT_TRUE(log.contains("Not in your power to temper with! intervals@[object TimerObject]"));
}

// The countdown helper on the frame clock.
class Countdown : public FrameClock {
protected:
    // Months count from 0, so the default 4 is May and 11 is December. The order of the arguments
    // is that of the service's reply: hour, minutes, seconds, day, month, year.
    static DateObject at(double hour, double minutes, double seconds, double day, double month = 4,
                         double year = 2020) {
        DateObject d;
        d.setDate(hour, minutes, seconds, day, month, year);
        return d;
    }
    com::utils::TimeManager manager;
};

TEST_F(Countdown, WaitTextsWithUncappedHours) {
    // Days are turned into hours: from day 1 at 00:00:00 to day 5 at 04:00:05 is 4 x 24 + 4 = 100
    // hours. From 1 January to 1 March 2020 is 31 + 29 = 60 days, or 1440 hours.
    const struct {
        DateObject current, target;
        const char* text;
        bool waiting;
    } cases[] = {
        {at(10, 0, 0, 4), at(10, 0, 0, 4), "00:00:00", false},
        {at(10, 0, 0, 4), at(10, 0, 59, 4), "00:00:59", true},
        {at(10, 0, 0, 4), at(11, 0, 0, 4), "01:00:00", true},
        {at(10, 0, 0, 4), at(16, 0, 0, 5), "30:00:00", true},
        {at(10, 0, 0, 4), at(10, 0, 0, 5), "24:00:00", true},
        {at(0, 0, 0, 1), at(4, 0, 5, 5), "100:00:05", true},
        // Far beyond the 24.8 days a 32-bit millisecond count holds.
        {at(0, 0, 0, 1, 0), at(0, 0, 0, 1, 2), "1440:00:00", true},
        {at(12, 0, 0, 4), at(10, 0, 0, 4), "", false},
    };
    for (const auto& c : cases) {
        manager.setDate(c.current);
        manager.target_date = c.target;
        EXPECT_EQ(manager.hasTime(), c.waiting) << c.target.toString();
        // Once the target has passed there is no text to compare, so the empty string in that row
        // is not checked.
        if (c.waiting || c.current.isEqual(c.target)) {
            EXPECT_EQ(manager.timeToWait_hms(), c.text);
        }
    }
}

TEST_F(Countdown, CountsDownAndEndsPastTheTargetWithoutAnotherTick) {
    manager.setDate(at(9, 59, 59, 4));
    manager.target_date = manager.current_date;
    manager.target_date.addSeconds(1);
    std::vector<std::string> seen;
    manager.startTrackTime([&] { seen.push_back(manager.timeToWait_hms()); }, [&] { seen.push_back("end"); });
    // The tick callback already runs inside startTrackTime, before any time passes, so a display
    // has its first text at once.
    EXPECT_EQ(seen, (std::vector<std::string>{"00:00:01"}));
    advance(5000);
    // One second later the dates are equal, which still counts as a tick and shows zero. The next
    // second goes past the target and calls only the end callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"00:00:01", "00:00:00", "end"}));
    EXPECT_FALSE(manager.timetrack);
    EXPECT_FALSE(Timekeeper::isAlive());
}

TEST_F(Countdown, StartingAgainEndsThePreviousTimer) {
    manager.setDate(at(10, 0, 0, 4));
    manager.target_date = at(10, 0, 0, 5);
    int firstTicks = 0, secondTicks = 0;
    manager.startTrackTime([&] { ++firstTicks; }, {});
    manager.startTrackTime([&] { ++secondTicks; }, {});
    EXPECT_EQ(Timekeeper::time_objects_count(), 1u);
    advance(3100);
    EXPECT_EQ(firstTicks, 1);
    // One call at the start plus three intervals. With 1000 ms intervals ending at 1034, 2067 and
    // 3100 ms, a wait of 3100 is just enough. The replaced timer keeps the single call from its
    // own start.
    EXPECT_EQ(secondTicks, 4);
    EXPECT_EQ(manager.current_date, at(10, 0, 3, 4));
    manager.endTrackTime();
    EXPECT_EQ(Timekeeper::time_objects_count(), 0u);
}

TEST_F(Countdown, TheServiceReplyAndTheYearEnd) {
    // The reply ends in a line break, which must not spoil the year.
    DateObject reply = com::utils::TimeManager::dateFromResult("23/59/59/31/11/2014\n");
    EXPECT_EQ(reply, at(23, 59, 59, 31, 11, 2014));
    manager.setDate(reply);
    manager.target_date = at(0, 0, 5, 1, 0, 2015);
    // Both callbacks may be empty. The date still moves on, and one second carries through the
    // minute, hour, day, month and year.
    manager.startTrackTime({}, {});
    advance(1100);
    EXPECT_EQ(manager.current_date, at(0, 0, 0, 1, 0, 2015));
}

}  // namespace
