#pragma once
// The ad layer: fetches this application's ad configuration, prepares the ad
// networks and the house ads it names, builds the interstitial sequence, and
// shows, paces and hides ads on request. The game asks it only to hide its
// banner; the rest is its interface. It reaches the networks only through
// the runtime's ad network interfaces.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdGeometry.h"
#include "ads/InterstitialSequence.h"
#include "ads/Load_xml_asset.h"
#include "ads/adPosition.h"
#include "runtime/ads/ad_networks.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"
#include "runtime/services/http.h"
#include "runtime/services/xml_reader.h"
#include "runtime/time/timer.h"

namespace ads {

class customAdBanner;
class customAdInterstitial;

class adManager {
public:
    using Callback = std::function<void()>;

    // Read once by init: the device screen in pixels and the stage in stage units.
    static inline double StageFullScreenWidth = 0;
    static inline double StageFullScreenHeight = 0;
    static inline double StageWidth = 0;
    static inline double StageHeight = 0;

    static constexpr const char* CONFIG_FOLDER = "SistemReclameXML/";

    // What the platform lends the ad layer for the run.
    struct Platform {
        std::shared_ptr<rt::HttpClient> http;
        rt::ads::AdNetworks networks;
    };

    adManager();
    ~adManager();
    adManager(const adManager&) = delete;
    adManager& operator=(const adManager&) = delete;

    // Settings. xmlSite, when left empty, is the adsHost setting + CONFIG_FOLDER at init.
    std::string xmlSite;
    bool allowTrace = true;
    int32_t loaderTime = 2000;
    double bannerRatioPortrait = 10.41;
    double bannerRatioLandscape = 10;
    // An "adBuddiz" banner is a full-screen ad; one that fails to show is
    // asked for again at the next refresh, this many seconds after the failure.
    double adBuddizBannerRefreshSeconds = 30;

    void usePlatform(Platform platform);
    void init(const std::shared_ptr<rt::Stage>& stage, const std::string& gameId, Callback bannerReady = {},
              Callback interstitialReady = {});
    void showBanner(const std::string& position = adPosition::TOP);
    // Never fails, in any state.
    void hideBanner();
    // onComplete runs exactly once: at once when the request is refused or
    // nothing can be shown, otherwise when the ad ends.
    void showInterstitial(Callback onComplete = {}, std::shared_ptr<rt::MovieClip> holder = nullptr,
                          rt::DisplayObjectPtr overlay = nullptr);
    // Ends everything of the run (shutdown, tests): back to the first state.
    void release();
    // The configuration loader's answer; applies the document on success.
    void configurationLoaded(bool ok, const rt::XmlDocumentPtr& document);

    const std::string& configUrl() const { return configUrl_; }
    const AdGeometry& geometry() const { return geometry_; }

    // The configuration as applied.
    bool testing = false;
    std::optional<std::string> bannerActive;
    std::optional<std::string> interstitialActive;
    std::optional<double> interstitialInterval;
    std::vector<std::string> interstitialArrayFinal;
    int32_t interstitalConterReady = 0;
    bool canShowInterstitial = false;
    bool showActive = false;
    std::optional<std::string> bannerPosition;
    std::optional<std::string> interstisialActive;

    const std::shared_ptr<customAdBanner>& houseBanner() const { return houseBanner_; }
    const std::shared_ptr<customAdInterstitial>& houseInterstitial() const { return houseInterstitial_; }
    // The loading overlay while it is up, else null.
    const rt::DisplayObjectPtr& loadingOverlay() const { return overlay_; }

private:
    // Only release() moves: the callbacks handed out capture this object.
    adManager& operator=(adManager&&) noexcept;

    struct Ids {
        std::string bannerAdMob, bannerCustom;
        std::string adMob, adColony, adColonyVideo, adBuddiz, custom;
    };

    void log(const std::string& line) const;
    void loadXML();
    void applyConfiguration(const rt::XmlElement& root);
    void prepareSources();
    void startBannerNetwork(const std::string& unitId);
    void prepareBannerNetworkInterstitial();
    void prepareVideoNetwork();
    void prepareInterstitialNetwork();
    void prepareHouseInterstitial();
    void requestHouseBanner();
    void buildHouseInterstitial(const rt::XmlDocumentPtr& document);
    bool inSequence(const std::string& name) const;
    bool sourceReady(const std::string& name) const;
    void delayedShow(const std::string& name, std::shared_ptr<rt::MovieClip> holder);

    void readinessStep();
    void bannerArrivalStep();
    void reshowBanner();
    void reshowBannerAfterFailure();
    void removeOverlay();
    void callStoredCompletion();
    void customEnded();
    void onVideoStatus(const std::string& code);
    rt::DisplayObjectPtr makeOverlay() const;
    // fn wrapped so that it does nothing once this run has been released.
    template <class... Args>
    std::function<void(Args...)> guarded(std::type_identity_t<std::function<void(Args...)>> fn);

    Platform platform_;
    std::weak_ptr<rt::Stage> stage_;
    Callback bannerReady_, interstitialReady_;
    bool firstArrival_ = false;
    bool bannerNetworkStarted_ = false;
    bool houseDocumentShared_ = false;
    std::string configUrl_;
    AdGeometry geometry_;
    rt::XmlDocumentPtr configuration_;
    Ids ids_;
    std::unique_ptr<Load_xml_asset> configLoader_, bannerLoader_, interstitialLoader_;
    std::unique_ptr<rt::Timer> pacingTimer_;
    std::unique_ptr<rt::Timer> bannerRefreshTimer_;
    Callback storedCompletion_;
    rt::DisplayObjectPtr overlay_;
    rt::TaskId delayedShow_ = 0;
    std::shared_ptr<customAdBanner> houseBanner_;
    std::shared_ptr<customAdInterstitial> houseInterstitial_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
