/*
 * Drives a ConnectivityMonitor against a loopback server whose answer a test can switch between
 * healthy and failing. The monitor's poll interval follows a manual clock, while the frame pump
 * waits in real time for the actual HTTP replies. Status events collect in a list, so tests can
 * check both which changes were reported and that repeated answers stay silent.
 */
#include "runtime/services/connectivity.h"

#include <gtest/gtest.h>

#include <atomic>

#include "runtime/core/clock.h"
#include "runtime/services/http_loopback.h"

namespace rt {
namespace {

class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        setClock(clock_);
        Scheduler::main().reset();
        // Runs on the server's thread while the tests read and write the same two members, which
        // is why they are atomic.
        server.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++probes;
            res.status = healthy ? 200 : 503;
        });
        server.start();
        http = std::make_shared<HttpClient>(HttpLimits{300, 1000, 4096});  // after the reset: it polls
        monitor = std::make_unique<ConnectivityMonitor>(http, server.url("/"), 5000);
        monitor->addEventListener(StatusEvent::STATUS_EVENT,
                                  [this](Event& e) { codes.push_back(static_cast<StatusEvent&>(e).code); });
    }
    void TearDown() override {
        // The monitor goes before the client it probes with, and the scheduler is emptied before
        // the clock is replaced.
        monitor.reset();
        http.reset();
        Scheduler::main().reset();
        setClock(std::make_shared<SystemClock>());
    }

    // Moves the clock on and waits for the probe that falls due.
    void advanceAndSettle(int64_t ms) {
        // Read before the clock moves, or a quick probe could already be in the count and the wait
        // would miss it.
        const int before = probes;
        clock_->advance(ms);
        // Waits until the server has seen the probe and a scheduler task is pending again; the
        // extra 30 ms of frames let the event be delivered.
        test::pumpUntil([&] { return probes > before && Scheduler::main().pendingCount() > 0; });
        test::pumpFor(30);
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    test::LoopbackServer server;
    std::atomic<bool> healthy{true};
    std::atomic<int> probes{0};
    std::shared_ptr<HttpClient> http;
    std::unique_ptr<ConnectivityMonitor> monitor;
    std::vector<std::string> codes;
};

TEST_F(ConnectivityTest, FirstAnswerIsReportedOnALaterFrame) {
    EXPECT_FALSE(monitor->available());
    monitor->start();
    EXPECT_TRUE(codes.empty());
    ASSERT_TRUE(test::pumpUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, (std::vector<std::string>{"Service.available"}));
    EXPECT_TRUE(monitor->available());
    EXPECT_TRUE(monitor->checked());
}

TEST_F(ConnectivityTest, PollsEveryIntervalAndReportsOnlyChanges) {
    monitor->start();
    ASSERT_TRUE(test::pumpUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(probes, 1);
    // One millisecond short of the 5000 ms interval; the next step of 1 ms completes it.
    clock_->advance(4999);
    test::pumpFor(50);
    EXPECT_EQ(probes, 1);  // not before the interval

    advanceAndSettle(1);
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(codes.size(), 1u);  // same answer, no event

    healthy = false;
    advanceAndSettle(5000);
    EXPECT_EQ(codes.back(), "Service.unavailable");
    EXPECT_FALSE(monitor->available());

    healthy = true;
    advanceAndSettle(5000);
    EXPECT_EQ(codes, (std::vector<std::string>{"Service.available", "Service.unavailable", "Service.available"}));
}

TEST_F(ConnectivityTest, UnreachableHostIsUnavailable) {
    // Starting and then stopping a server yields a port that was just free and on which nothing
    // listens any more.
    test::LoopbackServer closed;
    closed.start();
    const std::string url = closed.url("/");
    closed.server.stop();
    ConnectivityMonitor offline(http, url);
    std::vector<std::string> seen;
    offline.addEventListener(StatusEvent::STATUS_EVENT,
                             [&](Event& e) { seen.push_back(static_cast<StatusEvent&>(e).code); });
    offline.start();
    ASSERT_TRUE(test::pumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"Service.unavailable"}));
    EXPECT_FALSE(offline.available());
}

TEST_F(ConnectivityTest, StoppedOrDestroyedMonitorsFallSilent) {
    monitor->start();
    monitor->stop();
    test::pumpFor(100);
    // Four intervals' worth, so a poll that survived stop() would fall due here.
    clock_->advance(20000);
    test::pumpFor(100);
    EXPECT_TRUE(codes.empty());

    monitor->start();
    monitor.reset();  // with its probe in flight
    test::pumpFor(100);
    EXPECT_TRUE(codes.empty());
}

}  // namespace
}  // namespace rt
