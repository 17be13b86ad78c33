#pragma once
// The package's own analytics: events on the web tracker of its own property id.
#include <memory>
#include <string>

#include "runtime/services/analytics.h"

namespace rt {
class Stage;
}

namespace more_games {

class TrackManager {
public:
    void start(const std::shared_ptr<rt::Stage>& stage, const std::string& propertyId);
    // (category, action, "event").
    void trackAction(const std::string& category, const std::string& action);
    // (game id, origin game, location).
    void trackGameAccess(const std::string& gameId, const std::string& originGame, const std::string& location);

private:
    std::shared_ptr<rt::Tracker> tracker_;
};

}  // namespace more_games
