/*
 * Passes trace lines to one process-wide sink that can be swapped; LogCapture installs itself on
 * construction and puts the previous sink back on destruction.
 */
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
}  // namespace

void trace(std::string_view line) {
    // An empty sink drops the line instead of throwing.
    if (sink()) sink()(line);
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
