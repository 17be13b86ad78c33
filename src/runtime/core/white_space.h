#pragma once
// White space around a text: spaces, tabs, line ends, form and line feeds (the
// C locale's isspace), as downloaded documents and typed settings carry it.
#include <string_view>

namespace rt {

inline std::string_view trimmedSpace(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace rt
