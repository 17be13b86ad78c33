#pragma once
// The one trace sink. The game's log lines go through `trace`; the default sink
// writes to standard error, the headless driver and tests install their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using LogSink = std::function<void(std::string_view line)>;

// Every URL's user information ("user:password@") in a line is written as "***@".
void trace(std::string_view line);
std::string withoutUrlUserInfo(std::string_view line);
// Replaces the sink; returns the previous one so that it can be restored.
LogSink setLogSink(LogSink sink);

// Captures every trace line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace rt
