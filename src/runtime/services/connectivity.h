#pragma once
// Watches whether one URL answers. A light HEAD request goes out on start and
// again a poll interval after each answer; a "status" event reports the first
// answer and every change, from the frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/event.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/services/http.h"
#include "runtime/time/scheduler.h"

namespace rt {

class StatusEvent : public Event {
public:
    // Not STATUS: the resolver headers define that as a macro.
    static constexpr std::string_view STATUS_EVENT = "status";
    StatusEvent(std::string_view type, std::string statusCode, std::string statusLevel)
        : Event(type), code(std::move(statusCode)), level(std::move(statusLevel)) {}
    std::string code;
    std::string level;
};

class ConnectivityMonitor : public EventDispatcher {
public:
    static constexpr std::string_view AVAILABLE = "Service.available";
    static constexpr std::string_view UNAVAILABLE = "Service.unavailable";
    static constexpr int64_t kDefaultPollIntervalMs = 5000;

    ConnectivityMonitor(std::shared_ptr<HttpClient> http, std::string url,
                        int64_t pollIntervalMs = kDefaultPollIntervalMs, Scheduler& scheduler = Scheduler::main());
    ~ConnectivityMonitor() override;

    // Sends the first probe at once (its answer comes on a later frame). Starting twice is harmless.
    void start();
    // Drops the probe in flight and the next one; no event comes afterwards.
    void stop();
    bool running() const { return running_; }

    // The last answer: any 2xx reply to the probe. False before the first answer.
    bool available() const { return available_; }
    bool checked() const { return checked_; }

    const std::string& url() const { return url_; }
    int64_t pollIntervalMs() const { return pollIntervalMs_; }

private:
    void probe();
    void answered(bool reachable);

    std::shared_ptr<HttpClient> http_;
    std::string url_;
    int64_t pollIntervalMs_;
    Scheduler& scheduler_;
    HttpRequest probe_;
    TaskId nextProbe_ = 0;
    bool running_ = false;
    bool checked_ = false;
    bool available_ = false;
};

}  // namespace rt
