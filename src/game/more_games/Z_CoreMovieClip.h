#pragma once
// The package's clip that records every listener put on it, and those its
// owner put on other objects, so that one call takes them all off again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "more_games/Z_EventBase.h"
#include "runtime/core/movie_clip.h"

namespace more_games {

class Z_CoreMovieClip : public rt::MovieClip {
public:
    std::string className() const override { return "Z_CoreMovieClip"; }

    // Registered on this clip and recorded.
    rt::ListenerId addEventListener(std::string_view type, Handler fn, bool useCapture = false, int priority = 0);
    template <class O, class T, class E>
    requires std::is_base_of_v<T, O> && std::is_base_of_v<rt::Event, E>
    void addEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false,
                          int priority = 0) {
        rt::MovieClip::addEventListener(type, owner, fn, useCapture, priority);
        Z_EventBase record;
        record.init(selfRef(), std::string(type), Z_EventBase::boundKey(owner, fn), useCapture, priority, false,
                    [t = std::string(type), owner, fn, useCapture](rt::EventDispatcher& on) {
                        on.removeEventListener(t, owner, fn, useCapture);
                    });
        eventList.push_back(std::move(record));
    }

    // Unregistered from this clip; the first matching record goes, whatever its target.
    void removeEventListener(std::string_view type, rt::ListenerId id, bool useCapture = false);
    template <class O, class T, class E>
    requires std::is_base_of_v<T, O> && std::is_base_of_v<rt::Event, E>
    void removeEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false) {
        rt::MovieClip::removeEventListener(type, owner, fn, useCapture);
        dropRecord(type, Z_EventBase::boundKey(owner, fn), useCapture);
    }

    // Records a function listener that the caller put on another object.
    void enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type, rt::ListenerId id,
                     bool useCapture = false, int priority = 0, bool useWeakReference = false);

    // Takes every recorded listener off its target, once each; the list ends empty.
    void removeAllEventListeners();
    // removeAllEventListeners on each child that is a package clip, then removes every child.
    void clearChildren();
    // Only the listener part of clearChildren; the children stay.
    void clearChildrenEvents();

    std::vector<Z_EventBase> eventList;

private:
    std::weak_ptr<rt::EventDispatcher> selfRef() { return weak_from_this(); }
    void dropRecord(std::string_view type, const Z_EventBase::ListenerKey& key, bool useCapture);
};

}  // namespace more_games
