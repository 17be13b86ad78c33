#pragma once
// Which of the maker's games the user has installed, read once when made, and
// launching one of them through the runtime's installed-apps service.
#include <string>
#include <vector>

namespace more_games {

class APKManager {
public:
    APKManager();

    // False when the list could not be read or the id is empty.
    bool hasApp(const std::string& packageId) const;
    // Launches an installed game; false (nothing launched) otherwise.
    bool run(const std::string& packageId) const;

    bool ready() const { return ready_; }
    const std::vector<std::string>& userApps() const { return userApps_; }

private:
    std::vector<std::string> userApps_;
    bool ready_ = false;
};

}  // namespace more_games
