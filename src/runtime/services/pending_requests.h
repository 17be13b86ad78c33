#pragma once
// Loads that their caller starts and forgets: the handles are kept until each
// load has been answered (a dropped handle would cancel its request), and
// dropped with the keeper.
#include <memory>
#include <vector>

#include "runtime/services/http.h"

namespace rt {

class PendingRequests {
public:
    void fetch(HttpClient& http, const HttpRequestSpec& spec, HttpHandlers handlers);
    void fetchPicture(HttpClient& http, const HttpRequestSpec& spec, HttpPictureHandlers handlers,
                      int maxSide = kDefaultMaxPictureSide);
    // Cancels every load still under way.
    void clear() { inFlight_.clear(); }
    size_t size() const { return inFlight_.size(); }

private:
    struct Load {
        HttpRequest request;
        std::shared_ptr<bool> answered;
    };
    void keep(HttpRequest request, std::shared_ptr<bool> answered);
    std::vector<Load> inFlight_;
};

}  // namespace rt
