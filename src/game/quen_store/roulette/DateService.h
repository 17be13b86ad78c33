#pragma once
// The maker's date service: a GET of "dailyreward/date_v2.php" on the
// configuration host, answered with "hour/minutes/seconds/day/month/year".
// A reply that does not start with six whole numbers counts as a failure
// (parts after the sixth are ignored), and so does a
// transport time-out. The request lives as long as its handle: dropping the
// handle drops a late reply.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dorv/will/DateObject.h"
#include "runtime/services/http.h"

namespace quen_store::roulette {

class DateService {
public:
    static constexpr const char* PATH = "dailyreward/date_v2.php";
    // How long a request may take in all before it fails.
    static inline int64_t timeOutMs = 15000;
    // The client every request goes through; start-up hands it over.
    static inline std::shared_ptr<rt::HttpClient> http;

    // Six decimal numbers separated by "/", white space around each allowed;
    // anything after a sixth "/" is ignored.
    static bool isDateReply(std::string_view text);

    // Asks the service through `http` on the configured host. `reply` gets the
    // reply text once it is known to be a date; `failure` gets the reason of any
    // error. Without a client nothing answers.
    [[nodiscard]] static rt::HttpRequest ask(const std::function<void(const std::string&)>& reply,
                                             const std::function<void(const std::string&)>& failure);
};

}  // namespace quen_store::roulette
