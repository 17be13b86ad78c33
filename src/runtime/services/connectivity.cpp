/*
 * Keeps one probe cycle going: probe sends the request, its handlers pass the outcome to answered,
 * and answered sets the timer for the next probe. stop breaks the cycle wherever it stands, by
 * cancelling both the request and the timer.
 */
#include "runtime/services/connectivity.h"

#include <algorithm>

namespace rt {

ConnectivityMonitor::ConnectivityMonitor(std::shared_ptr<HttpClient> http, std::string url, int64_t pollIntervalMs,
                                         Scheduler& scheduler)
    : http_(std::move(http)),
      url_(std::move(url)),
      pollIntervalMs_(std::max<int64_t>(pollIntervalMs, 1)),
      scheduler_(scheduler) {}

ConnectivityMonitor::~ConnectivityMonitor() { stop(); }

void ConnectivityMonitor::start() {
    if (running_) return;
    running_ = true;
    probe();
}

void ConnectivityMonitor::stop() {
    running_ = false;
    probe_.cancel();
    scheduler_.cancel(nextProbe_);
    nextProbe_ = 0;
}

void ConnectivityMonitor::probe() {
    nextProbe_ = 0;
    HttpHandlers handlers;
    // The request is a member, so these never run after this monitor is gone.
    handlers.complete = [this](const HttpReply&) { answered(true); };
    handlers.ioError = [this](const HttpError&) { answered(false); };
    handlers.securityError = [this](const HttpError&) { answered(false); };
    probe_ = http_->fetch({url_, HttpMethod::Head, std::nullopt}, std::move(handlers));
}

void ConnectivityMonitor::answered(bool reachable) {
    // Without checked_, a first answer of false would equal the initial available_ and go
    // unreported.
    const bool changed = !checked_ || reachable != available_;
    checked_ = true;
    available_ = reachable;
    // Set before the event goes out, so a listener that calls stop also cancels this timer.
    nextProbe_ = scheduler_.setTimeout(pollIntervalMs_, [this] { probe(); });
    if (!changed) return;
    StatusEvent event(StatusEvent::STATUS_EVENT, std::string(reachable ? AVAILABLE : UNAVAILABLE), "status");
    dispatchEvent(event);
}

}  // namespace rt
