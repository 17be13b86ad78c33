/*
 * Holds settings whose keys and types are fixed by the defaults given at construction. A settings
 * file and command-line assignments both go through apply, which can only replace an existing
 * value with one of a fitting type, so a later source overrides an earlier one. Bad input from
 * those sources is logged and leaves the current value, whereas a getter asking for an undefined
 * key or the wrong type throws.
 */
#include "runtime/services/settings.h"

#include <fstream>

#include "runtime/core/log.h"
#include "runtime/services/value.h"

namespace rt {
namespace {

using nlohmann::json;

// An empty array counts as a text list, so a default of [] accepts only arrays of strings.
bool isTextList(const json& v) {
    if (!v.is_array()) return false;
    for (const auto& item : v)
        if (!item.is_string()) return false;
    return true;
}

// Whether `value` may replace `current`; integers may stand for numbers, but
// not the other way round.
bool sameType(const json& current, const json& value) {
    if (current.is_boolean()) return value.is_boolean();
    // Floats are tested before numbers in general, which leaves only integers for the next line. A
    // default of 1.5 accepts 2, but a default of 3 refuses 2.5.
    if (current.is_number_float()) return value.is_number();
    if (current.is_number()) return value.is_number_integer() || value.is_number_unsigned();
    if (current.is_string()) return value.is_string();
    if (isTextList(current)) return isTextList(value);
    return current.type() == value.type();
}

std::string typeName(const json& v) { return isTextList(v) ? "text list" : v.type_name(); }

}  // namespace

Settings::Settings(json defaults) : values_(std::move(defaults)) {
    if (!values_.is_object()) throw SettingsError("settings defaults must be a JSON object");
}

// An integer given for a float setting is stored as a double, so 2 becomes 2.0. Otherwise the
// setting would turn into an integer one and refuse 2.5 the next time.
bool Settings::apply(const std::string& key, const json& value, std::string_view origin) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        trace("settings: " + std::string(origin) + ": unknown key \"" + key + "\" ignored");
        return false;
    }
    if (!sameType(*it, value)) {
        trace("settings: " + std::string(origin) + ": \"" + key + "\" must be a " + typeName(*it) + ", not " +
              jsonText(value) + "; keeping " + jsonText(*it));
        return false;
    }
    *it = it->is_number_float() ? json(value.get<double>()) : value;
    return true;
}

std::optional<json> readSettingsFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Checked separately because opening a folder as a stream can succeed on Linux, with only the
    // reading failing.
    if (std::filesystem::is_directory(file, ec)) {
        error = "is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (!isValidUtf8(text)) {
        error = "is not UTF-8 text";
        return std::nullopt;
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error gives a discarded value. An empty file ends here too,
    // since empty text is not valid JSON.
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

bool Settings::loadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<json> parsed = readSettingsFile(file, error);
    if (!parsed) {
        trace("settings: " + file.string() + " " + error + "; keeping the defaults");
        return false;
    }
    bool all = true;
    // The call to apply stands left of "&&" so that it runs for each key even after one has
    // failed. Good keys take effect although the result is then false.
    for (const auto& [key, value] : parsed->items()) all = apply(key, value, file.string()) && all;
    return all;
}

// Splits at the first "=", so the value may contain more of them, but the key may not be empty.
bool Settings::assign(std::string_view assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        trace("settings: \"" + std::string(assignment) + "\" is not key=value");
        return false;
    }
    std::string key(assignment.substr(0, eq));
    std::string raw(assignment.substr(eq + 1));
    json value = json::parse(raw, nullptr, /*allow_exceptions=*/false);
    auto it = values_.find(key);
    bool textSetting = it != values_.end() && it->is_string();
    // Text that is not JSON is taken literally, so name=hello needs no quotes. For a text setting,
    // name=42 also stays the text "42" instead of becoming a number, while name="42" parses as a
    // JSON string and loses its quotes.
    if (value.is_discarded() || (textSetting && !value.is_string())) value = raw;
    return apply(key, value, "command line");
}

// The reference points into the stored values, so the getters copy out of it before returning.
const json& Settings::lookup(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) throw SettingsError("setting \"" + std::string(key) + "\" has no default");
    return *it;
}

std::string Settings::text(std::string_view key) const {
    const json& v = lookup(key);
    if (!v.is_string()) throw SettingsError("setting \"" + std::string(key) + "\" is not text");
    return v.get<std::string>();
}

int64_t Settings::integer(std::string_view key) const {
    const json& v = lookup(key);
    // A float setting throws here even if it holds a whole value such as 2.0; number() reads both
    // kinds.
    if (!v.is_number_integer() && !v.is_number_unsigned())
        throw SettingsError("setting \"" + std::string(key) + "\" is not an integer");
    return v.get<int64_t>();
}

double Settings::number(std::string_view key) const {
    const json& v = lookup(key);
    if (!v.is_number()) throw SettingsError("setting \"" + std::string(key) + "\" is not a number");
    return v.get<double>();
}

bool Settings::flag(std::string_view key) const {
    const json& v = lookup(key);
    if (!v.is_boolean()) throw SettingsError("setting \"" + std::string(key) + "\" is not a Boolean");
    return v.get<bool>();
}

std::vector<std::string> Settings::textList(std::string_view key) const {
    const json& v = lookup(key);
    if (!isTextList(v)) throw SettingsError("setting \"" + std::string(key) + "\" is not a text list");
    return v.get<std::vector<std::string>>();
}

}  // namespace rt
