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
    std::free(readable);
    return name;
}

void CoreScreen::resetScreen() { rt::trace("~~~ OVERRIDE ME ~~~ " + className()); }

void CoreScreen::unload(std::function<void()> callback, const Param& param) {
    onScreenFinishedUnloading = std::move(callback);
    addEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkUnload);
    onUnload(param);
}

void CoreScreen::checkUnload(rt::Event&) {
    if (isUnloadAnimating()) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkUnload);
    auto finished = std::move(onScreenFinishedUnloading);
    if (finished) finished();
    onUnloadFinish();
}

void CoreScreen::load(std::function<void()> callback, const Param& param) {
    onFinishLoadScreen = std::move(callback);
    onLoad(param);
    addEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkLoad);
}

void CoreScreen::checkLoad(rt::Event&) {
    if (isLoadAnimating()) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &CoreScreen::checkLoad);
    auto finished = std::move(onFinishLoadScreen);
    if (finished) finished();
    onLoadFinish();
}

}  // namespace dorv::wit
