// Feeds arbitrary bytes to the art loader, as the index and as a symbol file,
// then creates every symbol that survived: nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "runtime/art/art_library.h"
#include "runtime/art/art_loader.h"
#include "runtime/core/log.h"

namespace {

// Both lambdas keep a reference to the map, so it must outlive the source, and a change to it
// shows in later reads. An absent path gives nullopt instead of throwing.
rt::art::FileSource sourceOf(const std::map<std::string, std::string>& files) {
    return {[&files](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            [&files](const std::string& path) { return files.contains(path); }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first call only, so the sink is replaced once per process
    // and not for each input.
    static const rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> files = {
        {"library.json", R"({"format": 1, "symbolFiles": ["s.json"], "sounds": [{"name": "a", "file": "a.wav"}]})"},
        {"s.json", text},
        {"a.wav", ""},
    };
    rt::art::LoadResult asSymbols = rt::art::loadLibrary("library.json", sourceOf(files));
    // s.json still holds the same bytes, so an index that names it reaches them a second time.
    // Only the library of the first load is instantiated below.
    files["library.json"] = text;
    rt::art::LoadResult asIndex = rt::art::loadLibrary("library.json", sourceOf(files));

    rt::art::ArtLibrary library(std::move(asSymbols.library), "/nonexistent");
    for (const auto& [name, symbol] : library.model().symbols) {
        auto object = library.create(name);
        (void)object;
    }
    return 0;
}
