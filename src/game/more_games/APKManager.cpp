/*
 * Copies the installed-app list once in the constructor and answers lookups from that copy, so
 * later installs or removals go unnoticed until a new APKManager is made.
 */
#include "more_games/APKManager.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/services/services.h"

namespace more_games {

APKManager::APKManager() {
    const auto& apps = rt::services().installedApps;
    // A missing service and an unreadable list end alike: ready_ stays false, and hasApp() and
    // run() then refuse every id.
    auto list = apps ? apps->list() : std::nullopt;
    if (!list) {
        rt::trace(
            "Not on device. If on device, than :>Error: the installed-apps service cannot list the apps\n\tat "
            "APKManager()");
        return;
    }
    userApps_ = std::move(*list);
    ready_ = true;
}

bool APKManager::hasApp(const std::string& packageId) const {
    return ready_ && !packageId.empty() && std::find(userApps_.begin(), userApps_.end(), packageId) != userApps_.end();
}

bool APKManager::run(const std::string& packageId) const {
    if (!hasApp(packageId)) return false;
    const auto& apps = rt::services().installedApps;
    return apps && apps->launch(packageId);
}

}  // namespace more_games
