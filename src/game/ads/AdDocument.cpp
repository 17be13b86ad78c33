/*
 * Reads numbers and numbered entries out of ad documents without throwing on bad text. Integers go
 * through a strict decimal reader and fall back to 0, reals go through strtod and fall back to
 * NaN, and unusable element names are passed over.
 */
#include "ads/AdDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/core/white_space.h"

namespace ads {

double realValue(std::string_view text) {
    // strtod needs a terminated string, hence the copy. The end test then rejects trailing text:
    // "12px" gives NaN, while "1e3" is accepted as 1000.
    std::string number(rt::trimmedSpace(text));
    if (number.empty()) return std::numeric_limits<double>::quiet_NaN();
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

namespace {

// An optional sign, then digits with an optional fraction: no exponent, no hex,
// no "inf" or "nan"; NaN for anything else.
double decimalValue(std::string_view text) {
    text = rt::trimmedSpace(text);
    std::string_view digits = text;
    // The sign is taken off here because from_chars does not accept a plus; a minus is put back at
    // the return.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const size_t point = digits.find('.');
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // Asks for at least one digit besides the point, so "5." and ".5" pass and "." or an empty
    // text does not.
    const bool wellFormed = digits.size() > (point == std::string_view::npos ? 0u : 1u) &&
                            allDigits(digits.substr(0, point)) &&
                            (point == std::string_view::npos || allDigits(digits.substr(point + 1)));
    if (!wellFormed) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return text.front() == '-' ? -value : value;
}

}  // namespace

int32_t integerValue(std::string_view text) {
    double value = decimalValue(text);
    if (!std::isfinite(value)) return 0;
    // Converting a double outside the target's range is undefined, so the value is first brought
    // into 0 to 2^32 - 1. "-1.9" becomes -1, then 4294967295, which reads as -1; "4294967298"
    // gives 2.
    double whole = std::fmod(std::trunc(value), 4294967296.0);
    if (whole < 0) whole += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(whole));
}

NumberedEntries numberedEntries(const rt::XmlElement& root, const std::string& prefix, size_t cap) {
    // byNumber points into this vector, so it must stay alive and unchanged until the entries are
    // copied.
    const std::vector<rt::XmlElement> children = root.children();
    // An unbroken run from 1 is at most as long as the children, so larger numbers never count.
    std::vector<const rt::XmlElement*> byNumber(children.size() + 1, nullptr);
    for (const rt::XmlElement& child : children) {
        const std::string name = child.name();
        // Names no longer than the prefix are skipped, which also guarantees digits.front() below
        // a character.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        // Only the plain form: "b01" and "b1.0" are not "b1".
        if (digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        size_t number = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec != std::errc{} || end != digits.data() + digits.size() || number >= byNumber.size()) continue;
        if (!byNumber[number]) byNumber[number] = &child;
    }
    NumberedEntries found;
    // Stops at the first gap: b1, b2 and b4 give two entries. Past the cap it goes on counting, so
    // the caller can log how many were left out.
    for (size_t number = 1; number < byNumber.size() && byNumber[number]; ++number) {
        if (found.entries.size() == cap) {
            ++found.leftOut;
            continue;
        }
        found.entries.push_back({byNumber[number]->attribute("image"), byNumber[number]->attribute("link")});
    }
    return found;
}

}  // namespace ads
