#pragma once
// A loopback HTTP server on its own thread, and a frame pump, for the HTTP and
// connectivity tests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "runtime/time/scheduler.h"

namespace rt::test {

class LoopbackServer {
public:
    httplib::Server server;

    // Register the routes on `server` first.
    void start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        releaseSlowReplies = true;
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Handlers that stall wait on this, so that tear-down never waits for them.
    std::atomic<bool> releaseSlowReplies{false};
    void stall(int maxMs) {
        for (int waited = 0; waited < maxMs && !releaseSlowReplies; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    int port_ = 0;
    std::thread thread_;
};

// One frame's worth of the Scheduler: due tasks, then pollers.
inline void runFrame(Scheduler& scheduler = Scheduler::main()) {
    scheduler.runDue();
    scheduler.runPollers();
}

// Runs frames on the real clock until `done` holds or maxMs pass; returns `done()`.
// The limit is generous: a loaded machine may take seconds for a loopback reply.
inline bool pumpUntil(const std::function<bool()>& done, int maxMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Runs frames for a while, for checks that something does not happen.
inline void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

}  // namespace rt::test
