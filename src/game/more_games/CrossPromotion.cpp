#include "more_games/CrossPromotion.h"

#include "runtime/core/display_object_container.h"

namespace more_games {

CrossPromotion::CrossPromotion(std::shared_ptr<rt::Stage>, std::string gameName, std::string path)
    : currentGameName(std::move(gameName)), xmlPath(std::move(path)) {}

void CrossPromotion::preloadMoreGames(double width, double height) { moreGames->start(width, height); }

bool CrossPromotion::showMoreGames(rt::DisplayObjectContainer& parent) {
    if (!moreGames->isReady()) return false;
    parent.addChild(moreGames);
    return true;
}

}  // namespace more_games
