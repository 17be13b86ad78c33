#pragma once
// A clip that records every listener put on it, and those its owner put on
// other objects, so that one call takes them all off when it is torn down.
#include <memory>
#include <vector>

#include "dorv/force/EventBase.h"
#include "dorv/force/ICoreClip.h"
#include "runtime/core/movie_clip.h"

namespace dorv::force {

class CoreMovieClip : public rt::MovieClip, public ICoreClip {
public:
    std::string className() const override { return "CoreMovieClip"; }

    // Registers on this clip and records it.
    virtual void addEventListener(std::string_view type, const CoreListener& listener, bool useCapture = false,
                                  int priority = 0, bool useWeakReference = false);
    template <class O, class T, class E>
    void addEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false,
                          int priority = 0) {
        addEventListener(type, CoreListener::bound(owner, fn), useCapture, priority);
    }
    // Unregisters from this clip and drops the first matching record of a
    // listener on this clip; records of listeners on other objects stay.
    virtual void removeEventListener(std::string_view type, const CoreListener& listener, bool useCapture = false);
    template <class O, class T, class E>
    void removeEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false) {
        removeEventListener(type, CoreListener::bound(owner, fn), useCapture);
    }
    // Records a listener the caller has put on another object; registers nothing.
    virtual void enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type,
                             const CoreListener& listener, bool useCapture = false, int priority = 0,
                             bool useWeakReference = false);
    // Takes every recorded listener off its object; failures are traced and skipped.
    virtual void removeAllEventListeners();
    // Each framework child drops its listeners, then every child leaves.
    virtual void clearChildren();
    // Each framework child drops its listeners; the children stay.
    virtual void clearChildrenEvents();
    void setTouch(bool on) override;
    virtual bool dispatchEvent(rt::Event& event) { return rt::MovieClip::dispatchEvent(event); }
    void fireEvent(std::string_view type, std::optional<std::vector<std::any>> parameters = std::nullopt) override;
    void attachEvent(std::string_view type, const CoreListener& listener) override;
    void removeEvent(std::string_view type, const CoreListener& listener) override;
    // Drops its listeners and its children's, then leaves its parent; its children stay in it.
    virtual void destroy();

    const std::vector<EventBase>& eventList() const { return eventList_; }

private:
    std::vector<EventBase> eventList_;
};

// A transparent rectangle over the whole of `target`'s bounds, so that gaps in its art take touches too.
void createHitZone(rt::DisplayObjectContainer& target, const std::any& ignored = {});

}  // namespace dorv::force
