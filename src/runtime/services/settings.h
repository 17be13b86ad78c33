#pragma once
// Settings: a flat JSON object of named values. The caller supplies every key
// with its compiled default (the runtime knows no values of its own); a
// settings file and command-line assignments may override them, each value
// keeping its default's type. Bad input is logged and the previous value kept.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Asking for a key that has no default, or under the wrong type: a program error.
class SettingsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline constexpr int kMaxSettingsDepth = 64;
inline constexpr long kMaxSettingsFileBytes = 1L << 20;

// A settings file's JSON object, or nothing with `error` set: a folder, a FIFO
// or device, a file that cannot be read or is over 1 MiB, text that is not
// UTF-8, not a JSON object or nested deeper than kMaxSettingsDepth.
std::optional<nlohmann::json> readSettingsFile(const std::filesystem::path& file, std::string& error);

class Settings {
public:
    // `defaults` must be a JSON object; its value types are the settings' types.
    explicit Settings(nlohmann::json defaults);

    // Applies every well-typed known key of a JSON object file. A file that
    // cannot be read or parsed changes nothing; false when anything was refused.
    bool loadFile(const std::filesystem::path& file);
    // "key=value": value as JSON when that matches the key's type, else as text
    // for a text setting. False (logged) when refused.
    bool assign(std::string_view assignment);

    std::string text(std::string_view key) const;
    int64_t integer(std::string_view key) const;
    double number(std::string_view key) const;
    bool flag(std::string_view key) const;
    std::vector<std::string> textList(std::string_view key) const;

    const nlohmann::json& values() const { return values_; }

private:
    bool apply(const std::string& key, const nlohmann::json& value, std::string_view origin);
    const nlohmann::json& lookup(std::string_view key) const;

    nlohmann::json values_;
};

}  // namespace rt
