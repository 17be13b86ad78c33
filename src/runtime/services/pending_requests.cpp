/*
 * Starts loads through an HttpClient and holds each returned handle beside a flag that the load's
 * own answer handlers set. Answered entries are swept out when the next load is kept, not when the
 * answer comes, so size() can still count finished loads.
 */
#include "runtime/services/pending_requests.h"

namespace rt {

namespace {

// Every answer handler first marks the load answered, so that its handle may go.
template <class Handlers>
std::shared_ptr<bool> markAnswers(Handlers& handlers) {
    auto answered = std::make_shared<bool>(false);
    auto mark = [answered](auto& handler) {
        // The wrapper takes over the caller's handler and is installed even when that one is
        // empty, so a load without handlers is still noted as answered.
        handler = [answered, inner = std::move(handler)](const auto& value) {
            *answered = true;
            if (inner) inner(value);
        };
    };
    mark(handlers.complete);
    mark(handlers.ioError);
    mark(handlers.securityError);
    return answered;
}

}  // namespace

void PendingRequests::keep(HttpRequest request, std::shared_ptr<bool> answered) {
    std::erase_if(inFlight_, [](const Load& load) { return *load.answered; });
    inFlight_.push_back({std::move(request), std::move(answered)});
}

void PendingRequests::fetch(HttpClient& http, const HttpRequestSpec& spec, HttpHandlers handlers) {
    auto answered = markAnswers(handlers);
    keep(http.fetch(spec, std::move(handlers)), std::move(answered));
}

void PendingRequests::fetchPicture(HttpClient& http, const HttpRequestSpec& spec, HttpPictureHandlers handlers,
                                   int maxSide) {
    auto answered = markAnswers(handlers);
    keep(http.fetchPicture(spec, std::move(handlers), maxSide), std::move(answered));
}

}  // namespace rt
