#pragma once
// How the ad documents' values read: integers cut toward zero to 32 bits,
// reals, and the numbered entries of the house-ad documents.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/services/xml_reader.h"

namespace ads {

using AdTrace = std::function<void(const std::string& line)>;

// The text as a decimal number (a sign, digits, a fraction) cut toward zero to
// a 32-bit integer, wrapping modulo 2^32; 0 for a text that is not one.
int32_t integerValue(std::string_view text);
// The text as a real number; NaN for a text that is not a number (or none).
double realValue(std::string_view text);

struct HouseAdEntry {
    std::string image;
    std::string link;
};

// A hostile document cannot make the house ads keep or request without bound.
inline constexpr size_t kMaxHouseAdEntries = 100;

struct NumberedEntries {
    std::vector<HouseAdEntry> entries;
    size_t leftOut = 0;  // numbered entries past the cap
};

// `prefix`1, `prefix`2, ... up to the first number that has no element (the
// first element of each name counts), at most `cap` of them; read in one pass
// over root's children.
NumberedEntries numberedEntries(const rt::XmlElement& root, const std::string& prefix, size_t cap = kMaxHouseAdEntries);

}  // namespace ads
