#pragma once
// One opening of the daily-reward roulette: asks the date service, compares
// the reply with the last prize's date plus one day, and then lets the player
// pick a box or shows the wait with its countdown; stores the date when a
// prize is shown and closes the roulette when the player is done. It works in
// the facade's layer and reports through the facade's events.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quen_store/TimeManager.h"
#include "quen_store/roulette/RouletteObject.h"
#include "runtime/core/event.h"
#include "runtime/services/http.h"

class WaitPopup;

namespace dorv::wit {
class Structure;
}

namespace quen_store {
class InfoPopup;
class QUENStore;
}  // namespace quen_store

namespace quen_store::roulette {

class RoulettePrizePopupContainer;

class RouletteManager {
public:
    static constexpr const char* PLEASE_WAIT_TEXT = "Please wait...";
    static constexpr const char* CONNECTION_FAILED_TEXT =
        "Connection Failed \n Please check your connection and try again";
    static constexpr const char* INFO_OVERLAY_NAME = "info popup overlay";

    // What the pick screen is loaded with.
    struct PickParameters {
        RouletteManager* flow;
        bool picking;
    };

    RouletteManager();
    ~RouletteManager();
    RouletteManager(const RouletteManager&) = delete;
    RouletteManager& operator=(const RouletteManager&) = delete;

    void init(dorv::wit::Structure& layer, std::vector<RouletteObject> boxes);
    void call();
    void pleaseWait();
    // The countdown has ended: a new date request, which allows picking once the wait is over.
    void refresh();
    void prizePicked();
    // Ends the opening once; the closed event follows when the empty screen has loaded.
    void close();

    // The open popups (tests and the presentation read them).
    const std::shared_ptr<InfoPopup>& requestPopup() const { return infoPopup; }
    const std::shared_ptr<InfoPopup>& connectionErrorPopup() const { return errorPopup; }
    const std::shared_ptr<WaitPopup>& countdownPopup() const { return waitPopup; }
    bool requesting() const { return request.active(); }

    std::vector<RouletteObject> elements;
    dorv::wit::Structure* structure = nullptr;
    rt::DisplayObjectPtr background;
    rt::DisplayObjectPtr reward_background;
    std::shared_ptr<RoulettePrizePopupContainer> popup_container;
    std::optional<std::string> picked_reward_id;
    TimeManager timeManager;

private:
    QUENStore* facade() const;
    void onReply(const std::string& text);
    void onFailure(const std::string& reason);
    void onRequestPopupCancelled(rt::Event&);
    void onErrorPopupClosed(rt::Event&);
    void onWaitPopupClosed(rt::Event&);
    void onEmptyScreenLoaded(rt::Event&);
    void dropRequestPopup();
    void dropWaitPopup();

    rt::HttpRequest request;
    std::shared_ptr<InfoPopup> infoPopup;
    std::shared_ptr<InfoPopup> errorPopup;
    std::shared_ptr<WaitPopup> waitPopup;
    bool closing = false;
};

}  // namespace quen_store::roulette
