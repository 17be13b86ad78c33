/*
 * Implements the function-backed listener, keeping the runtime's handle for each target, type and
 * capture flag. Copies share one binding and its map, so a copy can remove what another
 * registered.
 */
#include "dorv/force/CoreListener.h"

namespace dorv::force {

// The runtime removes function listeners by the handle it gave, one per registration.
struct CoreListener::Function final : Binding {
    explicit Function(Handler f) : fn(std::move(f)) {}
    void addTo(rt::EventDispatcher& target, std::string_view type, bool capture, int priority) override {
        // Replaces an earlier registration; overwriting its handle instead would leave that
        // listener impossible to remove.
        removeFrom(target, type, capture);
        ids[{&target, std::string(type), capture}] = target.addEventListener(type, fn, capture, priority);
    }
    void removeFrom(rt::EventDispatcher& target, std::string_view type, bool capture) override {
        auto it = ids.find({&target, std::string(type), capture});
        if (it == ids.end()) return;
        target.removeEventListener(it->second);
        ids.erase(it);
    }
    // Functions cannot be compared, so equality rests on the shared binding pointer.
    bool same(const Binding&) const override { return false; }

    Handler fn;
    // Targets are keyed by address and not kept alive.
    std::map<std::tuple<const rt::EventDispatcher*, std::string, bool>, rt::ListenerId> ids;
};

CoreListener CoreListener::function(Handler fn) { return CoreListener(std::make_shared<Function>(std::move(fn))); }

}  // namespace dorv::force
