/*
 * Gives typed, range-checked access to one JSON object and turns each problem into an ArtError
 * instead of an exception. The getters go through get(), which notes the key as read; finish()
 * then compares the object's keys with those notes, so it must come after the last getter. Errors
 * pass through a shared Diagnostics, which adds the file and the current symbol, while the reader
 * adds its own path in front of the key.
 */
#include "runtime/art/field_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace rt::art {

std::string ArtError::text() const {
    std::string t = "art: " + file;
    if (!symbol.empty()) t += ": symbol '" + symbol + "'";
    if (!field.empty()) t += ": field '" + field + "'";
    return t + ": " + message;
}

void Diagnostics::error(std::string field, std::string message) {
    out_.push_back({file_, symbol_, std::move(field), std::move(message)});
    // Counts this object's own errors, since out_ may already hold those of other files. A caller
    // can compare the count before and after a step to learn whether it failed.
    ++count_;
}

std::string itemField(std::string_view listField, size_t index) {
    return std::string(listField) + '[' + std::to_string(index) + ']';
}

FieldReader::FieldReader(const json& value, Diagnostics& diagnostics, std::string path)
    : object_(value.is_object() ? &value : nullptr), diagnostics_(diagnostics), path_(std::move(path)) {
    if (!object_) diagnostics_.error(path_, "expected an object");
}

bool FieldReader::has(std::string_view key) const { return object_ && object_->contains(key); }

const json* FieldReader::get(std::string_view key) {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) return nullptr;
    // Keeps a view of the document's own key, not of the argument, which may be a temporary. The
    // document must therefore outlive the reader.
    read_.push_back(it.key());
    return &*it;
}

std::string FieldReader::field(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void FieldReader::error(std::string_view key, std::string message) {
    diagnostics_.error(field(key), std::move(message));
}

namespace {
std::string rangeText(double min, double max) {
    auto fmt = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and becomes "0.5". For
        // 1000 the trimming stops at the point, which keeps the number's own zeros, and the next
        // line drops the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return fmt(min) + ".." + fmt(max);
}
}  // namespace

std::optional<double> FieldReader::number(std::string_view key, double min, double max) {
    const json* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        error(key, "expected a number");
        return std::nullopt;
    }
    double d = v->get<double>();
    // The finite test is needed because NaN compares false with both limits and would pass them.
    if (!std::isfinite(d) || d < min || d > max) {
        error(key, "must be in " + rangeText(min, max));
        return std::nullopt;
    }
    return d;
}

double FieldReader::number(std::string_view key, double fallback, double min, double max) {
    // The fallback is not checked against the range, so a caller may use a value outside it to
    // mean "absent".
    return number(key, min, max).value_or(fallback);
}

std::optional<int> FieldReader::integer(std::string_view key, int min, int max) {
    const json* v = get(key);
    if (!v) return std::nullopt;
    double d = v->is_number() ? v->get<double>() : NAN;
    // Judged by value, so 3.0 counts as whole and 2.5 does not.
    if (!v->is_number() || !std::isfinite(d) || std::floor(d) != d) {
        error(key, "expected a whole number");
        return std::nullopt;
    }
    if (d < min || d > max) {
        error(key, "must be in " + rangeText(min, max));
        return std::nullopt;
    }
    // The range check above keeps this cast from overflowing int.
    return static_cast<int>(d);
}

int FieldReader::integer(std::string_view key, int fallback, int min, int max) {
    return integer(key, min, max).value_or(fallback);
}

bool FieldReader::boolean(std::string_view key, bool fallback) {
    const json* v = get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        error(key, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::optional<std::string> FieldReader::string(std::string_view key) {
    const json* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        error(key, "expected a string");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::string FieldReader::string(std::string_view key, std::string fallback) {
    return string(key).value_or(std::move(fallback));
}

std::optional<uint32_t> parseColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (char ch : text.substr(1)) {
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return std::nullopt;
        // "#102030" runs through 1, 16, 258, 4128, 66051 and ends at 1056816, which is 0x102030.
        rgb = rgb * 16 + uint32_t(digit);
    }
    return rgb;
}

std::optional<uint32_t> FieldReader::color(std::string_view key) {
    auto text = string(key);
    if (!text) return std::nullopt;
    auto rgb = parseColor(*text);
    // Only malformed text is reported here; string() has already dealt with a wrong type, and an
    // absent field is no error.
    if (!rgb) error(key, "expected a colour \"#RRGGBB\"");
    return rgb;
}

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path p{std::string(path)};
    // The root name is tested separately because a Windows path such as "C:x" has one without
    // being absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole path parts, so "a/../b" is refused but "a..b.png" passes.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::string> FieldReader::relativePath(std::string_view key) {
    auto text = string(key);
    if (!text) return std::nullopt;
    if (!isSafeRelativePath(*text)) {
        error(key, "must be a relative path inside the library, without \"..\"");
        return std::nullopt;
    }
    return text;
}

void FieldReader::finish() {
    if (!object_) return;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        if (std::find(read_.begin(), read_.end(), std::string_view(it.key())) == read_.end())
            diagnostics_.error(field(it.key()), "unknown field");
    }
}

}  // namespace rt::art
