#pragma once
// Item width and spacing of one category's item list, where it differs from the default.
#include <string>

namespace com::data {

struct SpecialWidth {
    std::string nume;
    int width = 0;
    int distance = 0;

    bool operator==(const SpecialWidth&) const = default;
};

}  // namespace com::data
