#include "runtime/core/log.h"

#include <cstdio>

namespace rt {
namespace {
LogSink& sink() {
    // Never destroyed, so that objects torn down during exit can still log.
    static auto* s = new LogSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
    return *s;
}
bool endsAuthority(char c) {
    return c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' ||
           static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::string withoutUrlUserInfo(std::string_view line) {
    std::string out(line);
    for (size_t scheme = out.find("://"); scheme != std::string::npos; scheme = out.find("://", scheme + 3)) {
        const size_t start = scheme + 3;
        size_t end = start;
        while (end < out.size() && !endsAuthority(out[end])) ++end;
        const size_t at = out.rfind('@', end == start ? start : end - 1);
        if (at != std::string::npos && at >= start && at < end) out.replace(start, at - start, "***");
    }
    return out;
}

void trace(std::string_view line) {
    if (!sink()) return;
    // Hosts come from settings, and a user's password in one must not reach a log.
    if (line.find("://") == std::string_view::npos) sink()(line);
    else sink()(withoutUrlUserInfo(line));
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rt
