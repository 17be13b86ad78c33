#pragma once
// The game's build settings: names and compiled defaults. A settings file or
// --set KEY=VALUE overrides them, so that tests point every host at loopback.
#include <nlohmann/json.hpp>

class BuildSettings {
public:
    static constexpr const char* APPLICATION_ID = "applicationId";
    static constexpr const char* ANALYTICS_PROPERTY_ID = "analyticsPropertyId";
    static constexpr const char* PUBLISHER_NAME = "publisherName";
    static constexpr const char* CONNECTIVITY_PROBE_URL = "connectivityProbeUrl";
    static constexpr const char* ADS_HOST = "adsHost";
    static constexpr const char* CONFIG_HOST = "configHost";
    // The simulated ad networks: whether each fills its loads, and after how many milliseconds.
    static constexpr const char* AD_BANNER_NETWORK_FILLS = "adBannerNetworkFills";
    static constexpr const char* AD_BANNER_NETWORK_DELAY_MS = "adBannerNetworkDelayMs";
    static constexpr const char* AD_INTERSTITIAL_NETWORK_FILLS = "adInterstitialNetworkFills";
    static constexpr const char* AD_INTERSTITIAL_NETWORK_DELAY_MS = "adInterstitialNetworkDelayMs";
    static constexpr const char* AD_VIDEO_NETWORK_SUPPORTED = "adVideoNetworkSupported";
    static constexpr const char* AD_VIDEO_NETWORK_FILLS = "adVideoNetworkFills";
    static constexpr const char* AD_VIDEO_NETWORK_DELAY_MS = "adVideoNetworkDelayMs";
    // The cross-promotion package's connectivity monitor page and its own analytics property.
    static constexpr const char* MORE_GAMES_MONITOR_URL = "moreGamesMonitorUrl";
    static constexpr const char* MORE_GAMES_PROPERTY_ID = "moreGamesPropertyId";
    // The maker's web-site root that the in-house framework's network controller watches.
    static constexpr const char* FRAMEWORK_BASE_URL = "frameworkBaseUrl";
    // Installed games: "package.id=program" or "package.id=name.desktop" entries.
    static constexpr const char* INSTALLED_APPS = "installedApps";
    // Megabytes the screen's raster caches may hold on a 1080 x 1920 device, scaled with the device's pixels.
    static constexpr const char* RENDER_CACHE_MB = "renderCacheMB";

    static nlohmann::json defaults();
};
