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
    // The cross-promotion package's connectivity monitor page and its own analytics property.
    static constexpr const char* MORE_GAMES_MONITOR_URL = "moreGamesMonitorUrl";
    static constexpr const char* MORE_GAMES_PROPERTY_ID = "moreGamesPropertyId";
    // Installed games: "package.id=program" or "package.id=name.desktop" entries.
    static constexpr const char* INSTALLED_APPS = "installedApps";

    static nlohmann::json defaults();
};
