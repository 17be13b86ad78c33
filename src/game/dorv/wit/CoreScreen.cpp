/*
 * Keeps a switch waiting on a screen's animation: unload and load store a callback and listen to
 * ENTER_FRAME, and settle stops listening and runs the callback once the screen is still. Even a
 * screen that does not animate waits for a frame event, so the callback does not run inside load
 * or unload themselves.
 */
#include "dorv/wit/CoreScreen.h"

#include <cxxabi.h>

#include <cstdlib>

#include "runtime/core/log.h"

namespace dorv::wit {

std::string demangledName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // The demangler allocates its result with malloc, so it is freed here after being copied; on
    // failure it is null, which free accepts.
    std::free(readable);
    return name;
}

void CoreScreen::resetScreen() { rt::trace("~~~ OVERRIDE ME ~~~ " + className()); }

void CoreScreen::unload(std::function<void()> callback, const Param& param) {
    onScreenFinishedUnloading = std::move(callback);
    addEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkUnload);
    onUnload(param);
}

bool CoreScreen::settle(bool animating, void (CoreScreen::*check)(rt::Event&), std::function<void()>& callback) {
    if (animating) return false;
    removeEventListener(rt::Event::ENTER_FRAME, this, check);
    // Taken out of the member before the call, so a callback that starts another load or unload
    // can store its own there.
    auto finished = std::move(callback);
    if (finished) finished();
    return true;
}

void CoreScreen::checkUnload(rt::Event&) {
    if (settle(isUnloadAnimating(), &CoreScreen::checkUnload, onScreenFinishedUnloading)) onUnloadFinish();
}

void CoreScreen::load(std::function<void()> callback, const Param& param) {
    onFinishLoadScreen = std::move(callback);
    onLoad(param);
    addEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkLoad);
}

void CoreScreen::checkLoad(rt::Event&) {
    if (settle(isLoadAnimating(), &CoreScreen::checkLoad, onFinishLoadScreen)) onLoadFinish();
}

}  // namespace dorv::wit
