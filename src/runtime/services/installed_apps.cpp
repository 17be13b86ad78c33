#include "runtime/services/installed_apps.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace rt {

bool InstalledApps::isInstalled(const std::string& packageId) {
    if (packageId.empty()) return false;
    auto installed = list();
    return installed && std::find(installed->begin(), installed->end(), packageId) != installed->end();
}

ConfiguredInstalledApps::ConfiguredInstalledApps(std::vector<std::string> installed, std::string launchUrlPrefix,
                                                 std::shared_ptr<UrlOpener> opener)
    : installed_(std::move(installed)), launchUrlPrefix_(std::move(launchUrlPrefix)), opener_(std::move(opener)) {}

bool ConfiguredInstalledApps::launch(const std::string& packageId) {
    if (!isInstalled(packageId)) return false;
    trace("launch app: " + packageId);
    return opener_->open(launchUrlPrefix_ + percentEncoded(packageId));
}

bool FakeInstalledApps::launch(const std::string& packageId) {
    if (!isInstalled(packageId)) return false;
    launched_.push_back(packageId);
    return true;
}

}  // namespace rt
