#pragma once
// A library held in memory, file name to text, for loader tests.
#include <map>
#include <string>

#include "runtime/art/art_loader.h"

namespace rt::art::testing {

inline FileSource memorySource(const std::map<std::string, std::string>& files) {
    return {[&files](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            [&files](const std::string& path) { return files.contains(path); }};
}

}  // namespace rt::art::testing
