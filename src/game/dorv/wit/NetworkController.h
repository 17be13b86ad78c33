#pragma once
// The framework's static network facade over one BaseNetworkController: work
// run at once while online or else at the next connection, connection
// listeners kept under caller-chosen keys so that one call removes them, and
// an XML load that retries with back-off until it succeeds.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dorv/will/TimerObject.h"
#include "dorv/wit/BaseNetworkController.h"

namespace dorv::wit {

class NetworkController {
public:
    static constexpr int64_t kFirstWaitMs = 250;
    static constexpr int64_t kStopDoublingMs = 60000;

    // Static members only: constructing throws.
    NetworkController();

    static void summon();
    static bool alive() { return alive_; }
    static BaseNetworkController& control() { return *base; }
    static bool status() { return base && base->netStatus(); }
    // The address whose reachability is watched: a setting, which the
    // application hands over before the first summon.
    static inline std::string baseUrl;
    static std::string BASE_URL() { return baseUrl; }

    // Gives the listener's index in the key's list.
    static size_t addConnectionListener(const std::string& key, std::function<void()> fn);
    // Runs fn at once while online (giving 0); else appends a one-time
    // listener for the next connect to the key's list and gives its index.
    static size_t atConnection(const std::string& key, will::Callback fn, will::Arguments parameters = {});
    static void removeConnectionListenerAt(const std::string& key, size_t index);
    // Every listener of the key stops listening; the list keeps its entries.
    static void removeAllConnectionListeners(const std::string& key);
    static const std::vector<rt::ListenerId>& connectionListeners(const std::string& key);

    // onComplete gets the document once a load succeeds; failed attempts wait
    // 250 ms, doubling while below 60 s, and each attempt waits for a connection.
    static void forceLoadXML(const std::string& key, const std::string& url, const will::Callback& onComplete);
    static void loadDataAtConnection(const std::string& key, const std::string& url, will::Callback complete,
                                     will::Callback fail, will::Arguments completeParams = {},
                                     will::Arguments failParams = {});

    // Stops the monitor and forgets every key and the base URL (tests, shutdown).
    static void release();

    static inline std::map<std::string, std::vector<rt::ListenerId>> listeners;
    static inline std::unique_ptr<BaseNetworkController> base;

private:
    static void summonIfDead();
    static std::vector<rt::ListenerId>& listOf(const std::string& key);
    static void attemptXML(const std::string& key, const std::string& url, const will::Callback& onComplete,
                           int64_t waitMs);

    static inline bool alive_ = false;
    // Back-off waits under way, so that release ends them.
    static inline std::vector<std::weak_ptr<will::TimerObject>> retryWaits_;
};

}  // namespace dorv::wit
