/*
 * Turns the connectivity monitor's status changes into connect and disconnect events, and loads
 * XML and pictures through the HTTP client it shares with that monitor. Both loaders check the
 * last known status first and call fail before returning when offline. Otherwise the request is
 * handed to inFlight_, and its handlers end in either onComplete or fail, where these are set.
 */
#include "dorv/wit/BaseNetworkController.h"

#include "runtime/core/log.h"
#include "runtime/services/xml_reader.h"

namespace dorv::wit {

namespace {

std::string eventText(const char* type, const rt::HttpError& error) {
    return std::string("[IOErrorEvent type=\"") + type + "\" status=" + std::to_string(error.status) + "] " +
           error.message;
}

// Builds a new list, so the caller's stored parameters stay unchanged and the loaded result sits
// at index 0.
will::Arguments prepend(std::any first, const will::Arguments& rest) {
    will::Arguments all{std::move(first)};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

}  // namespace

BaseNetworkController::BaseNetworkController(std::string baseUrl)
    : http_(std::make_shared<rt::HttpClient>(rt::HttpLimits{10000, 30000, kMaxReplyBytes})) {
    netMonitor = std::make_shared<rt::ConnectivityMonitor>(http_, std::move(baseUrl));
    // Listening before the start means the monitor's first answer cannot be missed.
    netMonitor->addEventListener(rt::StatusEvent::STATUS_EVENT, this, &BaseNetworkController::onStatus);
    netMonitor->start();
}

// The monitor is shared through a public pointer, so releasing it here might not end it; it is
// stopped explicitly.
BaseNetworkController::~BaseNetworkController() { netMonitor->stop(); }

void BaseNetworkController::onStatus(rt::StatusEvent&) {
    rt::Event event(netStatus() ? EVENT_CONNECT : EVENT_DISCONNECT);
    dispatchEvent(event);
}

rt::ListenerId BaseNetworkController::atConnection(will::Callback fn, will::Arguments args) {
    if (netStatus()) {
        fn(args);
        return 0;
    }
    // The handler needs its own id, which exists only after registration, so both share a cell
    // that is filled in afterwards. Removing the listener before calling fn keeps fn from running
    // twice if it sets off another connect.
    auto id = std::make_shared<rt::ListenerId>(0);
    *id = addConnectionListener([this, id, fn = std::move(fn), args = std::move(args)](rt::Event&) {
        removeConnectionListener(*id);
        fn(args);
    });
    return *id;
}

rt::ListenerId BaseNetworkController::addConnectionListener(Handler fn) {
    return addEventListener(EVENT_CONNECT, std::move(fn));
}
void BaseNetworkController::removeConnectionListener(rt::ListenerId id) { removeEventListener(id); }
rt::ListenerId BaseNetworkController::addDisconnectionListener(Handler fn) {
    return addEventListener(EVENT_DISCONNECT, std::move(fn));
}
void BaseNetworkController::removeDisconnectionListener(rt::ListenerId id) { removeEventListener(id); }

bool BaseNetworkController::loadXML(const std::string& url, will::Callback onComplete, will::Callback fail,
                                    will::Arguments completeParams, will::Arguments failParams) {
    auto failure = [url, fail = std::move(fail), failParams = std::move(failParams)](const std::string& event) {
        rt::trace("### XML Load Error:IO error @:" + url +
                  " ?"
                  "?>" +
                  event);
        if (fail) fail(failParams);
    };
    if (!netStatus()) {
        failure("[Event type=\"offline\"] the network is not available");
        return false;
    }
    rt::HttpHandlers handlers;
    // The handlers capture copies of the callbacks and parameters and never the controller itself.
    // A reply that arrives but does not parse takes the same failure path as a transport error.
    handlers.complete = [failure, onComplete = std::move(onComplete),
                         completeParams = std::move(completeParams)](const rt::HttpReply& reply) {
        rt::XmlParseResult parsed = rt::XmlDocument::parse(reply.text());
        if (!parsed.ok()) {
            rt::trace("!!!!~~~ " + parsed.error);
            failure(std::string("[Event type=\"") + XML_CORRUPT + "\"] " + parsed.error);
            return;
        }
        if (onComplete) onComplete(prepend(parsed.document, completeParams));
    };
    handlers.ioError = [failure](const rt::HttpError& error) { failure(eventText("ioError", error)); };
    handlers.securityError = [failure](const rt::HttpError& error) { failure(eventText("securityError", error)); };
    inFlight_.fetch(*http_, {url}, std::move(handlers));
    return true;
}

bool BaseNetworkController::loadData(const std::string& url, will::Callback onComplete, will::Callback fail,
                                     will::Arguments completeParams, will::Arguments failParams) {
    // The error's details are ignored, so one closure serves both error handlers and the offline
    // case, which passes an empty error.
    auto failure = [fail = std::move(fail), failParams = std::move(failParams)](const rt::HttpError&) {
        if (fail) fail(failParams);
    };
    if (!netStatus()) {
        failure({});
        return false;
    }
    rt::HttpPictureHandlers handlers;
    handlers.complete = [onComplete = std::move(onComplete),
                         completeParams = std::move(completeParams)](const rt::BitmapDataPtr& picture) {
        // The picture travels in a std::any as an rt::BitmapDataPtr, so onComplete must cast to
        // exactly that type.
        if (onComplete) onComplete(prepend(picture, completeParams));
    };
    handlers.ioError = failure;
    handlers.securityError = failure;
    inFlight_.fetchPicture(*http_, {url}, std::move(handlers));
    return true;
}

}  // namespace dorv::wit
