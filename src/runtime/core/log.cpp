#include "runtime/core/log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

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
        // The last "@" of the authority (a password may hold one), looked for in the authority
        // alone: a line may hold a whole downloaded document.
        const auto first = out.begin() + long(start), last = out.begin() + long(end);
        const auto at = std::find(std::make_reverse_iterator(last), std::make_reverse_iterator(first), '@');
        if (at != std::make_reverse_iterator(first)) out.replace(start, size_t(at.base() - 1 - first), "***");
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
    // The sink keeps a pointer to this object, so nested captures must end in reverse order.
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rt
