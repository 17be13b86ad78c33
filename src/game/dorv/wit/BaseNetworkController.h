#pragma once
// The framework's network base: watches one address for reachability, tells
// listeners when the network comes ("event_connect") and goes
// ("event_disconnect"), and loads XML documents and pictures over HTTP. Every
// answer comes from the frame loop.
#include <memory>
#include <string>
#include <vector>

#include "dorv/will/Callback.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/services/connectivity.h"
#include "runtime/services/http.h"
#include "runtime/services/pending_requests.h"

namespace dorv::wit {

class BaseNetworkController : public rt::EventDispatcher {
public:
    static constexpr const char* EVENT_CONNECT = "event_connect";
    static constexpr const char* EVENT_DISCONNECT = "event_disconnect";
    static constexpr const char* XML_CORRUPT = "XML is corrupt :)";
    // Replies above this are refused as load errors.
    static constexpr int64_t kMaxReplyBytes = int64_t{4} * 1024 * 1024;

    explicit BaseNetworkController(std::string baseUrl);
    ~BaseNetworkController() override;
    BaseNetworkController(const BaseNetworkController&) = delete;
    BaseNetworkController& operator=(const BaseNetworkController&) = delete;

    // The monitor's last answer; false before its first.
    bool netStatus() const { return netMonitor->available(); }

    // Runs fn with args at once while online (giving 0); else once, at the next
    // connect, and gives the handle of the waiting listener.
    rt::ListenerId atConnection(will::Callback fn, will::Arguments args);
    rt::ListenerId addConnectionListener(Handler fn);
    void removeConnectionListener(rt::ListenerId id);
    rt::ListenerId addDisconnectionListener(Handler fn);
    void removeDisconnectionListener(rt::ListenerId id);

    // False when offline: fail has then been called already. On success
    // onComplete gets the document followed by a copy of completeParams; a
    // reply that is not well-formed XML fails like an IO error.
    bool loadXML(const std::string& url, will::Callback onComplete, will::Callback fail,
                 will::Arguments completeParams = {}, will::Arguments failParams = {});
    // The same for a picture (PNG or JPEG): anything that does not decode to one fails.
    bool loadData(const std::string& url, will::Callback onComplete, will::Callback fail,
                  will::Arguments completeParams = {}, will::Arguments failParams = {});

    std::shared_ptr<rt::ConnectivityMonitor> netMonitor;

private:
    void onStatus(rt::StatusEvent& event);
    std::shared_ptr<rt::HttpClient> http_;
    rt::PendingRequests inFlight_;
};

}  // namespace dorv::wit
