/*
 * Decides which links may leave the app and passes the accepted ones to a launcher.
 * UrlOpener::open asks acceptable for the form to open; that parses the text through a CurlUrl and
 * holds web links to one set of rules and store links to another, in isMarketForm. The launcher
 * gets this parsed form, not the caller's text. XdgOpenLauncher collects its child processes
 * later, so a failure of xdg-open itself reaches the log and not the return value.
 */
#include "runtime/services/url_opener.h"

#include <curl/curl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/core/white_space.h"

namespace rt {
namespace {

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A non-empty value made only of unreserved characters and %XX escapes.
bool isPercentEncoded(std::string_view value) {
    if (value.empty()) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        if (isUnreserved(c)) continue;
        // An escape needs two more bytes: in "a%20" the % is at 1 and 1 + 2 < 4, so it passes,
        // while "a%2" has size 3 and is refused. The casts matter because isxdigit is undefined
        // for negative values.
        if (c != '%' || i + 2 >= value.size() || !std::isxdigit(static_cast<unsigned char>(value[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(value[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

// Owns one libcurl URL handle; copying is deleted because two owners would free it twice. The
// handle is null when curl_url runs out of memory, so acceptable checks it first.
struct CurlUrl {
    CURLU* handle = curl_url();
    ~CurlUrl() { curl_url_cleanup(handle); }
    CurlUrl() = default;
    CurlUrl(const CurlUrl&) = delete;
    CurlUrl& operator=(const CurlUrl&) = delete;

    // The part as written in the URL (not decoded); nothing when it is absent.
    std::optional<std::string> part(CURLUPart which) const {
        char* text = nullptr;
        if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string out(text);
        curl_free(text);
        return out;
    }
};

// The store's two forms, a game's page ("id=VALUE") and a publisher's games
// ("q=pub:VALUE"), each field once, with further "name=value" fields (a
// referrer, say); every name and value percent-encoded.
bool isMarketForm(const CurlUrl& url) {
    // acceptable rebuilds store links from host and query alone, so a link with one of these parts
    // is refused instead of silently losing it.
    for (CURLUPart absent : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_PORT, CURLUPART_FRAGMENT})
        if (url.part(absent)) return false;
    auto host = url.part(CURLUPART_HOST), path = url.part(CURLUPART_PATH), query = url.part(CURLUPART_QUERY);
    if (!host || !query || (path && *path != "/" && !path->empty())) return false;
    const std::string_view required = *host == "details" ? "id=" : *host == "search" ? "q=pub:" : "";
    if (required.empty()) return false;
    const std::string_view requiredName = required.substr(0, required.find('='));
    const std::string_view fields = *query;
    int found = 0;
    for (size_t start = 0;;) {
        const size_t amp = fields.find('&', start);
        const std::string_view field = fields.substr(start, amp == std::string_view::npos ? amp : amp - start);
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos || !isPercentEncoded(field.substr(0, eq))) return false;
        if (field.substr(0, eq) == requiredName) {
            // A repeat of the required field is refused even when well formed: "id=a&id=b" fails
            // when found reaches 2. An empty value fails in isPercentEncoded, and "q=shoes" fails
            // for lacking the "q=pub:" start.
            if (++found > 1 || !field.starts_with(required) || !isPercentEncoded(field.substr(required.size())))
                return false;
        } else if (eq + 1 < field.size() && !isPercentEncoded(field.substr(eq + 1))) {
            return false;
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return found == 1;
}

}  // namespace

std::string percentEncoded(std::string_view text) {
    if (text.empty()) return {};  // a length of 0 would make libcurl read up to a NUL
    char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::optional<std::string> UrlOpener::acceptable(std::string_view url) {
    url = trimmedSpace(url);  // links in downloaded files come with the lines around them
    // Besides line breaks inside the link, this refuses an embedded NUL, at which c_str() below
    // would end the URL early.
    if (hasControl(url)) return std::nullopt;
    CurlUrl parsed;
    if (!parsed.handle ||
        curl_url_set(parsed.handle, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto scheme = parsed.part(CURLUPART_SCHEME);
    if (!scheme) return std::nullopt;
    if (*scheme == "http" || *scheme == "https") {
        auto host = parsed.part(CURLUPART_HOST);
        if (!host || host->empty()) return std::nullopt;
        // "https://bank.example@evil.example/" shows one host and opens another.
        if (parsed.part(CURLUPART_USER) || parsed.part(CURLUPART_PASSWORD)) return std::nullopt;
        return parsed.part(CURLUPART_URL);
    }
    if (*scheme == "market" && isMarketForm(parsed))
        return "market://" + *parsed.part(CURLUPART_HOST) + "?" + *parsed.part(CURLUPART_QUERY);
    return std::nullopt;
}

bool UrlOpener::open(std::string_view url) {
    std::optional<std::string> accepted = acceptable(url);
    if (!accepted) {
        // Control characters are replaced in a copy so that a refused link cannot spread over
        // several log lines.
        std::string shown(url);
        std::replace_if(
            shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        trace("open url refused: " + shown);
        return false;
    }
    return launcher_->launch(*accepted);
}

bool HeadlessUrlLauncher::launch(const std::string& url) {
    trace("open url: " + url);
    return true;
}

XdgOpenLauncher::~XdgOpenLauncher() {
    // children_ is destroyed only after this body, so those still running can be named below.
    reap(1000);
    for (const std::string& url : children_.running())
        trace("open url: xdg-open still running for " + url + "; its outcome is not known");
}

namespace {

void logFailedXdgOpen(const std::string& url, int status) {
    // Exit code 0 logs nothing. WEXITSTATUS has meaning only after WIFEXITED, and WTERMSIG only
    // after WIFSIGNALED.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        trace("open url: xdg-open failed for " + url + ": exit code " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        trace("open url: xdg-open failed for " + url + ": signal " + std::to_string(WTERMSIG(status)));
}

}  // namespace

void XdgOpenLauncher::reap(int waitMs) { children_.reap(waitMs, logFailedXdgOpen); }

void XdgOpenLauncher::awaitChildren() { children_.reapAll(logFailedXdgOpen); }

bool XdgOpenLauncher::launch(const std::string& url) {
    reap(0);
    // A failure to start comes back as an errno code; success means only that xdg-open was
    // started.
    int rc = children_.spawn({"xdg-open", url}, url);
    if (rc != 0) {
        trace("open url: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    return true;
}

}  // namespace rt
