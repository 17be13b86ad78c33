#pragma once
// Shows one screen of a layer at a time. Switches are queued and run strictly
// one after another: the new screen is built and drawn at once, the old one
// may animate its exit and is then destroyed, the new one may animate its
// entry, and FINISHED_LOAD_SCREEN ends each switch.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dorv/force/CoreListener.h"
#include "dorv/force/CoreMovieClip.h"
#include "dorv/wit/CoreScreen.h"
#include "dorv/wit/Stacker.h"

namespace dorv::force {
class Core;
}

namespace dorv::wit {

// A screen class: its name and how to build one for a manager.
struct ScreenClass {
    std::string name;
    std::function<std::shared_ptr<CoreScreen>(BaseScreenManager&)> make;
};
template <class Screen>
ScreenClass screenClass() {
    return {demangledName(typeid(Screen)), [](BaseScreenManager& m) { return std::make_shared<Screen>(m); }};
}

class BaseScreenManager {
public:
    static constexpr const char* FINISHED_LOAD_SCREEN = "sm_finishedloadscr";

    virtual ~BaseScreenManager() = default;

    virtual void createContainers();
    virtual std::shared_ptr<force::Core> getRoot() { return nullptr; }
    virtual void refreshClips();
    // Queued: starts inside this call when the manager is idle.
    virtual void loadScreen(const ScreenClass& screen, const CoreScreen::Param& param = {});
    virtual void startPreLoadScreen(const ScreenClass& screen, const CoreScreen::Param& param = {});
    virtual void dispatchEvent(std::string_view type, std::optional<std::vector<std::any>> params = std::nullopt);
    virtual void addEventListener(std::string_view type, const force::CoreListener& listener);
    virtual void removeEventListener(std::string_view type, const force::CoreListener& listener);

    std::shared_ptr<force::CoreMovieClip> screenContainer;
    std::shared_ptr<force::CoreMovieClip> overContainer;
    bool CLEAR_LAST_SCREEN = true;
    std::shared_ptr<CoreScreen> currentScreen;
    std::shared_ptr<CoreScreen> lastScreen;
    std::optional<ScreenClass> screenToLoad;
    CoreScreen::Param loadScreenParameter;
    Stacker stacker;

private:
    void bringIn(const std::shared_ptr<CoreScreen>& incoming, const CoreScreen::Param& param);
    void finishSwitch();
};

}  // namespace dorv::wit
