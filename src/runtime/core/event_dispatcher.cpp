/*
 * Stores listeners, carries events along the capture, target and bubble phases, and sends frame
 * events straight to their subscribers through one registry for the whole process. Removing a
 * listener only marks it; the entry leaves the list at the next add or in removeAllListeners, so
 * loops over the list stay valid. Dispatch and broadcast work from a snapshot taken before the
 * first handler runs, and both end in call, which checks that a tracked owner still lives.
 */
#include "runtime/core/event_dispatcher.h"

#include <algorithm>
#include <map>

namespace rt {

// One registration, owned by its dispatcher's list; a running dispatch shares it for a while. The
// pointer back to the dispatcher is raw, and is good only while the listener is not marked as
// removed.
struct EventDispatcher::Listener {
    std::string type;
    bool capture = false;
    int priority = 0;
    uint64_t order = 0;  // registration order across the whole run
    ListenerId id = 0;
    Handler fn;
    BoundKey key;
    OwnerLife life;
    bool removed = false;
    EventDispatcher* dispatcher = nullptr;
};

namespace {

// Starts at 1 because listener ids are taken from it and 0 means no listener.
uint64_t nextOrder = 1;

bool isFrameType(std::string_view type) { return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME; }

}  // namespace

// Frame-event subscribers of every dispatcher, in registration order.
struct FrameRegistry {
    // Weak, so that the registry keeps no listener alive. The key is the registration order, so
    // priority plays no part in frame broadcasts.
    std::map<uint64_t, std::weak_ptr<EventDispatcher::Listener>> byOrder;
    // Never destroyed, so that dispatchers that die during exit can still leave it.
    static FrameRegistry& get() {
        static auto* registry = new FrameRegistry;
        return *registry;
    }
};

// Owner records hold only weak references to this token, so they expire when the dispatcher is
// destroyed, even if no shared_ptr ever managed it. The number in it is not used.
EventDispatcher::EventDispatcher() : lifeToken_(std::make_shared<int>(0)) {}

EventDispatcher::~EventDispatcher() {
    // Takes frame listeners out of the registry and marks all of them, so that a broadcast still
    // holding one does not follow its dispatcher pointer.
    for (auto& l : listeners_) unregister(*l);
}

void EventDispatcher::unregister(Listener& l) {
    if (l.removed) return;
    // Marked rather than erased, since the callers are looping over listeners_ and a dispatch may
    // be under way.
    l.removed = true;
    if (isFrameType(l.type)) FrameRegistry::get().byOrder.erase(l.order);
}

ListenerId EventDispatcher::add(std::string_view type, Handler fn, bool capture, int priority, const BoundKey& key,
                                OwnerLife life) {
    auto l = std::make_shared<Listener>();
    l->type = std::string(type);
    l->capture = capture;
    l->priority = priority;
    l->order = nextOrder++;
    l->id = l->order;
    l->fn = std::move(fn);
    l->key = key;
    l->life = std::move(life);
    l->dispatcher = this;
    // Drop listeners removed earlier so that the list does not grow.
    std::erase_if(listeners_, [](const auto& x) { return x->removed; });
    // Stops at the first lower priority, which puts a new listener behind its equals: with 10, 5,
    // 5, 0 in the list, a new 5 goes just before the 0.
    auto pos =
        std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& x) { return x->priority < priority; });
    listeners_.insert(pos, l);
    if (isFrameType(type)) FrameRegistry::get().byOrder.emplace(l->order, l);
    return l->id;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Handler fn, bool useCapture, int priority) {
    if (!fn) return 0;
    return add(type, std::move(fn), useCapture, priority, BoundKey{}, OwnerLife{});
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l->id == id) unregister(*l);
}

bool EventDispatcher::findBound(std::string_view type, const BoundKey& key, bool capture) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) {
        // The owner test must come before the key comparison: function listeners have an empty
        // key, whose null fnType must not be dereferenced.
        return !l->removed && l->key.owner && l->capture == capture && l->type == type && l->key == key;
    });
}

void EventDispatcher::removeBound(std::string_view type, const BoundKey& key, bool capture) {
    for (auto& l : listeners_)
        if (!l->removed && l->key.owner && l->capture == capture && l->type == type && l->key == key) unregister(*l);
}

void EventDispatcher::removeListenersOf(const void* owner) {
    for (auto& l : listeners_)
        if (l->key.owner == owner) unregister(*l);
}

void EventDispatcher::removeAllListeners() {
    // Marking comes before clearing because a running dispatch may hold its own references and
    // skips only marked listeners.
    for (auto& l : listeners_) unregister(*l);
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const auto& l) { return !l->removed && l->type == type; });
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->propagationParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

// Tracked owners are checked before the call and a dead one's listener is dropped. Function
// listeners and owners that cannot be tracked are called without a check.
void EventDispatcher::call(Listener& l, Event& event) {
    std::shared_ptr<const void> holdOwner;
    if (l.life.tracked) {
        if (l.life.dispatcher) {
            if (l.life.token.expired()) {  // the owner is gone: never call into it
                l.dispatcher->unregister(l);
                return;
            }
            // Null when no shared_ptr manages the owner; the handler then still runs, but nothing
            // holds the owner.
            holdOwner = l.life.dispatcher->weak_from_this().lock();
        } else {
            holdOwner = l.life.shared.lock();
            if (!holdOwner) {
                l.dispatcher->unregister(l);
                return;
            }
        }
    }
    Handler fn = l.fn;  // the handler may remove this listener and free its function
    fn(event);
}

void EventDispatcher::invoke(Event& event, bool capture) {
    if (listeners_.empty()) return;
    // Listeners added by a handler wait for the next event, while those removed by one are skipped
    // below. stopPropagation lets the rest of this object's listeners run; only the immediate form
    // ends the loop.
    std::vector<std::shared_ptr<Listener>> due;
    for (auto& l : listeners_)
        if (!l->removed && l->capture == capture && l->type == event.type_) due.push_back(l);
    event.currentTarget_ = this;
    for (auto& l : due) {
        if (l->removed) continue;
        call(*l, event);
        if (event.stoppedImmediate_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // A quick way out when no list on the path has entries, which spares building the path and the
    // references.
    bool anyListener = !listeners_.empty();
    for (EventDispatcher* d = propagationParent(); d && !anyListener; d = d->propagationParent())
        anyListener = !d->listeners_.empty();
    if (!anyListener) return !event.prevented_;
    // Hold the target and the propagation path for the whole dispatch.
    std::vector<std::shared_ptr<EventDispatcher>> held;
    // Fixed before any handler runs, so moving the target meanwhile does not change who receives
    // the event. For a target in A in B the path is A, B: capture visits B then A, and bubbling A
    // then B.
    std::vector<EventDispatcher*> path;  // ancestors, nearest first
    held.push_back(weak_from_this().lock());
    for (EventDispatcher* d = propagationParent(); d; d = d->propagationParent()) {
        path.push_back(d);
        held.push_back(d->weak_from_this().lock());
    }
    event.target_ = this;
    // Cleared so that one event object can be dispatched again; prevented_ keeps its value.
    event.stopped_ = event.stoppedImmediate_ = false;

    event.phase_ = EventPhase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) (*it)->invoke(event, true);
    if (!event.stopped_) {
        event.phase_ = EventPhase::AtTarget;
        // The target runs only its non-capture listeners.
        invoke(event, false);
    }
    if (event.bubbles_) {
        event.phase_ = EventPhase::Bubbling;
        for (auto* d : path) {
            if (event.stopped_) break;
            d->invoke(event, false);
        }
    }
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.prevented_;
}

void broadcastFrameEvent(std::string_view type) {
    auto& registry = FrameRegistry::get();
    // Copies the order numbers instead of walking the map, since handlers may add and remove
    // entries. A subscriber added during the broadcast waits for the next one.
    std::vector<uint64_t> orders;
    orders.reserve(registry.byOrder.size());
    for (auto& [order, l] : registry.byOrder) orders.push_back(order);
    for (uint64_t order : orders) {
        auto it = registry.byOrder.find(order);
        if (it == registry.byOrder.end()) continue;  // removed by an earlier handler
        auto l = it->second.lock();
        if (!l || l->removed || l->type != type) continue;
        auto holdTarget = l->dispatcher->weak_from_this().lock();
        // Each subscriber gets its own event, so stopping one does not affect the others, and
        // there is no capture or bubbling.
        Event event(type);
        event.target_ = event.currentTarget_ = l->dispatcher;
        event.phase_ = EventPhase::AtTarget;
        EventDispatcher::call(*l, event);
    }
}

// The question goes to the listener's owner, not to the dispatcher it listens on. With no live
// subscribers the answer is true.
bool frameSubscribersAtRest() {
    for (const auto& [order, weak] : FrameRegistry::get().byOrder) {
        auto l = weak.lock();
        if (!l || l->removed) continue;
        // A listener whose owner is gone goes quiet; one without a dispatcher owner cannot be asked.
        if (!l->life.dispatcher) return false;
        if (l->life.token.expired()) continue;
        if (!l->life.dispatcher->frameListenersAtRest()) return false;
    }
    return true;
}

}  // namespace rt
