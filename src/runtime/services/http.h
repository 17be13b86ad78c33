#pragma once
// HTTP loads on libcurl's multi interface, driven once a frame from the
// Scheduler. Every answer (complete, IO error, security error, progress) is
// delivered from the frame loop on a later frame, never inside the call that
// started the load. A request is owned by its HttpRequest handle: cancelling or
// destroying the handle stops the transfer and silences every callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/bitmap_data.h"
#include "runtime/services/http_picture.h"
#include "runtime/time/scheduler.h"

namespace rt {

// Time-outs and the reply cap; the caller takes them from its settings.
struct HttpLimits {
    int64_t connectTimeoutMs = 10000;
    int64_t totalTimeoutMs = 30000;                     // 0: no overall time-out
    int64_t maxReplyBytes = int64_t{16} * 1024 * 1024;  // larger replies fail as an IO error
};

enum class HttpMethod { Get, Head };

struct HttpRequestSpec {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::optional<HttpLimits> limits;  // the client's when unset
};

struct HttpReply {
    int status = 0;
    std::vector<uint8_t> body;
    std::string text() const { return std::string(body.begin(), body.end()); }
};

struct HttpError {
    int status = 0;       // the HTTP status when the server answered, else 0
    std::string message;  // what went wrong, for logs
};

struct HttpProgress {
    int64_t bytesLoaded = 0;
    int64_t bytesTotal = 0;  // 0 while unknown
};

// Any handler may be empty. Exactly one of complete, ioError and securityError
// ends a request that is not cancelled; progress may come before it.
template <class Result>
struct HttpHandlersOf {
    std::function<void(const Result&)> complete;
    std::function<void(const HttpError&)> ioError;        // network failure, time-out, status outside 2xx, too large
    std::function<void(const HttpError&)> securityError;  // a scheme other than http and https
    std::function<void(const HttpProgress&)> progress;
};
using HttpHandlers = HttpHandlersOf<HttpReply>;
// Pictures: PNG or JPEG bytes decoded to a bitmap off the frame loop; anything
// else, or a picture over the side limit, is an IO error with the reply's status.
using HttpPictureHandlers = HttpHandlersOf<BitmapDataPtr>;

class HttpClientCore;
struct HttpTransfer;

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    // Stops the transfer; no handler of this request runs afterwards.
    void cancel();
    // Started and neither finished nor cancelled.
    bool active() const;

private:
    friend class HttpClient;
    HttpRequest(std::weak_ptr<HttpClientCore> core, std::shared_ptr<HttpTransfer> transfer)
        : core_(std::move(core)), transfer_(std::move(transfer)) {}

    std::weak_ptr<HttpClientCore> core_;
    std::shared_ptr<HttpTransfer> transfer_;
};

class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {}, Scheduler& scheduler = Scheduler::main());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] HttpRequest fetch(const HttpRequestSpec& spec, HttpHandlers handlers);
    // The picture is decoded on the process's picture decoder; one wider or taller
    // than maxSide is refused from its header, never decoded.
    [[nodiscard]] HttpRequest fetchPicture(const HttpRequestSpec& spec, HttpPictureHandlers handlers,
                                           int maxSide = kDefaultMaxPictureSide);

    const HttpLimits& limits() const;
    // Transfers in flight (tests).
    size_t activeCount() const;

private:
    std::shared_ptr<HttpClientCore> core_;
};

}  // namespace rt
