#pragma once
// Opening links outside the app. Only http, https and market URLs are opened;
// anything else is refused and logged. The launcher does the opening: xdg-open
// on the desktop, the log alone in headless runs, a recorder in tests.
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace rt {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const std::string& url) = 0;
};

// Starts `xdg-open URL` (found on PATH) with an argument vector, never a shell.
// Finished children are reaped at the next launch and at destruction.
class XdgOpenLauncher final : public UrlLauncher {
public:
    ~XdgOpenLauncher() override;
    bool launch(const std::string& url) override;

private:
    void reapFinished();
    std::vector<pid_t> children_;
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

// Percent-encodes every byte but the unreserved letters, digits and "-._~",
// so that a text can stand as one query value of a URL.
std::string urlEncode(std::string_view text);

class UrlOpener {
public:
    explicit UrlOpener(std::shared_ptr<UrlLauncher> launcher) : launcher_(std::move(launcher)) {}
    // False when refused (logged) or when the launcher failed.
    bool open(std::string_view url);
    // http, https or market scheme (any case), and no control characters.
    static bool acceptable(std::string_view url);

private:
    std::shared_ptr<UrlLauncher> launcher_;
};

}  // namespace rt
