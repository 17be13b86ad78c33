/*
 * Fetches the current date over HTTP and sorts the outcome into two callbacks. The request goes to
 * a fixed path on the configured host, and its answer passes through isDateReply: text that passes
 * goes to reply, while other text, transport errors and security errors go to failure.
 */
#include "quen_store/roulette/DateService.h"

#include <cctype>

#include "BuildSettings.h"
#include "runtime/core/log.h"
#include "runtime/core/white_space.h"
#include "runtime/services/services.h"

namespace quen_store::roulette {

bool DateService::isDateReply(std::string_view text) {
    int parts = 0;
    size_t start = 0;
    // Parts after the sixth are ignored, as the date reads them.
    while (start <= text.size() && parts < 6) {
        const size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = rt::trimmedSpace(text.substr(start, end - start));
        // At most nine digits keep each number within a 32-bit int. A text that ends in its fifth
        // slash leaves an empty sixth part and is refused here.
        if (part.empty() || part.size() > 9) return false;
        for (char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        ++parts;
        // Steps over the slash; after the last part this is size + 1, which ends the loop before
        // substr could throw.
        start = end + 1;
    }
    return parts == 6;
}

rt::HttpRequest DateService::ask(const std::function<void(const std::string&)>& reply,
                                 const std::function<void(const std::string&)>& failure) {
    const auto& settings = rt::services().settings;
    if (!http || !settings) {
        rt::trace("ERROR: date service: no network services; no reply will come");
        return {};
    }
    rt::HttpLimits limits = http->limits();
    // Changes a copy, so the client's own limits stay as they are for other requests.
    limits.totalTimeoutMs = timeOutMs;
    const std::string url = settings->text(BuildSettings::CONFIG_HOST) + PATH;
    return http->fetch({.url = url, .limits = limits},
                       {.complete =
                            [reply, failure](const rt::HttpReply& answer) {
                                const std::string text = answer.text();
                                if (isDateReply(text)) {
                                    if (reply) reply(text);
                                } else {
                                    rt::trace("ERROR: date service: the reply is not a date: " + text.substr(0, 80));
                                    if (failure) failure("not a date");
                                }
                            },
                        .ioError =
                            [failure](const rt::HttpError& error) {
                                if (failure) failure(error.message);
                            },
                        .securityError =
                            [failure](const rt::HttpError& error) {
                                if (failure) failure(error.message);
                            }});
}

}  // namespace quen_store::roulette
