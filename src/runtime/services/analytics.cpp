/*
 * Turns tracking calls into hits and writes each as one line of JSON. A Tracker stamps a hit with
 * its kind, property id and the clock's time, fills in the fields of that hit type and passes it
 * straight to the sink. Trackers made by one Analytics share its sink, so hits of several
 * properties can end up in the same file, told apart by the tracker and property keys.
 */
#include "runtime/services/analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/services/value.h"

namespace rt {

std::string analyticsJsonLine(const AnalyticsHit& hit) {
    nlohmann::json line = {
        {"time", hit.epochMs},
        {"tracker", hit.tracker == TrackerKind::App ? "app" : "web"},
        {"property", hit.propertyId},
    };
    switch (hit.type) {
    case AnalyticsHit::Type::ScreenView:
        line["hit"] = "screen";
        line["screen"] = hit.screen;
        break;
    case AnalyticsHit::Type::Event:
        line["hit"] = "event";
        line["category"] = hit.category;
        line["action"] = hit.action;
        line["label"] = hit.label;
        // Left out when not given, so an event without a value differs from one whose value is 0.
        if (hit.value) line["value"] = *hit.value;
        break;
    case AnalyticsHit::Type::Exception:
        line["hit"] = "exception";
        line["description"] = hit.description;
        line["fatal"] = hit.fatal;
        break;
    }
    return jsonText(line);
}

void JsonLinesAnalyticsSink::send(const AnalyticsHit& hit) {
    // Opened anew for each hit in append mode, so earlier lines stay and a file removed between
    // two hits is created again.
    std::ofstream out(file_, std::ios::app);
    out << analyticsJsonLine(hit) << '\n';
    // Brings out buffered write errors, such as a full disk, before the test below; otherwise they
    // would surface only when the stream is destroyed.
    out.flush();
    if (!out) {
        if (!failing_) trace("analytics: cannot write " + file_.string() + ": " + std::strerror(errno));
        failing_ = true;
        return;
    }
    // Ends the streak, so the next failure is logged again.
    failing_ = false;
}

Tracker::Tracker(TrackerKind kind, std::string propertyId, std::shared_ptr<AnalyticsSink> sink)
    : kind_(kind), propertyId_(std::move(propertyId)), sink_(std::move(sink)) {}

AnalyticsHit Tracker::hit(AnalyticsHit::Type type) const {
    AnalyticsHit h;
    h.tracker = kind_;
    h.propertyId = propertyId_;
    h.type = type;
    h.epochMs = clock().epochMs();
    return h;
}

void Tracker::trackScreen(const std::string& name) {
    AnalyticsHit h = hit(AnalyticsHit::Type::ScreenView);
    h.screen = name;
    sink_->send(h);
}

void Tracker::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                         std::optional<int64_t> value) {
    AnalyticsHit h = hit(AnalyticsHit::Type::Event);
    h.category = category;
    h.action = action;
    h.label = label;
    h.value = value;
    sink_->send(h);
}

void Tracker::trackException(const std::string& description, bool fatal) {
    AnalyticsHit h = hit(AnalyticsHit::Type::Exception);
    h.description = description;
    h.fatal = fatal;
    sink_->send(h);
}

std::shared_ptr<Tracker> Analytics::tracker(TrackerKind kind, const std::string& propertyId) {
    // A new key gets an empty pointer here, filled in below; later calls with the same pair find
    // that tracker.
    auto& slot = trackers_[{kind, propertyId}];
    if (!slot) slot = std::make_shared<Tracker>(kind, propertyId, sink_);
    return slot;
}

}  // namespace rt
