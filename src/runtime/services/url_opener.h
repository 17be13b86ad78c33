#pragma once
// Opening links outside the app. Every URL is parsed by libcurl, white space
// around it trimmed; only http and https with a host and no user information,
// and the store's forms "market://details?id=VALUE" and
// "market://search?q=pub:VALUE" with a percent-encoded VALUE (and further
// percent-encoded "name=value" fields) are opened, in their parsed form;
// anything else is refused and logged. The launcher does the opening: xdg-open
// on the desktop, the log alone in headless runs, a recorder in tests.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/services/child_processes.h"

namespace rt {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const std::string& url) = 0;
};

// Starts `xdg-open URL` (found on PATH) with an argument vector, never a shell.
// Finished children are reaped at the next launch and at destruction (which
// waits a moment for those still running); a failed one is logged.
class XdgOpenLauncher final : public UrlLauncher {
public:
    ~XdgOpenLauncher() override;
    bool launch(const std::string& url) override;
    // Waits until every xdg-open started so far has ended; logs the failed ones.
    void awaitChildren();

private:
    // Reaps the children that have ended, waiting up to `waitMs` for them; logs the failed ones.
    void reap(int waitMs);
    ChildProcesses children_;
};

// Headless runs: only logs "open url: " + URL.
class HeadlessUrlLauncher final : public UrlLauncher {
public:
    bool launch(const std::string& url) override;
};

// Test double.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool launch(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

// `text` with every byte but letters, digits and -._~ as %XX, to go into a URL.
std::string percentEncoded(std::string_view text);

class UrlOpener {
public:
    explicit UrlOpener(std::shared_ptr<UrlLauncher> launcher) : launcher_(std::move(launcher)) {}
    // False when refused (logged) or when the launcher failed.
    bool open(std::string_view url);
    // The URL as it is opened, or nothing when it is refused.
    static std::optional<std::string> acceptable(std::string_view url);

private:
    std::shared_ptr<UrlLauncher> launcher_;
};

}  // namespace rt
