#pragma once
// The installed-apps extension: which packages the user has, and launching
// one. On the desktop the list comes from the settings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/url_opener.h"

namespace rt {

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    // The package ids installed; nothing when the extension cannot tell.
    virtual std::optional<std::vector<std::string>> list() = 0;
    // Launches an installed package; false for an empty or unknown id.
    virtual bool launch(const std::string& packageId) = 0;
    bool isInstalled(const std::string& packageId);
};

// Answers from a configured list; launching logs "launch app: " + id and
// opens launchUrlPrefix + id.
class ConfiguredInstalledApps final : public InstalledApps {
public:
    ConfiguredInstalledApps(std::vector<std::string> installed, std::string launchUrlPrefix,
                            std::shared_ptr<UrlOpener> opener);
    std::optional<std::vector<std::string>> list() override { return installed_; }
    bool launch(const std::string& packageId) override;

private:
    std::vector<std::string> installed_;
    std::string launchUrlPrefix_;
    std::shared_ptr<UrlOpener> opener_;
};

// Test double: a given list (or none, for an extension that fails) and a record of launches.
class FakeInstalledApps final : public InstalledApps {
public:
    explicit FakeInstalledApps(std::optional<std::vector<std::string>> installed) : installed_(std::move(installed)) {}
    std::optional<std::vector<std::string>> list() override { return installed_; }
    bool launch(const std::string& packageId) override;
    const std::vector<std::string>& launched() const { return launched_; }

private:
    std::optional<std::vector<std::string>> installed_;
    std::vector<std::string> launched_;
};

}  // namespace rt
