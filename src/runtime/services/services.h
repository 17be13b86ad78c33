#pragma once
// The service instances in force, reached from one place. The program installs
// the device set at start; tests install doubles.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/services/analytics.h"
#include "runtime/services/gallery.h"
#include "runtime/services/installed_apps.h"
#include "runtime/services/settings.h"
#include "runtime/services/store.h"
#include "runtime/services/url_opener.h"

namespace rt {

struct Services {
    std::shared_ptr<Settings> settings;
    std::shared_ptr<StoreRegistry> stores;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<Gallery> gallery;
    std::shared_ptr<UrlOpener> links;
    std::shared_ptr<InstalledApps> installedApps;
};

// The instances in force (all empty until installed).
Services& services();
void installServices(Services installed);

struct DeviceServiceConfig {
    std::filesystem::path dataDir;           // stores and the analytics file
    std::filesystem::path picturesDir;       // gallery pictures
    bool headless = false;                   // links only logged
    std::vector<std::string> installedApps;  // "package.id=target" entries (installed_apps.h)
};

inline constexpr const char* analyticsFileName = "analytics.jsonl";

// The real services: SQLite stores and the JSON-lines analytics file in the
// data directory, JPEG gallery, xdg-open and program launching (or the log
// when headless).
Services makeDeviceServices(std::shared_ptr<Settings> settings, const DeviceServiceConfig& config);

// Every service as its test double, with handles on the doubles.
struct TestServices {
    Services services;
    std::shared_ptr<MemoryStoreBackend> storeBackend;
    std::shared_ptr<RecordingAnalyticsSink> analytics;
    std::shared_ptr<RecordingGallery> gallery;
    std::shared_ptr<RecordingUrlLauncher> links;
    std::shared_ptr<FakeInstalledApps> installedApps;
};
TestServices makeTestServices(nlohmann::json settingsDefaults, std::vector<std::string> installedApps = {});

}  // namespace rt
