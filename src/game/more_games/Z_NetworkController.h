#pragma once
// The package's own network layer: a connectivity monitor on its monitor
// host, work deferred until that monitor reports the network available, and
// one-shot XML and picture loads. All answers come from the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "more_games/Z_CoreMovieClip.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/services/connectivity.h"
#include "runtime/services/http.h"
#include "runtime/services/xml_reader.h"

namespace more_games {

class Z_NetworkController : public Z_CoreMovieClip {
public:
    static constexpr const char* EVENT_CONNECT = "event_connect";
    static constexpr const char* EVENT_DISCONNECT = "event_disconnect";
    // Replies and pictures above these are refused as load errors.
    static constexpr int64_t kMaxReplyBytes = int64_t{4} * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;

    using XmlComplete = std::function<void(const rt::XmlDocumentPtr&)>;
    using PictureComplete = std::function<void(const rt::BitmapDataPtr&)>;
    using Fail = std::function<void(const std::string& message)>;

    // Only linkToNet makes it; a second one throws.
    Z_NetworkController();
    std::string className() const override { return "Z_NetworkController"; }

    // Makes the one instance and starts its monitor, when there is none.
    static void linkToNet();
    // The monitor's current answer; false before its first.
    static bool netStatus();
    // The root page the monitor watches (a setting).
    static std::string BASE_URL();

    // Runs fn at once while the network is available; else once, at the next
    // reachable report. Gives the handle of the deferred listener (0 when run at once).
    static rt::ListenerId atConnection(std::function<void()> fn);
    static rt::ListenerId addConnectionListener(Handler fn);
    static void removeConnectionListener(rt::ListenerId id);

    // False while offline (nothing is called). A reply that is not well-formed
    // XML is a failure like an IO error, so that a forced load retries it.
    static bool loadXML(const std::string& url, XmlComplete onComplete, Fail onFail);
    // False while offline (nothing is called). Only PNG and JPEG pictures of at
    // most kMaxPictureSide on each side count, read from the header before any
    // decoding; anything else fails, and a refused picture is logged.
    static bool loadImage(const std::string& url, PictureComplete onComplete, Fail onFail);

    // Stops the monitor and drops the instance and the loads in flight (tests, shutdown).
    static void release();

private:
    static rt::HttpClient& http();
    void onStatus(rt::StatusEvent& event);
};

}  // namespace more_games
