#include "runtime/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/core/log.h"

extern char** environ;

namespace rt {

std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

bool UrlOpener::acceptable(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}

bool UrlOpener::open(std::string_view url) {
    if (!acceptable(url)) {
        std::string shown(url);
        std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        trace("open url refused: " + shown);
        return false;
    }
    return launcher_->launch(std::string(url));
}

bool HeadlessUrlLauncher::launch(const std::string& url) {
    trace("open url: " + url);
    return true;
}

XdgOpenLauncher::~XdgOpenLauncher() { reapFinished(); }

void XdgOpenLauncher::reapFinished() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgOpenLauncher::launch(const std::string& url) {
    reapFinished();
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        trace("open url: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace rt
