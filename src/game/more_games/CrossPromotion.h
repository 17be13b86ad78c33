#pragma once
// The cross-promotion package's facade as start-up and the back key use it.
// Stands in for the package until it is built: no configuration is fetched
// and the panel never becomes ready.
#include <memory>
#include <string>

#include "more_games/MoreGames.h"

namespace rt {
class Stage;
class DisplayObjectContainer;
}  // namespace rt

namespace more_games {

class CrossPromotion {
public:
    static constexpr const char* EVENT_LOADED = "event_loaded";
    static constexpr const char* EVENT_CLOSE = "event_close";
    static constexpr const char* EVENT_AVAILABLE = "event_close";
    // Path of the configuration on the ads host.
    static constexpr const char* XML_TOVREL2_PATH = "moregames/moregames_config_v2.xml";

    CrossPromotion(std::shared_ptr<rt::Stage> stage, std::string currentGameName = "", std::string xmlPath = "");

    void preloadMoreGames(double width, double height);
    // False while the panel is not ready; otherwise shows it in `parent`.
    bool showMoreGames(rt::DisplayObjectContainer& parent);

    const std::shared_ptr<MoreGames> moreGames = std::make_shared<MoreGames>();
    const std::string currentGameName;
    const std::string xmlPath;
};

}  // namespace more_games
