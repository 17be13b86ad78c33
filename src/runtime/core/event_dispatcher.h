#pragma once
// Listeners by string type with capture, target and bubble phases; priority
// then registration order. A listener is either bound to (object, member
// function), which makes it comparable, or a function removed by its handle.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/log.h"

namespace rt {

using ListenerId = uint64_t;  // 0 is never a valid id

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Bound listener. The same (type, owner, function, capture) added twice is one
    // registration. Owners that are dispatchers are held alive while their
    // handler runs, and their listeners go quiet once they are destroyed.
    template <class O, class T, class E>
    requires std::is_base_of_v<T, O> && std::is_base_of_v<Event, E>
    void addEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false,
                          int priority = 0) {
        auto key = makeKey(owner, fn);
        if (findBound(type, key, useCapture)) return;
        T* self = owner;
        Handler call = [self, fn, t = std::string(type)](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (self->*fn)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (self->*fn)(*typed);
            } else {
                trace("Error: listener for \"" + t + "\" expects another event class");
            }
        };
        add(type, std::move(call), useCapture, priority, key, ownerLife(owner));
    }
    template <class O, class T, class E>
    requires std::is_base_of_v<T, O> && std::is_base_of_v<Event, E>
    void removeEventListener(std::string_view type, O* owner, void (T::*fn)(E&), bool useCapture = false) {
        removeBound(type, makeKey(owner, fn), useCapture);
    }

    // Function listener, removed by the handle it returns.
    ListenerId addEventListener(std::string_view type, Handler fn, bool useCapture = false, int priority = 0);
    void removeEventListener(ListenerId id);

    // Every listener bound to `owner` on this dispatcher.
    void removeListenersOf(const void* owner);
    void removeAllListeners();

    bool hasEventListener(std::string_view type) const;
    // This object or one on its propagation path listens for `type`.
    bool willTrigger(std::string_view type) const;

    // Runs the capture, target and bubble phases. False when a listener
    // prevented the default action.
    bool dispatchEvent(Event& event);

    // True when every frame-event listener bound to this object as its owner would change nothing
    // if it were called now, so that frames may be passed over while nothing else happens. An
    // owner that answers true must answer false again before its listeners have work.
    virtual bool frameListenersAtRest() const { return false; }

protected:
    // The next object up the propagation path (display objects: the parent).
    virtual EventDispatcher* propagationParent() const { return nullptr; }

private:
    struct BoundKey {
        const void* owner = nullptr;
        const std::type_info* fnType = nullptr;
        std::array<unsigned char, 32> fnBytes{};
        bool operator==(const BoundKey& o) const {
            return owner == o.owner && *fnType == *o.fnType && fnBytes == o.fnBytes;
        }
    };
    // How a listener knows its owner still lives and how to hold it.
    struct OwnerLife {
        std::weak_ptr<void> token;  // owner's life token, when it is a dispatcher
        const EventDispatcher* dispatcher = nullptr;
        std::weak_ptr<const void> shared;  // other shared-managed owners
        bool tracked = false;
    };
    struct Listener;
    friend void broadcastFrameEvent(std::string_view type);
    // True when no frame-event subscriber has work: each is bound to a live owner whose
    // frameListenersAtRest() says so (function listeners always count as working).
    bool frameSubscribersAtRest();
    friend bool frameSubscribersAtRest();
    friend struct FrameRegistry;

    template <class O, class F>
    static BoundKey makeKey(O* owner, F fn) {
        static_assert(sizeof(F) <= 32, "member function pointer too large");
        BoundKey k;
        k.owner = static_cast<const void*>(owner);
        k.fnType = &typeid(F);
        std::memcpy(k.fnBytes.data(), &fn, sizeof(F));
        return k;
    }
    template <class O>
    static OwnerLife ownerLife(O* owner) {
        OwnerLife life;
        if constexpr (std::is_base_of_v<EventDispatcher, O>) {
            const EventDispatcher* d = owner;
            life.token = d->lifeToken_;
            life.dispatcher = d;
            life.tracked = true;
        } else if constexpr (requires { owner->weak_from_this(); }) {
            if (auto sp = owner->weak_from_this().lock()) {
                life.shared = std::shared_ptr<const void>(sp);
                life.tracked = true;
            }
        }
        return life;
    }

    bool findBound(std::string_view type, const BoundKey& key, bool capture) const;
    void removeBound(std::string_view type, const BoundKey& key, bool capture);
    ListenerId add(std::string_view type, Handler fn, bool capture, int priority, const BoundKey& key, OwnerLife life);
    void unregister(Listener& l);
    // Calls this object's listeners for the event's current phase.
    void invoke(Event& event, bool capture);
    static void call(Listener& l, Event& event);

    std::vector<std::shared_ptr<Listener>> listeners_;  // priority, then registration order
    std::shared_ptr<int> lifeToken_;
};

// Sends ENTER_FRAME or EXIT_FRAME to every subscriber, on or off the display
// list, in the order the listeners were registered.
void broadcastFrameEvent(std::string_view type);
// True when no frame-event subscriber has work: each is bound to a live owner whose
// frameListenersAtRest() says so (function listeners always count as working).
bool frameSubscribersAtRest();

}  // namespace rt
