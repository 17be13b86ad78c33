#pragma once
// The framework's one frame clock: while any timer is enlisted it listens to
// the runtime's per-frame event and hands every enlisted timer the
// milliseconds of the runtime clock since the previous frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "dorv/will/TimerObject.h"
#include "runtime/core/event_dispatcher.h"

namespace dorv::will {

class Timekeeper : public rt::EventDispatcher {
public:
    // Makes the clock once; it must run before the first timer is enlisted.
    static void summon();
    static inline std::shared_ptr<Timekeeper> main;

    // A timer already enlisted is neither added nor counted again.
    static void enlist(std::shared_ptr<TimerObject> timer);
    // A timer not enlisted is ignored; the clock stops with its last timer.
    static void kill(const TimerObject& timer);
    static void add(double duration, uint32_t count = 1, TimerObject::Options options = {});

    static uint32_t time_objects_count() { return uint32_t(timers.size()); }
    static bool isAlive() { return alive; }

private:
    void onFrame(rt::Event&);

    static inline std::vector<std::shared_ptr<TimerObject>> timers;
    static inline int64_t lastTime = 0;
    static inline bool alive = false;
};

}  // namespace dorv::will
