#pragma once
// The shell's analytics wrapper: every screen sends its screen views and
// events through the one instance the screen controller keeps.
#include <memory>
#include <string>

namespace rt {
class Stage;
class Tracker;
}  // namespace rt

namespace com::utils {

class TrackManager {
public:
    // "simple" is the device's analytics extension, the only mode the game uses.
    explicit TrackManager(std::string mode);

    // Creates the extension's tracker for the property id.
    void start(const std::shared_ptr<rt::Stage>& stage, const std::string& propertyId);
    void trackScreen(const std::string& screenName);
    void trackAction(const std::string& category, const std::string& action, const std::string& label);
    // Numeric labels (item numbers, scores) travel as their text.
    void trackAction(const std::string& category, const std::string& action, double label);

    const std::string& mode() const { return mode_; }

private:
    std::string mode_;
    std::shared_ptr<rt::Tracker> tracker_;
};

}  // namespace com::utils
