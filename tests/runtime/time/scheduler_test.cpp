/*
 * Checks the scheduler without a frame loop: tests submit tasks or pollers, set the clock by hand
 * and call runDue or runPollers where a frame would. Due time decides the order, and submission
 * order breaks ties. Much of it concerns callbacks that change the scheduler while it is running
 * them, by adding, cancelling or resetting. What is added during a run waits for the next one,
 * while what is removed takes effect at once.
 */
#include "runtime/time/scheduler.h"

#include <string>
#include <vector>

#include "time_fixture.h"

namespace rt::testing {
namespace {

class SchedulerTest : public TimeTest {};

TEST_F(SchedulerTest, RunsDueTasksByDueTimeThenSubmissionOrder) {
    // In the first case 0 and 10 come before the two 50s, which keep their submission order, hence
    // 1, 3, 0, 2. A task due exactly at runAt runs; one due a millisecond later does not.
    struct Case {
        std::vector<int64_t> delays;
        int64_t runAt;
        std::vector<int> expectedOrder;  // indexes into delays
    };
    const std::vector<Case> cases = {
        {{50, 0, 50, 10}, 50, {1, 3, 0, 2}},
        {{0, 0, 0}, 0, {0, 1, 2}},
        {{100, 99, 101}, 100, {1, 0}},
        {{-5, 0}, 0, {0, 1}},  // a negative delay counts as 0
        {{1}, 0, {}},
    };
    for (const auto& c : cases) {
        // Some cases leave tasks that never came due, so each gets its own scheduler.
        Scheduler s;
        clock->set(0);
        std::vector<int> order;
        for (int i = 0; i < int(c.delays.size()); ++i) s.setTimeout(c.delays[i], [&order, i] { order.push_back(i); });
        clock->set(c.runAt);
        s.runDue();
        EXPECT_EQ(order, c.expectedOrder) << "run at " << c.runAt;
    }
}

TEST_F(SchedulerTest, PostRunsAtTheNextFrameNeverInsideTheCall) {
    bool ran = false;
    scheduler.post([&] { ran = true; });
    EXPECT_FALSE(ran);
    scheduler.runDue();
    EXPECT_TRUE(ran);
}

TEST_F(SchedulerTest, TasksSubmittedWhileRunningWaitForTheNextFrame) {
    std::vector<std::string> log;
    scheduler.post([&] {
        log.push_back("first");
        scheduler.post([&] { log.push_back("posted inside"); });
        // A negative delay does not put the task ahead of the one posted just before it: both are
        // due now and run in submission order.
        scheduler.setTimeout(-10, [&] { log.push_back("negative inside"); });
    });
    scheduler.runDue();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    scheduler.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "posted inside", "negative inside"}));
}

TEST_F(SchedulerTest, CancellationInsideARunningTask) {
    std::vector<std::string> log;
    TaskId second = 0;
    // The lambda holds first and second by reference. They get their ids after the posts return,
    // which is in time because post does not run the task itself.
    TaskId first = scheduler.post([&] {
        log.push_back("first");
        EXPECT_FALSE(scheduler.pending(first));  // a running task is no longer pending
        scheduler.cancel(first);                 // harmless
        scheduler.cancel(second);
    });
    second = scheduler.post([&] { log.push_back("second"); });
    scheduler.post([&] { log.push_back("third"); });
    scheduler.runDue();
    // The second run shows that the cancelled task was dropped and not merely put off.
    scheduler.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, ResetInsideATaskDropsTheRestOfTheBatch) {
    int ran = 0;
    scheduler.post([&] {
        ++ran;
        // The other task is already due in the same batch, so reset has to reach the batch being
        // run as well as tasks still waiting.
        scheduler.reset();
    });
    scheduler.post([&] { ++ran; });
    scheduler.runDue();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, PendingCancelAndNextDue) {
    // With nothing waiting nextDueMs gives -1, whereas nextWorkMs gives kNeverMs, so that callers
    // can take a minimum of it.
    EXPECT_EQ(scheduler.nextDueMs(), -1);
    const TaskId late = scheduler.setTimeout(200, [] {});
    const TaskId early = scheduler.setTimeout(30, [] {});
    EXPECT_NE(late, 0u);
    EXPECT_TRUE(scheduler.pending(late));
    EXPECT_EQ(scheduler.nextDueMs(), 30);
    scheduler.cancel(early);
    scheduler.cancel(early);
    // Task ids are not 0, so 0 can stand for no task; cancelling it, an unknown id or the same id
    // twice leaves the other task alone.
    scheduler.cancel(0);
    scheduler.cancel(12345);
    EXPECT_FALSE(scheduler.pending(early));
    EXPECT_EQ(scheduler.nextDueMs(), 200);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(SchedulerTest, NextWorkIsTheEarliestTaskOrPollDue) {
    EXPECT_EQ(scheduler.nextWorkMs(), kNeverMs);
    int64_t pollDue = kNeverMs;
    const TaskId poller = scheduler.addPoller([] {}, [&] { return pollDue; });
    EXPECT_EQ(scheduler.nextWorkMs(), kNeverMs) << "a poller with no work";
    scheduler.setTimeout(500, [] {});
    EXPECT_EQ(scheduler.nextWorkMs(), 500);
    // The due function is asked again at each query, so the new value counts at once and beats the
    // task at 500.
    pollDue = 300;
    EXPECT_EQ(scheduler.nextWorkMs(), 300);
    scheduler.removePoller(poller);
    EXPECT_EQ(scheduler.nextWorkMs(), 500);
    clock->set(40);
    scheduler.addPoller([] {});
    EXPECT_EQ(scheduler.nextWorkMs(), 40) << "a poller that cannot tell is due every frame";
}

TEST_F(SchedulerTest, PollersRunInOrderAndMayRemoveThemselvesOrOthers) {
    std::vector<std::string> log;
    TaskId a = 0, c = 0;
    a = scheduler.addPoller([&] {
        log.push_back("a");
        scheduler.removePoller(a);
    });
    scheduler.addPoller([&] {
        log.push_back("b");
        scheduler.removePoller(c);
        // The poller added here first runs in the next round. That round adds another one, which
        // again waits, so "added" appears once in the log.
        scheduler.addPoller([&] { log.push_back("added"); });
    });
    c = scheduler.addPoller([&] { log.push_back("c"); });
    scheduler.runPollers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    scheduler.runPollers();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "added"}));
}

}  // namespace
}  // namespace rt::testing
