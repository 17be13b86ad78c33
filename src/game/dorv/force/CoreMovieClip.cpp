/*
 * Keeps a list of listener records beside the runtime's own registrations, so that a clip can undo
 * them at teardown. Records fall into two kinds, told apart by onRecorder: listeners on this clip,
 * which are removed through the clip itself, and listeners on other objects, which are reached
 * through a weak pointer. The clearing methods and destroy build on removeAllEventListeners, which
 * empties the list.
 */
#include "dorv/force/CoreMovieClip.h"

#include <algorithm>
#include <stdexcept>

#include "dorv/force/SpecialEvent.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"

namespace dorv::force {

void CoreMovieClip::addEventListener(std::string_view type, const CoreListener& listener, bool useCapture, int priority,
                                     bool useWeakReference) {
    // addTo sees the clip as a plain EventDispatcher, so it reaches the runtime's registration and
    // not this recording overload. Adding the same listener twice gives two records for one
    // registration.
    listener.addTo(*this, type, useCapture, priority);
    EventBase record;
    record.init(weak_from_this(), std::string(type), listener, useCapture, priority, useWeakReference);
    record.onRecorder = true;
    eventList_.push_back(std::move(record));
}

void CoreMovieClip::removeEventListener(std::string_view type, const CoreListener& listener, bool useCapture) {
    listener.removeFrom(*this, type, useCapture);
    // Only a record of this clip: dropping another object's record would leave
    // that listener behind when the clip is torn down.
    auto it = std::find_if(eventList_.begin(), eventList_.end(), [&](const EventBase& e) {
        return e.onRecorder && e.type == type && e.useCapture == useCapture && e.listener == listener;
    });
    if (it != eventList_.end()) eventList_.erase(it);
}

void CoreMovieClip::enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type,
                                const CoreListener& listener, bool useCapture, int priority, bool useWeakReference) {
    // onRecorder is not set here, so teardown goes through the target. The caller must have
    // registered the listener with the same type and capture flag, or the later removal will not
    // match it.
    EventBase record;
    record.init(target, std::string(type), listener, useCapture, priority, useWeakReference);
    eventList_.push_back(std::move(record));
}

void CoreMovieClip::removeAllEventListeners() {
    // The list is moved out first because removeEventListener erases from eventList_, which would
    // break a loop over it. A record added during the loop stays for the next call.
    std::vector<EventBase> records = std::move(eventList_);
    eventList_.clear();
    for (const EventBase& record : records) {
        if (record.onRecorder) {
            removeEventListener(record.type, record.listener, record.useCapture);
            continue;
        }
        try {
            auto target = record.target.lock();
            // Thrown only to share the trace below; the loop then goes on with the next record.
            if (!target) throw std::runtime_error("the listener's object is gone (" + record.type + ")");
            record.listener.removeFrom(*target, record.type, record.useCapture);
        } catch (const std::exception& error) {
            rt::trace(std::string("Ignore this error:") + error.what());
        }
    }
}

// Reaches direct children only; this code does not descend to grandchildren.
void CoreMovieClip::clearChildrenEvents() {
    for (const auto& child : children())
        if (auto* clip = dynamic_cast<CoreMovieClip*>(child.get())) clip->removeAllEventListeners();
}

void CoreMovieClip::clearChildren() {
    while (numChildren() > 0) {
        // Index 0 each time, since the list shrinks with every removal. The local pointer keeps
        // the child alive until it has left.
        auto child = getChildAt(0);
        if (auto* clip = dynamic_cast<CoreMovieClip*>(child.get())) clip->removeAllEventListeners();
        removeChild(child.get());
    }
}

void CoreMovieClip::setTouch(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

// An empty list still sends a SpecialEvent; only an absent one sends a plain event. The parameters
// are moved into the event.
void CoreMovieClip::fireEvent(std::string_view type, std::optional<std::vector<std::any>> parameters) {
    if (!parameters) {
        rt::Event event(type);
        dispatchEvent(event);
        return;
    }
    SpecialEvent event(type, std::move(*parameters));
    dispatchEvent(event);
}

void CoreMovieClip::attachEvent(std::string_view type, const CoreListener& listener) {
    addEventListener(type, listener);
}

// Matches only listeners added without capture, as attachEvent adds them.
void CoreMovieClip::removeEvent(std::string_view type, const CoreListener& listener) {
    removeEventListener(type, listener);
}

void CoreMovieClip::destroy() {
    auto self = sharedAs<CoreMovieClip>();  // leaving the parent may drop the last reference
    // Listeners go before the clip leaves, so its recorded handlers are already off when
    // removeChild runs. Without a parent this clearing is all that happens.
    removeAllEventListeners();
    clearChildrenEvents();
    if (auto* holder = parent()) holder->removeChild(this);
}

void createHitZone(rt::DisplayObjectContainer& target, const std::any&) {
    // Measured in the target's own coordinates, so the zone needs no offset as its child, and
    // before the zone is added. It does not follow later growth: call this once the art is in
    // place.
    const rt::Rectangle bounds = target.getBounds(&target);
    auto zone = std::make_shared<rt::Shape>();
    zone->graphics().beginFill(0x000000, 0);
    zone->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
    zone->graphics().endFill();
    target.addChild(zone);
}

}  // namespace dorv::force
