/*
 * Defers network work until there is a connection and remembers the listener ids per key so they
 * can be cancelled. A forced XML load circles through atConnection, attempt and retry until a load
 * succeeds, carrying its current wait along as an argument. The lists and the alive flag are
 * static and so shared by all callers.
 */
#include "more_games/Z_AdvancedNetworkController.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace more_games {

Z_AdvancedNetworkController::Z_AdvancedNetworkController() {
    throw std::logic_error("Cannot instantiate this class. Use static summon() function instead");
}

void Z_AdvancedNetworkController::create() {
    alive_ = true;
    Z_NetworkController::linkToNet();
}

// The first use of a key adds an empty list for it, whereas pendingCount only looks and adds
// nothing.
Z_AdvancedNetworkController::Pending& Z_AdvancedNetworkController::pending(Key key) {
    if (!alive_) create();
    return listeners_[key];
}

void Z_AdvancedNetworkController::atConnection(Key key, std::function<void()> fn) {
    // Called for its side effect: it may run create, which links to the network before the status
    // is read below.
    pending(key);
    if (Z_NetworkController::netStatus()) {
        fn();
        return;
    }
    // The entry leaves the key's list when it runs, so that endless retries keep the list short.
    auto id = std::make_shared<rt::ListenerId>(0);
    *id = Z_NetworkController::atConnection([key, id, fn = std::move(fn)] {
        // The id is known only after registration returns, so the callback reads it through the
        // shared pointer. Using find keeps a callback that runs after release from adding the key
        // again.
        if (auto it = listeners_.find(key); it != listeners_.end()) std::erase(it->second, *id);
        fn();
    });
    // A zero id is not stored, as there is nothing to cancel.
    if (*id) pending(key).push_back(*id);
}

void Z_AdvancedNetworkController::forceLoadXML(Key key, const std::string& url,
                                               Z_NetworkController::XmlComplete onComplete) {
    atConnection(key, [key, url, onComplete = std::move(onComplete)] { attempt(key, url, onComplete, kFirstWaitMs); });
}

// When the load does not start, the same waitMs is kept, since only a failed load lengthens the
// wait.
void Z_AdvancedNetworkController::attempt(Key key, const std::string& url,
                                          const Z_NetworkController::XmlComplete& onComplete, int64_t waitMs) {
    bool started = Z_NetworkController::loadXML(
        url, onComplete, [key, url, onComplete, waitMs](const std::string&) { retry(key, url, onComplete, waitMs); });
    // Gone offline since the start was deferred: wait for the network again.
    if (!started) atConnection(key, [key, url, onComplete, waitMs] { attempt(key, url, onComplete, waitMs); });
}

void Z_AdvancedNetworkController::retry(Key key, const std::string& url,
                                        const Z_NetworkController::XmlComplete& onComplete, int64_t waitMs) {
    rt::Scheduler::main().setTimeout(waitMs, [key, url, onComplete, waitMs] {
        // The test is made before doubling, so the waits run 250, 500, 1000 and so on to 32000,
        // then 64000, and stay there.
        int64_t next = waitMs < kStopDoublingMs ? waitMs * 2 : waitMs;
        atConnection(key, [key, url, onComplete, next] { attempt(key, url, onComplete, next); });
    });
}

// Makes a single attempt: unlike forceLoadXML, a failure goes to onFail and is not retried here.
void Z_AdvancedNetworkController::loadImageAtConnection(Key key, const std::string& url,
                                                        Z_NetworkController::PictureComplete onComplete,
                                                        Z_NetworkController::Fail onFail) {
    atConnection(key, [url, onComplete = std::move(onComplete), onFail = std::move(onFail)] {
        Z_NetworkController::loadImage(url, onComplete, onFail);
    });
}

void Z_AdvancedNetworkController::removeAllConnectionListeners(Key key) {
    Pending& list = pending(key);
    for (rt::ListenerId id : list) Z_NetworkController::removeConnectionListener(id);
    list.clear();
}

size_t Z_AdvancedNetworkController::pendingCount(Key key) {
    auto it = listeners_.find(key);
    return it == listeners_.end() ? 0 : it->second.size();
}

void Z_AdvancedNetworkController::release() {
    listeners_.clear();
    // Makes the next use of pending run create again.
    alive_ = false;
}

}  // namespace more_games
