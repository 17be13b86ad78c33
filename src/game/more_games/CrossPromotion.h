#pragma once
// The one entry point of the cross-promotion package: builds the more-games
// panel and the interstitial and holds the package's shared services (its
// art, the installed-apps service and its own analytics tracker).
#include <memory>
#include <string>

#include "more_games/APKManager.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "more_games/TrackManager.h"
#include "more_games/Z_Assets.h"

namespace rt {
class Stage;
class DisplayObjectContainer;
}  // namespace rt

namespace more_games {

class CrossPromotion {
public:
    static constexpr const char* EVENT_LOADED = "event_loaded";
    static constexpr const char* EVENT_CLOSE = "event_close";
    // The same text as EVENT_CLOSE, as the package has always sent it.
    static constexpr const char* EVENT_AVAILABLE = "event_close";

    // Paths of the configuration documents; the hosts are settings.
    static constexpr const char* XML_GOOGLE_PATH = "moregames/moregames_config.xml";
    static constexpr const char* XML_AMAZON_PATH = "moregames/moregames_config_amazon.xml";
    static constexpr const char* XML_TEST_PATH = "moregames/moregames_config_test.xml";
    static constexpr const char* XML_TOVREL_PATH = "moregames/moregames_config.xml";
    static constexpr const char* XML_TOVREL2_PATH = "moregames/moregames_config_v2.xml";
    static constexpr const char* XML_PELMAR_PATH = "moregames/moregames_pelmarmedia.xml";

    // On the configuration host.
    static std::string xml_google();
    static std::string xml_amazon();
    static std::string xml_test();
    // On the ads host.
    static std::string xml_tovrel();
    static std::string xml_tovrel2();
    static std::string xml_pelmar();

    // xml_path becomes both components' configuration URL, also when empty.
    CrossPromotion(const std::shared_ptr<rt::Stage>& stage, std::string currentGameName = "",
                   std::string xml_path = "");
    ~CrossPromotion();
    CrossPromotion(const CrossPromotion&) = delete;
    CrossPromotion& operator=(const CrossPromotion&) = delete;

    // At the package's next connection, starts the panel (or the interstitial) at that size.
    void preloadMoreGames(double width, double height);
    void preloadInterstitial(double width, double height);
    // False while the panel is not ready; otherwise opens it on parent.
    bool showMoreGames(rt::DisplayObjectContainer& parent);
    bool showInterstitial(rt::DisplayObjectContainer& parent, size_t index);
    void closeInterstitial();
    void destoryInterstitial();

    std::shared_ptr<MoreGames> moreGames;
    std::shared_ptr<Interstitial> interstitial;
    std::string currentGameName;

    // The package's shared services, made by the facade (or on first use).
    static Z_Assets& sharedAssets();
    static APKManager& sharedApk();
    static TrackManager& sharedTracker();
    static inline std::shared_ptr<Z_Assets> assets;
    static inline std::shared_ptr<APKManager> apk;
    static inline std::shared_ptr<TrackManager> tracker;

    // Drops the package's services, runner and network layer (tests, shutdown).
    static void releasePackage();
};

}  // namespace more_games
