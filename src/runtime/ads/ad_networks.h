#pragma once
// The three kinds of ad network the game's ad layer mediates between, as the
// interfaces it drives: a banner-and-interstitial network, an interstitial-only
// network and a video network. Every report is delivered from the frame loop,
// never inside the call that caused it. Here they are simulated
// (ad_networks_simulated.h); a real network's binding would implement the same
// interfaces.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt::ads {

struct AdSize {
    double width = 0;
    double height = 0;
};

enum class BannerAlign { Top, Bottom };

class BannerAdNetwork {
public:
    struct Reports {
        std::function<void(bool interstitial, AdSize size)> received;
        std::function<void(bool interstitial, const std::string& reason)> failed;
        std::function<void()> presented;  // a full-screen ad is on screen
        std::function<void()> dismissed;  // and has gone
        std::function<void()> leftApplication;
    };
    virtual ~BannerAdNetwork() = default;

    virtual void start(const std::string& unitId) = 0;
    virtual void setChildDirected(bool childDirected) = 0;
    virtual std::vector<std::string> testDeviceIds() const = 0;
    virtual void enableTestDevices(const std::vector<std::string>& ids) = 0;
    // Replaces the previous subscription.
    virtual void subscribe(Reports reports) = 0;
    // Loads an interstitial that waits to be shown.
    virtual void preloadInterstitial(const std::string& unitId) = 0;
    virtual bool interstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    // A full-width banner, centred, at the top or bottom of the screen.
    virtual void showBanner(BannerAlign align) = 0;
    // Throws std::runtime_error when there is no banner to show or hide.
    virtual void setBannerVisible(bool visible) = 0;
};

class InterstitialAdNetwork {
public:
    struct Reports {
        std::function<void()> cached;
        std::function<void()> hidden;
        std::function<void()> failedToShow;
        std::function<void()> shown;
    };
    virtual ~InterstitialAdNetwork() = default;

    virtual void setPublisherKey(const std::string& key) = 0;
    virtual void setTestMode(bool on) = 0;
    virtual void cacheAds() = 0;
    virtual void subscribe(Reports reports) = 0;
    virtual bool readyToShowAd() const = 0;
    virtual void showAd() = 0;
};

class VideoAdNetwork {
public:
    // "AdStarted"; "AdFinished|shown" or "AdFinished|not shown";
    // "AdAvailabilityChange|true" or "AdAvailabilityChange|false".
    using StatusReport = std::function<void(const std::string& code)>;
    virtual ~VideoAdNetwork() = default;

    virtual bool supported() const = 0;
    virtual void subscribe(StatusReport report) = 0;
    virtual void configure(const std::string& appVersion, const std::string& appId, const std::string& placementId) = 0;
    virtual bool videoAvailable() const = 0;
    virtual void playVideo() = 0;
};

// The networks of a run; any may be missing (the game then finds it never ready).
struct AdNetworks {
    std::shared_ptr<BannerAdNetwork> banner;
    std::shared_ptr<InterstitialAdNetwork> interstitial;
    std::shared_ptr<VideoAdNetwork> video;
};

}  // namespace rt::ads
