/*
 * Switches screens one at a time through the stacker's queue. The new screen is made, created and
 * preloaded while the old one is still there; then the old one unloads, the new one loads, and
 * finishSwitch ends the queue step. Every outcome has to reach endProgress, so a screen that never
 * calls back from unload or load holds up the queue. The event and container methods here only
 * trace and are meant to be overridden.
 */
#include "dorv/wit/BaseScreenManager.h"

#include "runtime/core/log.h"

namespace dorv::wit {

void BaseScreenManager::createContainers() { rt::trace("TO override! #screenmanager createContainers"); }

void BaseScreenManager::refreshClips() { rt::trace("Must override, refresh triggered"); }

// By value: the arguments are the listeners' to keep, which the screen manager's override moves on.
void BaseScreenManager::dispatchEvent(
    std::string_view,
    std::optional<std::vector<std::any>>) {  // NOLINT(performance-unnecessary-value-param)
    rt::trace("OVERRIDE");
}

void BaseScreenManager::addEventListener(std::string_view, const force::CoreListener&) { rt::trace("OVERRIDE"); }

void BaseScreenManager::removeEventListener(std::string_view, const force::CoreListener&) { rt::trace("OVERRIDE"); }

void BaseScreenManager::loadScreen(const ScreenClass& screen, const CoreScreen::Param& param) {
    stacker.stackFunction(
        [this, screen](const std::vector<std::any>& arguments) { startPreLoadScreen(screen, arguments.at(0)); },
        {param});
}

void BaseScreenManager::startPreLoadScreen(const ScreenClass& screen, const CoreScreen::Param& param) {
    screenToLoad = screen;
    loadScreenParameter = param;
    rt::trace("\n******* Initialize loading screen: " + screen.name + " *******\n ");
    // Taken before currentScreen is replaced below, as the old screen is still to be unloaded.
    std::shared_ptr<CoreScreen> outgoing = currentScreen;
    std::shared_ptr<CoreScreen> incoming;
    try {
        incoming = screen.make(*this);
        // Set before create and onPreload, so both already find the new screen as current. If
        // either throws, the switch still goes on with it; if make throws, currentScreen is
        // untouched.
        currentScreen = incoming;
        incoming->create(*this);
        incoming->onPreload(param);
    } catch (const std::exception& error) {
        rt::trace(std::string("Error @ load screen: ") + error.what());
    }
    if (!incoming) {
        // Nothing to bring in: the shown screen stays and the queue goes on.
        stacker.endProgress();
        return;
    }
    refreshClips();
    if (!outgoing) {
        bringIn(incoming, param);
        return;
    }
    lastScreen = outgoing;
    // The callback owns both screens, so they live until the unload has finished.
    outgoing->unload([this, outgoing, incoming, param] {
        if (CLEAR_LAST_SCREEN) {
            outgoing->destroy();
            lastScreen.reset();
        }
        bringIn(incoming, param);
    });
}

void BaseScreenManager::bringIn(const std::shared_ptr<CoreScreen>& incoming, const CoreScreen::Param& param) {
    incoming->load([this] { finishSwitch(); }, param);
}

void BaseScreenManager::finishSwitch() {
    rt::trace("\n******* Finished loading screen *******\n");
    // Listeners hear of the finished switch before its queue step is released.
    dispatchEvent(FINISHED_LOAD_SCREEN);
    // No memory hint: nothing here collects garbage.
    stacker.endProgress();
}

}  // namespace dorv::wit
