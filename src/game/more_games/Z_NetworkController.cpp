/*
 * Watches one host for reachability and runs the package's one-shot XML and picture loads over a
 * single shared HTTP client. The static methods work on one process-wide NetState; the instance
 * itself takes the monitor's reports and passes them on as connect and disconnect events.
 * linkToNet has to run before a load can start, because both loads first check netStatus, which is
 * false without a monitor. Parse, IO and security failures all end in the caller's onFail.
 */
#include "more_games/Z_NetworkController.h"

#include <stdexcept>

#include "BuildSettings.h"
#include "runtime/core/log.h"
#include "runtime/services/pending_requests.h"
#include "runtime/services/services.h"

namespace more_games {
namespace {

struct NetState {
    std::shared_ptr<Z_NetworkController> instance;
    std::shared_ptr<rt::HttpClient> http;
    std::shared_ptr<rt::ConnectivityMonitor> netMonitor;
    rt::PendingRequests inFlight;
};

NetState& state() {
    static NetState net;
    return net;
}

// Renders a failure as event text: type "ioError" with status 404 gives [IOErrorEvent
// type="ioError" status=404].
std::string errorEventText(const char* type, const rt::HttpError& error) {
    return std::string("[IOErrorEvent type=\"") + type + "\" status=" + std::to_string(error.status) + "]";
}

}  // namespace

// linkToNet stores its pointer only after this has returned, so the slot is still empty for the
// one permitted instance; any construction while it is filled throws.
Z_NetworkController::Z_NetworkController() {
    if (state().instance) throw std::logic_error("A new instance was created, could generate errors");
}

std::string Z_NetworkController::BASE_URL() {
    const auto& settings = rt::services().settings;
    return settings ? settings->text(BuildSettings::MORE_GAMES_MONITOR_URL) : std::string();
}

void Z_NetworkController::linkToNet() {
    NetState& net = state();
    if (net.instance) return;
    net.instance = std::make_shared<Z_NetworkController>();
    // Called for its side effect: it fills net.http, which the monitor is given next.
    http();
    net.netMonitor = std::make_shared<rt::ConnectivityMonitor>(net.http, BASE_URL());
    net.netMonitor->addEventListener(rt::StatusEvent::STATUS_EVENT, net.instance.get(), &Z_NetworkController::onStatus);
    net.netMonitor->start();
}

void Z_NetworkController::onStatus(rt::StatusEvent&) {
    // The report's contents are not read; asking netStatus keeps the event in step with what
    // callers would see.
    rt::Event event(netStatus() ? EVENT_CONNECT : EVENT_DISCONNECT);
    dispatchEvent(event);
}

bool Z_NetworkController::netStatus() { return state().netMonitor && state().netMonitor->available(); }

rt::HttpClient& Z_NetworkController::http() {
    NetState& net = state();
    if (!net.http) net.http = std::make_shared<rt::HttpClient>(rt::HttpLimits{10000, 30000, kMaxReplyBytes});
    return *net.http;
}

rt::ListenerId Z_NetworkController::atConnection(std::function<void()> fn) {
    if (netStatus()) {
        fn();
        return 0;
    }
    linkToNet();
    // The listener needs its own handle to take itself off, yet the handle exists only after
    // registration, so both sides share a cell that is filled afterwards. Removal comes before fn,
    // so a later connect event does not run fn again.
    auto deferred = std::make_shared<rt::ListenerId>(0);
    *deferred = addConnectionListener([deferred, fn = std::move(fn)](rt::Event&) {
        removeConnectionListener(*deferred);
        fn();
    });
    return *deferred;
}

rt::ListenerId Z_NetworkController::addConnectionListener(Handler fn) {
    linkToNet();
    // The qualified call goes past Z_CoreMovieClip's version, so nothing is recorded in eventList
    // and the handle alone is enough for removal.
    return state().instance->rt::EventDispatcher::addEventListener(EVENT_CONNECT, std::move(fn));
}

void Z_NetworkController::removeConnectionListener(rt::ListenerId id) {
    if (state().instance) state().instance->rt::EventDispatcher::removeEventListener(id);
}

bool Z_NetworkController::loadXML(const std::string& url, XmlComplete onComplete, Fail onFail) {
    if (!netStatus()) return false;
    auto fail = [url, onFail = std::move(onFail)](const std::string& what) {
        rt::trace("### XML Load Error:" + what);
        if (onFail) onFail(what);
    };
    rt::HttpHandlers handlers;
    handlers.complete = [url, onComplete = std::move(onComplete), fail](const rt::HttpReply& reply) {
        rt::XmlParseResult parsed = rt::XmlDocument::parse(reply.text());
        if (!parsed.ok()) {
            fail("not well-formed XML @:" + url +
                 " ?"
                 "?>" +
                 parsed.error);
            return;
        }
        if (onComplete) onComplete(parsed.document);
    };
    handlers.ioError = [url, fail](const rt::HttpError& error) {
        fail("IO error @:" + url +
             " ?"
             "?>" +
             errorEventText("ioError", error) + " " + error.message);
    };
    handlers.securityError = [url, fail](const rt::HttpError& error) {
        fail("IO error @:" + url +
             " ?"
             "?>" +
             errorEventText("securityError", error) + " " + error.message);
    };
    state().inFlight.fetch(http(), {url}, std::move(handlers));
    return true;
}

bool Z_NetworkController::loadImage(const std::string& url, PictureComplete onComplete, Fail onFail) {
    if (!netStatus()) return false;
    auto fail = [url, onFail = std::move(onFail)](const rt::HttpError& error) {
        // A reply that came whole but is no picture the package takes is the maker's to mend: say so.
        if (error.status >= 200 && error.status < 300) rt::trace("##MG# picture refused: " + error.message);
        // The caller learns only the URL; the reason for a refused picture goes to the log alone.
        if (onFail) onFail("IO error @:" + url);
    };
    rt::HttpPictureHandlers handlers;
    handlers.complete = [onComplete = std::move(onComplete)](const rt::BitmapDataPtr& picture) {
        if (onComplete) onComplete(picture);
    };
    handlers.ioError = fail;
    handlers.securityError = fail;
    state().inFlight.fetchPicture(http(), {url}, std::move(handlers), kMaxPictureSide);
    return true;
}

void Z_NetworkController::release() {
    // The monitor is stopped and the loads dropped while the client they use still exists; the
    // client goes last. A later linkToNet can then build everything anew.
    NetState& net = state();
    if (net.netMonitor) net.netMonitor->stop();
    net.inFlight.clear();
    net.netMonitor.reset();
    net.instance.reset();
    net.http.reset();
}

}  // namespace more_games
