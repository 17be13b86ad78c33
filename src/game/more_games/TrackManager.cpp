/*
 * Sends the package's events through one tracker, which start obtains for the given property id.
 * Until then, or when there is no analytics service, tracker_ stays null and both track methods do
 * nothing.
 */
#include "more_games/TrackManager.h"

#include "runtime/core/log.h"
#include "runtime/services/services.h"

namespace more_games {

void TrackManager::start(const std::shared_ptr<rt::Stage>&, const std::string& propertyId) {
    const auto& analytics = rt::services().analytics;
    if (!analytics) {
        rt::trace("ERROR: no analytics service; the cross-promotion package sends nothing");
        return;
    }
    // Calling start again replaces the tracker, so later events go to the new property id.
    tracker_ = analytics->tracker(rt::TrackerKind::Web, propertyId);
}

void TrackManager::trackAction(const std::string& category, const std::string& action) {
    if (tracker_) tracker_->trackEvent(category, action, "event");
}

void TrackManager::trackGameAccess(const std::string& gameId, const std::string& originGame,
                                   const std::string& location) {
    if (tracker_) tracker_->trackEvent(gameId, originGame, location);
}

}  // namespace more_games
