/*
 * Handles NaN, the infinities and zero by hand, then has std::to_chars write the shortest text
 * that reads back as the same double.
 */
#include "runtime/core/number_text.h"

#include <charconv>
#include <cmath>

namespace rt {

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}

}  // namespace rt
