#pragma once
// A sound file's playing time from its headers alone, for backends that do not
// decode (the silent one): WAV and Ogg Vorbis.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace rt {

// Null when the file cannot be read or is neither format.
std::optional<int64_t> soundFileLengthMs(const std::filesystem::path& file);

}  // namespace rt
