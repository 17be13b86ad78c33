/*
 * Supplies the compiled value of each build setting as one JSON object, keyed by the names in the
 * header.
 */
#include "BuildSettings.h"

nlohmann::json BuildSettings::defaults() {
    // It becomes an object only because each entry is a pair that starts with a string; one entry
    // of another shape would turn it all into an array.
    return {
        {APPLICATION_ID, "com.lirabelle.brides"},  {ANALYTICS_PROPERTY_ID, "UA-00000000-1"},
        {PUBLISHER_NAME, "Lirabelle Games"},       {CONNECTIVITY_PROBE_URL, "http://www.example.com/"},
        {ADS_HOST, "http://ads.example.com/"},     {CONFIG_HOST, "http://config.example.com/"},
        {AD_BANNER_NETWORK_FILLS, true},           {AD_BANNER_NETWORK_DELAY_MS, 1000},
        {AD_INTERSTITIAL_NETWORK_FILLS, true},     {AD_INTERSTITIAL_NETWORK_DELAY_MS, 1000},
        {AD_VIDEO_NETWORK_SUPPORTED, true},        {AD_VIDEO_NETWORK_FILLS, true},
        {AD_VIDEO_NETWORK_DELAY_MS, 1000},         {MORE_GAMES_MONITOR_URL, "http://ads.example.com/"},
        {MORE_GAMES_PROPERTY_ID, "UA-00000000-2"}, {FRAMEWORK_BASE_URL, "http://www.example.com/"},
        {INSTALLED_APPS, nlohmann::json::array()}, {RENDER_CACHE_MB, 64.0},
    };
}
