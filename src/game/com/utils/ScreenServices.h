#pragma once
// What the screens, widgets and the mini-game take from the game's root, and
// nothing more of it: the root (DocumentClass) defines these, so that the
// screens need not know the ad layer, the packages or the controller.
#include <optional>
#include <string>

#include "runtime/services/value.h"

namespace rt {
class DisplayObjectContainer;
}

namespace com::utils {

class ScreenServices {
public:
    ScreenServices() = delete;

    // Asks the ad layer to hide its banner (at every curtain, panel and overlay).
    static void hideBanner();
    // Analytics, while the tracker exists.
    static void trackAction(const std::string& category, const std::string& action, const std::string& label);
    static void trackAction(const std::string& category, const std::string& action, double label);
    static void trackScreen(const std::string& name);

    // The device in design units, and by how much edge controls move out onto its edges.
    static double designWidth();
    static double designHeight();
    static double sideMargin();

    // Bride 1 to 3's stored snapshot block, or null.
    static std::optional<rt::Value::Bytes>* brideSnapshot(int bride);
    // Draws the bride clip into her snapshot and stores it with her record.
    static void saveBrideSnapshot(rt::DisplayObjectContainer& brideClip, int bride);
    // Decodes her stored snapshot into her record's picture.
    static void restoreBrideSnapshot(int bride);
    static bool makeupUnlocked();
    // The title screen is shown: the controller's next village opens with its curtain.
    static void introShown();

    // The mini-game's reward date, in its store; absent without one.
    static rt::Value loadRewardDate();
    static void saveRewardDate(const rt::Value& date);
};

}  // namespace com::utils
