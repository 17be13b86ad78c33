#pragma once
// The daily-reward roulette package's one entry: its own reward-date store,
// a framework layer over the whole stage and the roulette flow. A host hands
// it the boxes and the prize art and opens it; it announces the picked prize
// and the roulette's closing as events with one parameter. It also makes the
// package's message popups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dorv/wit/BaseScreenManager.h"
#include "dorv/wit/Structure.h"
#include "quen_store/roulette/RouletteObject.h"
#include "runtime/core/event_dispatcher.h"

class WaitPopup;

namespace rt {
class DisplayObjectContainer;
}

namespace quen_store {

class InfoPopup;
namespace roulette {
class RouletteManager;
class RoulettePrizePopupContainer;
}  // namespace roulette

class QUENStore : public rt::EventDispatcher {
public:
    static constexpr const char* EVENT_ROULETT_CLOSED = "event_roulette_close";
    static constexpr const char* EVENT_ROULETT_PRIZE_PICK = "event_roulette_prize_pick";
    static constexpr const char* REWARD_DATE_KEY = "last_reward_date";
    static constexpr const char* X_MARK_SYMBOL = "QUENStore_x_mark_class";
    static constexpr bool POPUP_FONT_BOLD = true;

    using WaitPopupClass = std::function<std::shared_ptr<WaitPopup>(dorv::wit::BaseScreenManager&, bool hasOverlay)>;
    // What the wait popup factory makes; a host may put a class of its own here.
    static WaitPopupClass WAIT_POPUP_CLASS;
    // The screen the flow loads for picking.
    static dorv::wit::ScreenClass PICKSCREEN_CLASS;
    static inline std::string popup_font = "DejaVu Sans";

    QUENStore(double width, double height, rt::DisplayObjectContainer& parent, const std::string& gameId);
    ~QUENStore() override;

    void initialiseRoulette(std::vector<roulette::RouletteObject> elements, rt::DisplayObjectPtr background,
                            rt::DisplayObjectPtr reward_background,
                            std::shared_ptr<roulette::RoulettePrizePopupContainer> popup_container);
    // Before `initialiseRoulette` only logs.
    void startRoulette();

    // Not yet shown: placed centred on the display root, the box fitted to the text.
    static std::shared_ptr<InfoPopup> createInfopopup(dorv::wit::BaseScreenManager& manager,
                                                      rt::DisplayObjectContainer& parent, const std::string& text,
                                                      bool overlay = false);
    // The same with the wait popup class, sized for three lines; the time is not used.
    static std::shared_ptr<WaitPopup> createWaitPopup(dorv::wit::BaseScreenManager& manager,
                                                      rt::DisplayObjectContainer& parent, const std::string& time,
                                                      bool overlay = false);
    // The close mark for a popup centred on the root: 20 units in from the screen's top-right corner.
    static rt::DisplayObjectPtr createX(dorv::wit::BaseScreenManager& manager);

    // Sent on this object with one parameter (the prize id, or none).
    void fireEvent(const char* type, const std::optional<std::string>& prizeId);

    roulette::RouletteManager& flow() { return *rouletteManager; }
    bool initialised() const { return initialised_; }

    std::shared_ptr<dorv::wit::DataManager> dataManager;
    std::shared_ptr<dorv::wit::Structure> structure;

private:
    std::unique_ptr<roulette::RouletteManager> rouletteManager;
    bool initialised_ = false;
};

}  // namespace quen_store
