/*
 * Passes network work to one shared controller and files the ids of waiting listeners under the
 * caller's keys. Calls that add or list listeners go through listOf, which summons the facade when
 * it is not alive, so no explicit start is needed once the base URL is set. An XML load loops
 * through atConnection, a failed attempt and a timer until it succeeds. After release, the base
 * URL must be set again before the next summon.
 */
#include "dorv/wit/NetworkController.h"

#include <stdexcept>

#include "dorv/will/Timekeeper.h"

namespace dorv::wit {

NetworkController::NetworkController() {
    throw std::logic_error("Cannot instantiate this class. Use static summon() function instead");
}

void NetworkController::summon() {
    will::Timekeeper::summon();
    // The filed ids belong to the controller that is replaced below, so they are dropped with it.
    listeners.clear();
    alive_ = true;
    base = std::make_unique<BaseNetworkController>(BASE_URL());
}

void NetworkController::summonIfDead() {
    if (!alive_) summon();
}

std::vector<rt::ListenerId>& NetworkController::listOf(const std::string& key) {
    summonIfDead();
    return listeners[key];
}

const std::vector<rt::ListenerId>& NetworkController::connectionListeners(const std::string& key) {
    return listOf(key);
}

size_t NetworkController::addConnectionListener(const std::string& key, std::function<void()> fn) {
    auto& list = listOf(key);
    list.push_back(base->addConnectionListener([fn = std::move(fn)](rt::Event&) { fn(); }));
    return list.size() - 1;
}

size_t NetworkController::atConnection(const std::string& key, will::Callback fn, will::Arguments parameters) {
    auto& list = listOf(key);
    rt::ListenerId waiting = base->atConnection(std::move(fn), std::move(parameters));
    // A zero id means that fn has already run and nothing waits, so the list stays as it is.
    if (waiting == 0) return 0;
    list.push_back(waiting);
    return list.size() - 1;
}

void NetworkController::removeConnectionListenerAt(const std::string& key, size_t index) {
    auto found = listeners.find(key);
    if (found == listeners.end() || index >= found->second.size()) return;
    base->removeConnectionListener(found->second[index]);
    // Later entries move down: of indexes 0, 1 and 2, removing 1 turns the old 2 into 1. An index
    // held by a caller is therefore good only until an earlier entry of its key is removed.
    found->second.erase(found->second.begin() + std::ptrdiff_t(index));
}

void NetworkController::removeAllConnectionListeners(const std::string& key) {
    for (rt::ListenerId id : listOf(key)) base->removeConnectionListener(id);
}

void NetworkController::forceLoadXML(const std::string& key, const std::string& url, const will::Callback& onComplete) {
    attemptXML(key, url, onComplete, kFirstWaitMs);
}

void NetworkController::attemptXML(const std::string& key, const std::string& url, const will::Callback& onComplete,
                                   int64_t waitMs) {
    // Each attempt gets a fresh argument list, so retries never pile up arguments.
    atConnection(key, [key, url, onComplete, waitMs](const will::Arguments&) {
        auto retry = [key, url, onComplete, waitMs](const will::Arguments&) {
            will::TimerObject::Options wait;
            wait.onComplete = [key, url, onComplete, waitMs](const will::Arguments&) {
                // The waits run 250, 500, 1000 and so on to 32000, which is still below 60000 and
                // doubles once more; from then on each wait is 64000.
                attemptXML(key, url, onComplete, waitMs < kStopDoublingMs ? waitMs * 2 : waitMs);
            };
            auto timer = std::make_shared<will::TimerObject>(double(waitMs), 1, std::move(wait));
            // Ended waits are swept out before a new one is added, so a long run of retries does
            // not grow the list. The list holds weak pointers and does not keep a timer alive.
            std::erase_if(retryWaits_, [](const auto& w) { return w.expired(); });
            retryWaits_.push_back(timer);
            will::Timekeeper::enlist(std::move(timer));
        };
        base->loadXML(url, onComplete, retry, {}, {waitMs});
    });
}

void NetworkController::loadDataAtConnection(const std::string& key, const std::string& url, will::Callback complete,
                                             will::Callback fail, will::Arguments completeParams,
                                             will::Arguments failParams) {
    atConnection(key, [url, complete = std::move(complete), fail = std::move(fail),
                       completeParams = std::move(completeParams), failParams = std::move(failParams)](
                          const will::Arguments&) { base->loadData(url, complete, fail, completeParams, failParams); });
}

void NetworkController::release() {
    // Waits are ended before the controller goes: one that fired afterwards would call attemptXML,
    // and listOf would summon the facade anew.
    for (const auto& wait : retryWaits_)
        if (auto timer = wait.lock()) will::Timekeeper::kill(*timer);
    retryWaits_.clear();
    base.reset();
    listeners.clear();
    alive_ = false;
    baseUrl.clear();
}

}  // namespace dorv::wit
