/*
 * Traces each screen view and event, then passes it to a tracker that exists only once start has
 * found an analytics service. Until then, or without a service, calls end at the trace line.
 */
#include "com/utils/TrackManager.h"

#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/services/services.h"

namespace com::utils {

TrackManager::TrackManager(std::string mode) : mode_(std::move(mode)) {
    // An unknown mode is only logged: the text is kept as given and start never looks at it.
    if (mode_ != "simple") rt::trace("ERROR: TrackManager: unknown mode \"" + mode_ + "\"; using the device extension");
}

void TrackManager::start(const std::shared_ptr<rt::Stage>&, const std::string& propertyId) {
    const auto& analytics = rt::services().analytics;
    if (!analytics) {
        rt::trace("ERROR: TrackManager: no analytics service; screen views and events are dropped");
        return;
    }
    tracker_ = analytics->tracker(rt::TrackerKind::App, propertyId);
}

void TrackManager::trackScreen(const std::string& screenName) {
    rt::trace("-- track screen: " + screenName);
    if (tracker_) tracker_->trackScreen(screenName);
}

void TrackManager::trackAction(const std::string& category, const std::string& action, const std::string& label) {
    rt::trace("-- track action: " + category + "/" + action + "/" + label);
    if (tracker_) tracker_->trackEvent(category, action, label);
}

void TrackManager::trackAction(const std::string& category, const std::string& action, double label) {
    // Going through the text overload gives numeric labels the same trace line and the same check
    // for a missing tracker.
    trackAction(category, action, rt::numberText(label));
}

}  // namespace com::utils
