/*
 * Builds the device set and the test set of services, and holds the one set in force. A set is a
 * group of shared pointers, so copying a Services shares its objects instead of duplicating them.
 */
#include "runtime/services/services.h"

#include "runtime/services/store_sqlite.h"

namespace rt {

// The set is created at the first call with null pointers. installServices() moves into this same
// object, so a reference kept from here sees the new set, while a pointer copied out earlier still
// holds the old service.
Services& services() {
    static Services inForce;
    return inForce;
}

void installServices(Services installed) { services() = std::move(installed); }

Services makeDeviceServices(std::shared_ptr<Settings> settings, const DeviceServiceConfig& config) {
    Services s;
    s.settings = std::move(settings);
    s.stores = std::make_shared<StoreRegistry>(std::make_shared<SqliteStoreBackend>(config.dataDir));
    s.analytics =
        std::make_shared<Analytics>(std::make_shared<JsonLinesAnalyticsSink>(config.dataDir / analyticsFileName));
    s.gallery = std::make_shared<JpegGallery>(config.picturesDir);
    std::shared_ptr<UrlLauncher> launcher;
    // Headless changes only the two launchers; the stores, analytics and gallery are built the
    // same either way.
    if (config.headless) launcher = std::make_shared<HeadlessUrlLauncher>();
    else launcher = std::make_shared<XdgOpenLauncher>();
    s.links = std::make_shared<UrlOpener>(launcher);
    std::shared_ptr<ProgramLauncher> programs;
    if (config.headless) programs = std::make_shared<RecordingProgramLauncher>();
    else programs = std::make_shared<SpawnProgramLauncher>();
    s.installedApps = std::make_shared<ConfiguredInstalledApps>(config.installedApps, programs);
    return s;
}

TestServices makeTestServices(nlohmann::json settingsDefaults, std::vector<std::string> installedApps) {
    TestServices t;
    t.storeBackend = std::make_shared<MemoryStoreBackend>();
    t.analytics = std::make_shared<RecordingAnalyticsSink>();
    t.gallery = std::make_shared<RecordingGallery>();
    t.links = std::make_shared<RecordingUrlLauncher>();
    t.installedApps = std::make_shared<FakeInstalledApps>(std::move(installedApps));
    // The gallery and installed-apps doubles are themselves the services, while the store,
    // analytics and link doubles sit behind the real front classes. Both sides share one object,
    // so a test sees through `t` what the services did.
    t.services.settings = std::make_shared<Settings>(std::move(settingsDefaults));
    t.services.stores = std::make_shared<StoreRegistry>(t.storeBackend);
    t.services.analytics = std::make_shared<Analytics>(t.analytics);
    t.services.gallery = t.gallery;
    t.services.links = std::make_shared<UrlOpener>(t.links);
    t.services.installedApps = t.installedApps;
    return t;
}

}  // namespace rt
