#pragma once
// The daily-reward roulette package's entry point as start-up makes it: its
// reward-date store with its first value and its empty layer over the stage.
// Stands in for the roulette until it is built; nothing in the game opens it.
#include <memory>
#include <string>

#include "dorv/wit/Structure.h"
#include "runtime/core/event_dispatcher.h"

namespace rt {
class DisplayObjectContainer;
}

namespace quen_store {

class QUENStore : public rt::EventDispatcher {
public:
    static constexpr const char* EVENT_ROULETT_CLOSED = "event_roulette_close";
    static constexpr const char* EVENT_ROULETT_PRIZE_PICK = "event_roulette_prize_pick";
    static constexpr const char* REWARD_DATE_KEY = "last_reward_date";

    QUENStore(double width, double height, rt::DisplayObjectContainer& parent, const std::string& gameId);

    // The roulette is not built: logs and does nothing else.
    void startRoulette();

    std::shared_ptr<dorv::wit::DataManager> dataManager;
    std::shared_ptr<dorv::wit::Structure> structure;
};

}  // namespace quen_store
