#pragma once
// A screen of a framework layer: not shown itself, it hears the per-frame
// event while it leaves or comes in, and holds its switch until its exit or
// entry animation has ended (`stopAnimating`).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "runtime/core/event_dispatcher.h"

namespace dorv::wit {

// A class's full name as written in the code.
std::string demangledName(const std::type_info& type);

class BaseScreenManager;

class CoreScreen : public rt::EventDispatcher {
public:
    using Param = std::any;

    explicit CoreScreen(BaseScreenManager& manager) : _manager(&manager) {}

    virtual void create(BaseScreenManager&, int = 0) {}
    virtual void destroy() {}
    virtual void onInit() {}
    virtual void stopAnimating() { isAnimating = false; }
    virtual void startAnimating() { isAnimating = true; }
    virtual void onPreload(const Param&) {}
    // The exit: `callback` runs at the first frame at which the screen no longer animates.
    void unload(std::function<void()> callback, const Param& param = {});
    virtual void onUnload(const Param&) {}
    virtual bool isUnloadAnimating() { return isAnimating; }
    virtual void onUnloadFinish() {}
    // The entry: `callback` runs at the first frame at which the screen no longer animates.
    void load(std::function<void()> callback, const Param& param = {});
    virtual void onLoad(const Param&) {}
    virtual bool isLoadAnimating() { return isAnimating; }
    virtual void onLoadFinish() {}
    virtual void resetScreen();

    BaseScreenManager& manager() const { return *_manager; }
    std::string className() const { return demangledName(typeid(*this)); }

    bool isAnimating = false;

private:
    void checkUnload(rt::Event&);
    void checkLoad(rt::Event&);
    // At the first still frame: stops checking and runs the callback; false while it animates.
    bool settle(bool animating, void (CoreScreen::*check)(rt::Event&), std::function<void()>& callback);

    BaseScreenManager* _manager;
    std::function<void()> onScreenFinishedUnloading;
    std::function<void()> onFinishLoadScreen;
};

}  // namespace dorv::wit
