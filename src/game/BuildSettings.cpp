#include "BuildSettings.h"

nlohmann::json BuildSettings::defaults() {
    return {
        {APPLICATION_ID, "com.lirabelle.brides"},
        {ANALYTICS_PROPERTY_ID, "UA-00000000-1"},
        {PUBLISHER_NAME, "Lirabelle Games"},
        {CONNECTIVITY_PROBE_URL, "http://www.example.com/"},
        {ADS_HOST, "http://ads.example.com/"},
        {CONFIG_HOST, "http://config.example.com/"},
        {MORE_GAMES_MONITOR_URL, "http://ads.example.com/"},
        {MORE_GAMES_PROPERTY_ID, "UA-00000000-2"},
        {INSTALLED_APPS, nlohmann::json::array()},
    };
}
