/*
 * Keeps a list of undo records beside the runtime's own listener tables. Adding a listener appends
 * a record, removing one erases the first record that matches, and removeAllEventListeners replays
 * the stored undo actions. Records hold their target weakly, so the list does not keep a
 * dispatcher alive. clearChildrenEvents and clearChildren carry the same cleanup one level down.
 */
#include "more_games/Z_CoreMovieClip.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace more_games {

rt::ListenerId Z_CoreMovieClip::addEventListener(std::string_view type, Handler fn, bool useCapture, int priority) {
    rt::ListenerId id = rt::MovieClip::addEventListener(type, std::move(fn), useCapture, priority);
    // A zero handle gets no record, since there would be nothing to take off later.
    if (id) enlistEvent(sharedAs<rt::EventDispatcher>(), type, id, useCapture, priority);
    return id;
}

void Z_CoreMovieClip::removeEventListener(std::string_view type, rt::ListenerId id, bool useCapture) {
    rt::MovieClip::removeEventListener(id);
    // Type and phase must equal those given at registration; otherwise the listener goes but its
    // record stays in the list.
    dropRecord(type, Z_EventBase::handleKey(id), useCapture);
}

void Z_CoreMovieClip::enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target, std::string_view type,
                                  rt::ListenerId id, bool useCapture, int priority, bool useWeakReference) {
    Z_EventBase record;
    // The undo action captures only the handle and receives the target as an argument, so it holds
    // no reference of its own.
    record.init(target ? target : selfRef(), std::string(type), Z_EventBase::handleKey(id), useCapture, priority,
                useWeakReference, [id](rt::EventDispatcher& on) { on.removeEventListener(id); });
    eventList.push_back(std::move(record));
}

void Z_CoreMovieClip::dropRecord(std::string_view type, const Z_EventBase::ListenerKey& key, bool useCapture) {
    auto it = std::find_if(eventList.begin(), eventList.end(), [&](const Z_EventBase& r) {
        return r.type == type && r.listener == key && r.useCapture == useCapture;
    });
    if (it != eventList.end()) eventList.erase(it);
}

void Z_CoreMovieClip::removeAllEventListeners() {
    // Taken first, so that a removal that comes back here finds nothing twice.
    std::vector<Z_EventBase> records = std::move(eventList);
    eventList.clear();
    for (const Z_EventBase& record : records) {
        // The lock keeps the target alive while its listener is being removed.
        auto target = record.target.lock();
        if (!target) {
            rt::trace("Ignore this error:Error: the target of a \"" + record.type + "\" listener is gone\n\tat " +
                      className() + "/removeAllEventListeners()");
            continue;
        }
        record.remove(*target);
    }
}

void Z_CoreMovieClip::clearChildrenEvents() {
    for (const auto& child : children())
        if (auto clip = std::dynamic_pointer_cast<Z_CoreMovieClip>(child)) clip->removeAllEventListeners();
}

void Z_CoreMovieClip::clearChildren() {
    // Must come first: once removed, the children can no longer be reached through children().
    clearChildrenEvents();
    removeChildren();
}

}  // namespace more_games
