#pragma once
// One recorded listener of a package clip: what it is on, its type and phase,
// and how to take it off again.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "runtime/core/event_dispatcher.h"

namespace more_games {

struct Z_EventBase {
    // Identifies a listener: the handle of a function listener, or a bound (owner, member function).
    struct ListenerKey {
        rt::ListenerId id = 0;
        const void* owner = nullptr;
        const std::type_info* fnType = nullptr;
        std::array<unsigned char, 32> fnBytes{};
        bool operator==(const ListenerKey& o) const {
            if (id || o.id) return id == o.id;
            return owner == o.owner && fnType && o.fnType && *fnType == *o.fnType && fnBytes == o.fnBytes;
        }
    };

    void init(std::weak_ptr<rt::EventDispatcher> on, std::string eventType, ListenerKey key, bool capture,
              int listenerPriority, bool weakReference, std::function<void(rt::EventDispatcher&)> unregister) {
        target = std::move(on);
        type = std::move(eventType);
        listener = key;
        useCapture = capture;
        priority = listenerPriority;
        useWeakReference = weakReference;
        remove = std::move(unregister);
    }

    template <class O, class F>
    static ListenerKey boundKey(O* owner, F fn) {
        static_assert(sizeof(F) <= 32, "member function pointer too large");
        ListenerKey key;
        key.owner = static_cast<const void*>(owner);
        key.fnType = &typeid(F);
        std::memcpy(key.fnBytes.data(), &fn, sizeof(F));
        return key;
    }
    static ListenerKey handleKey(rt::ListenerId id) {
        ListenerKey key;
        key.id = id;
        return key;
    }

    std::string type;
    ListenerKey listener;
    bool useCapture = false;
    int priority = 0;
    bool useWeakReference = false;
    std::weak_ptr<rt::EventDispatcher> target;
    std::function<void(rt::EventDispatcher&)> remove;
};

}  // namespace more_games
