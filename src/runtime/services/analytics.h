#pragma once
// Analytics: trackers per property id that send screen views, events and
// exceptions to a sink. Two kinds of tracker exist side by side: the app's own
// analytics extension and the web tracker a bundled package uses for its own
// property id; the kind travels with every hit.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

enum class TrackerKind { App, Web };

struct AnalyticsHit {
    enum class Type { ScreenView, Event, Exception };
    TrackerKind tracker = TrackerKind::App;
    std::string propertyId;
    Type type = Type::Event;
    int64_t epochMs = 0;
    std::string screen;                   // screen views
    std::string category, action, label;  // events
    std::optional<int64_t> value;         // events, when given
    std::string description;              // exceptions
    bool fatal = false;                   // exceptions
    bool operator==(const AnalyticsHit&) const = default;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void send(const AnalyticsHit& hit) = 0;
};

// Appends each hit as one JSON line to a file (created when missing). A file
// that cannot be written is logged once per failure streak; hits are dropped.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}
    void send(const AnalyticsHit& hit) override;

private:
    std::filesystem::path file_;
    bool failing_ = false;
};

// Test double: keeps every hit.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    void send(const AnalyticsHit& hit) override { hits_.push_back(hit); }
    const std::vector<AnalyticsHit>& hits() const { return hits_; }
    void clear() { hits_.clear(); }

private:
    std::vector<AnalyticsHit> hits_;
};

class Tracker {
public:
    Tracker(TrackerKind kind, std::string propertyId, std::shared_ptr<AnalyticsSink> sink);

    TrackerKind kind() const { return kind_; }
    const std::string& propertyId() const { return propertyId_; }
    void trackScreen(const std::string& name);
    void trackEvent(const std::string& category, const std::string& action, const std::string& label,
                    std::optional<int64_t> value = std::nullopt);
    void trackException(const std::string& description, bool fatal);

private:
    AnalyticsHit hit(AnalyticsHit::Type type) const;

    TrackerKind kind_;
    std::string propertyId_;
    std::shared_ptr<AnalyticsSink> sink_;
};

// The analytics service: one tracker per (kind, property id) for the run.
class Analytics {
public:
    explicit Analytics(std::shared_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}
    std::shared_ptr<Tracker> tracker(TrackerKind kind, const std::string& propertyId);

private:
    std::shared_ptr<AnalyticsSink> sink_;
    std::map<std::pair<TrackerKind, std::string>, std::shared_ptr<Tracker>> trackers_;
};

// The JSON line form of a hit (what the file sink writes).
std::string analyticsJsonLine(const AnalyticsHit& hit);

}  // namespace rt
