#pragma once
// Network starts deferred under a key (the component that asked), so that the
// component can cancel them, and the forced XML load that retries with
// back-off until it succeeds: 250 ms, doubling while below 60 s, without end.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "more_games/Z_NetworkController.h"
#include "runtime/time/scheduler.h"

namespace more_games {

class Z_AdvancedNetworkController {
public:
    static constexpr int64_t kFirstWaitMs = 250;
    static constexpr int64_t kStopDoublingMs = 60000;

    using Key = const void*;

    // Static members only: constructing throws.
    Z_AdvancedNetworkController();

    static void create();
    static bool alive() { return alive_; }

    static void atConnection(Key key, std::function<void()> fn);
    static void forceLoadXML(Key key, const std::string& url, Z_NetworkController::XmlComplete onComplete);
    static void loadImageAtConnection(Key key, const std::string& url, Z_NetworkController::PictureComplete onComplete,
                                      Z_NetworkController::Fail onFail);
    // Cancels the starts deferred under the key. Loads already under way go
    // on, and so does a forced load waiting to retry: its next attempt is
    // deferred afresh when its wait ends.
    static void removeAllConnectionListeners(Key key);

    // Deferred starts still waiting under the key.
    static size_t pendingCount(Key key);
    // Forgets every key (tests, shutdown).
    static void release();

private:
    using Pending = std::vector<rt::ListenerId>;
    static Pending& pending(Key key);
    static void attempt(Key key, const std::string& url, const Z_NetworkController::XmlComplete& onComplete,
                        int64_t waitMs);
    static void retry(Key key, const std::string& url, const Z_NetworkController::XmlComplete& onComplete,
                      int64_t waitMs);

    static inline std::map<Key, Pending> listeners_;
    static inline bool alive_ = false;
};

}  // namespace more_games
