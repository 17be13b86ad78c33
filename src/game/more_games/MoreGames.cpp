#include "more_games/MoreGames.h"

#include "more_games/CrossPromotion.h"

namespace more_games {

void MoreGames::start(double width, double height) {
    setField("panelWidth", width);
    setField("panelHeight", height);
}

void MoreGames::close() {
    if (parent()) parent()->removeChild(this);
    rt::Event closed(CrossPromotion::EVENT_CLOSE);
    dispatchEvent(closed);
}

}  // namespace more_games
