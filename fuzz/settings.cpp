// Any bytes as a settings file and, line by line, as --set assignments: a bad
// file or assignment is refused and logged, and every setting keeps its type.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/core/log.h"
#include "runtime/services/settings.h"

namespace {

nlohmann::json defaults() {
    return {{"applicationId", "com.example"},
            {"timeoutMs", 1000},
            {"volume", 0.5},
            {"offline", false},
            {"hosts", {"a", "b"}},
            {"table", {{"k", 1}}}};
}

// One file for the whole run, removed when the fuzzer exits.
struct ScratchFile {
    std::string path = "/tmp/lirabelle-fuzz-settings-" + std::to_string(getpid()) + ".json";
    ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchFile() {
    static const ScratchFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));

    rt::Settings settings(defaults());
    settings.loadFile(scratchFile());
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        settings.assign(text.substr(start, end - start));
        start = end + 1;
    }
    // Reading every setting back under its own type must not throw.
    volatile size_t sink = settings.text("applicationId").size() + size_t(settings.integer("timeoutMs")) +
                           size_t(settings.flag("offline")) + settings.textList("hosts").size();
    (void)settings.number("volume");
    (void)sink;
    return 0;
}
