#pragma once
// One listener recorded by a framework clip: on which object, for which type
// and phase, so that the clip can take it off again.
#include <memory>
#include <string>

#include "dorv/force/CoreListener.h"
#include "runtime/core/event_dispatcher.h"

namespace dorv::force {

struct EventBase {
    void init(std::weak_ptr<rt::EventDispatcher> onTarget, std::string ofType, CoreListener withListener, bool capture,
              int withPriority, bool weak) {
        type = std::move(ofType);
        listener = std::move(withListener);
        useCapture = capture;
        priority = withPriority;
        useWeakReference = weak;
        target = std::move(onTarget);
    }

    std::string type;
    CoreListener listener = CoreListener::function({});
    bool useCapture = false;
    int priority = 0;
    bool useWeakReference = false;
    std::weak_ptr<rt::EventDispatcher> target;
    // On the recording clip itself (also before it is shared-owned, when `target` cannot name it yet).
    bool onRecorder = false;
};

}  // namespace dorv::force
