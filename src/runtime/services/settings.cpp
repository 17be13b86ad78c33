/*
 * Keeps a JSON object of defaults and lets file values and assignments replace them, all through
 * apply(), which refuses unknown keys and values of another type. A file passes several stages,
 * each of which can stop it: file kind and size, UTF-8, JSON of bounded depth, an object at the
 * top. Bad input from outside is logged and gives false, whereas the getters throw SettingsError,
 * since a wrong key or type there is the program's mistake. Later values win, so the order of
 * loadFile() and assign() calls matters.
 */
#include "runtime/services/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/core/log.h"
#include "runtime/services/value.h"

namespace rt {
namespace {

using nlohmann::json;

// An empty array counts as a text list, so a default of [] accepts nothing but text lists, and a
// text list can be emptied with [].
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
    // Floats are tested before numbers in general, because is_number() holds for both. A default
    // of 1.5 accepts 2, but a default of 2 refuses even 2.0, which parses as a float.
    if (current.is_number_float()) return value.is_number();
    if (current.is_number()) return value.is_number_integer() || value.is_number_unsigned();
    if (current.is_string()) return value.is_string();
    if (isTextList(current)) return isTextList(value);
    // Other arrays, objects and null are compared by kind alone; their contents are not looked at.
    return current.type() == value.type();
}

std::string typeName(const json& v) { return isTextList(v) ? "text list" : v.type_name(); }

// A refusal shows only the start of a value: a settings file may hold megabytes.
constexpr size_t kShownValueLength = 80;

std::string shownValue(const json& v) {
    std::string text = jsonText(v);
    if (text.size() <= kShownValueLength) return text;
    // `cut` is the first byte left out. If a three-byte character fills bytes 79 to 81, byte 80 is
    // a continuation byte, so the cut moves back to 79 and the character is dropped whole.
    size_t cut = kShownValueLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return text.substr(0, cut) + "...";
}

// JSON text, refusing deep nesting before anything recurses over it.
enum class Parsed { Ok, NotJson, TooDeep };

Parsed parseJson(std::string_view text, json& out) {
    bool tooDeep = false;
    out = json::parse(
        text,
        [&](int depth, json::parse_event_t event, json&) {
            // The outermost object or array starts at depth 0, so 64 levels pass and the start of
            // the 65th sets the flag.
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= kMaxSettingsDepth)
                tooDeep = true;
            // Returning false discards the value but does not stop the parser, which reads on to
            // the end without building anything deeper.
            return !tooDeep;
        },
        /*allow_exceptions=*/false);
    // Tested before is_discarded(), so text that is both too deep and malformed further on is
    // reported as too deep.
    if (tooDeep) {
        out = json();
        return Parsed::TooDeep;
    }
    return out.is_discarded() ? Parsed::NotJson : Parsed::Ok;
}

const std::string kTooDeep = "nests deeper than " + std::to_string(kMaxSettingsDepth) + " levels";

// The whole of a regular file of at most kMaxSettingsFileBytes; FIFOs and
// devices are refused before a read could block or never end.
std::optional<std::string> readSmallRegularFile(const std::filesystem::path& file, std::string& error) {
    error.clear();
    // O_NONBLOCK lets the open of a FIFO without a writer return at once. The checks below use the
    // open descriptor, not the path, so the file checked is the file read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // errno is looked at before close(), which may change it.
        error = fd >= 0 || errno != EISDIR ? "cannot be read" : "is a folder";
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    std::string text;
    if (S_ISDIR(st.st_mode)) error = "is a folder";
    else if (!S_ISREG(st.st_mode)) error = "is not a regular file";
    else if (st.st_size > kMaxSettingsFileBytes) error = "is larger than 1 MiB";
    else {
        // One byte more than the limit, so that a file that grew after fstat() is noticed:
        // 1,048,577 bytes read means too large.
        text.resize(size_t(kMaxSettingsFileBytes) + 1);
        size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot be read";
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        text.resize(got);
        if (error.empty() && got > size_t(kMaxSettingsFileBytes)) error = "is larger than 1 MiB";
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return text;
}

}  // namespace

Settings::Settings(json defaults) : values_(std::move(defaults)) {
    if (!values_.is_object()) throw SettingsError("settings defaults must be a JSON object");
}

bool Settings::apply(const std::string& key, const json& value, std::string_view origin) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        trace("settings: " + std::string(origin) + ": unknown key \"" + key + "\" ignored");
        return false;
    }
    // Once the type passes, an integer given for a float setting is stored as a double, so the
    // default's type survives: 2 over 1.5 becomes 2.0, and a later 2.5 is still accepted.
    if (!sameType(*it, value)) {
        trace("settings: " + std::string(origin) + ": \"" + key + "\" must be a " + typeName(*it) + ", not " +
              shownValue(value) + "; keeping " + shownValue(*it));
        return false;
    }
    *it = it->is_number_float() ? json(value.get<double>()) : value;
    return true;
}

std::optional<json> readSettingsFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = readSmallRegularFile(file, error);
    if (!text) return std::nullopt;
    if (!isValidUtf8(*text)) {
        error = "is not UTF-8 text";
        return std::nullopt;
    }
    json parsed;
    Parsed outcome = parseJson(*text, parsed);
    if (outcome != Parsed::Ok || !parsed.is_object()) {
        error = outcome == Parsed::TooDeep ? kTooDeep : "is not a JSON object";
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
    // apply() stands to the left of && so that the remaining keys are still tried after one is
    // refused.
    for (const auto& [key, value] : parsed->items()) all = apply(key, value, file.string()) && all;
    return all;
}

bool Settings::assign(std::string_view assignment) {
    auto eq = assignment.find('=');
    // Only the first = divides, so a=b=c gives the key a the value b=c. An empty key is refused,
    // an empty value is not.
    if (eq == std::string_view::npos || eq == 0) {
        trace("settings: \"" + std::string(assignment) + "\" is not key=value");
        return false;
    }
    std::string key(assignment.substr(0, eq));
    std::string raw(assignment.substr(eq + 1));
    json value;
    Parsed outcome = parseJson(raw, value);
    auto it = values_.find(key);
    bool textSetting = it != values_.end() && it->is_string();
    if (outcome == Parsed::TooDeep && !textSetting) {
        trace("settings: command line: \"" + key + "\" " + kTooDeep + "; refused");
        return false;
    }
    // A text setting takes 12 or true as the characters typed, and "x" in JSON quotes as x without
    // them. For another setting, a word that is not JSON becomes text here and is then refused by
    // apply() for its type.
    if (outcome != Parsed::Ok || (textSetting && !value.is_string())) value = raw;
    return apply(key, value, "command line");
}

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
    if (!v.is_number_integer() && !v.is_number_unsigned())
        throw SettingsError("setting \"" + std::string(key) + "\" is not an integer");
    return v.get<int64_t>();
}

// Integer settings can be read here too, while integer() refuses a float setting.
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
