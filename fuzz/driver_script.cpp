// Any bytes as a driver script: every line parses to a command, a skip or an
// error, and the numbers of a command convert as the driver converts them.
// Under the sanitizers a conversion out of range is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/driver_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    int line = 0;
    volatile uint64_t sink = 0;
    for (size_t start = 0; start <= script.size(); ++line) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        app::ParsedLine parsed = app::parseScriptLine(script.substr(start, end - start), line);
        if (auto* cmd = std::get_if<app::ScriptCommand>(&parsed)) {
            switch (cmd->verb) {
            case app::ScriptVerb::Frames:
            case app::ScriptVerb::Wait: sink = sink + uint64_t(cmd->count()); break;
            case app::ScriptVerb::Key: sink = sink + cmd->keyCode(); break;
            case app::ScriptVerb::AwaitLog:
                if (!cmd->numbers.empty()) sink = sink + uint64_t(cmd->numbers[0] * 1000);  // its limit in ms
                break;
            default: break;
            }
        } else if (auto* error = std::get_if<app::ScriptError>(&parsed)) {
            sink = sink + app::describe(*error).size();
        }
        start = end + 1;
    }
    return 0;
}
