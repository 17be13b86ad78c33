#pragma once
// The root of the game: its start-up opens the local stores, computes the
// design scale, creates the screen controller (which shows the title screen
// at once) and the finger trail, and starts the maker's services. It keeps the
// services of the whole run in static fields.
#include <functional>
#include <memory>

#include "ads/adManager.h"
#include "com/utils/PlayerData.h"
#include "com/utils/elementsCookie.h"
#include "dorv/wit/DataManager.h"
#include "dorv/wit/Structure.h"
#include "more_games/CrossPromotion.h"
#include "quen_store/QUENStore.h"
#include "runtime/ads/ad_networks.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"
#include "runtime/services/connectivity.h"
#include "runtime/services/http.h"

class codeIgniter;
namespace com::utils {
class MouseTrailer;
}

class DocumentClass : public rt::MovieClip {
public:
    static constexpr double DESIGN_WIDTH = 720;
    static constexpr double DESIGN_HEIGHT = 1280;
    static constexpr const char* REWARD_STORE_PREFIX = "QUEN_STORE_FLOWER_CATCHER_";
    static constexpr const char* REWARD_DATE_KEY = "last_reward_date";

    // The device in design units, from its full-screen size in pixels.
    struct DesignScale {
        double ration;
        double wr;
        double hr;
        double sideMargin;  // by how much edge controls move out onto the real screen edges
    };
    static DesignScale designScale(double screenWidth, double screenHeight);

    static inline double wr = DESIGN_WIDTH;
    static inline double hr = DESIGN_HEIGHT;
    static inline com::utils::PlayerData myCookie;
    static inline com::utils::elementsCookie myCookieElements;
    static inline double myFreeElements = 0;
    static inline ads::adManager myAds;
    static inline std::shared_ptr<quen_store::QUENStore> quenStore;
    static inline std::shared_ptr<rt::ConnectivityMonitor> monitor;
    static inline std::shared_ptr<more_games::CrossPromotion> myQuen;
    static inline std::shared_ptr<dorv::wit::DataManager> dataManager;
    static inline std::shared_ptr<dorv::wit::Structure> structure;
    // The platform's side of the run: HTTP for the probe and the ad layer, the ad networks, and the exit.
    static inline std::shared_ptr<rt::HttpClient> http;
    static inline rt::ads::AdNetworks adNetworks;
    static inline std::function<void()> exitApplication;

    // Puts the root on the stage and runs the start-up, all before the first frame.
    static std::shared_ptr<DocumentClass> start(const std::shared_ptr<rt::Stage>& stage);

    // Drops the services held in static fields, while the runtime they use still lives.
    static void releaseServices();

    // The probe's last reading.
    static bool networkAvailable() { return monitor && monitor->available(); }
    static double sideMargin();

    std::string className() const override { return "DocumentClass"; }
    const std::shared_ptr<codeIgniter>& controller() const { return myCodeIgniter; }

private:
    void startUp(const std::shared_ptr<rt::Stage>& stage);
    void setupCookies();
    void startProbe();
    void createRewardDateStore();
    void onFirstProbeAnswer(rt::StatusEvent& event);
    void moreGamesClosed(rt::Event& event);
    void finishedPreloadingMoreGames(rt::Event& event);

    std::shared_ptr<codeIgniter> myCodeIgniter;
    std::shared_ptr<com::utils::MouseTrailer> myTrail;
};
