#include "com/utils/publicMethods.h"

#include <charconv>
#include <limits>

namespace com::utils {

namespace {
bool isNonZeroDigit(char c) { return c >= '1' && c <= '9'; }
}  // namespace

// The last character is always taken as part of the number, so that the 0 of
// dress10 counts while a 0 inside the letters does not.
int publicMethods::getNumber(std::string_view name) {
    std::string kept;
    for (size_t i = 0; i < name.size(); ++i) {
        if (isNonZeroDigit(name[i]) || i + 1 == name.size()) kept += name[i];
    }
    long long number = 0;
    auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), number);
    if (error != std::errc{} || end != kept.data() + kept.size() || number > std::numeric_limits<int>::max()) return 0;
    return int(number);
}

std::string publicMethods::getName(std::string_view name) {
    std::string kept;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (!isNonZeroDigit(name[i])) kept += name[i];
    }
    return kept;
}

}  // namespace com::utils
