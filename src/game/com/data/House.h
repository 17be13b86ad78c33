#pragma once
// A village house and whether its door is open.
#include <string>

namespace com::data {

struct House {
    std::string nume;
    bool unloacked = true;

    bool operator==(const House&) const = default;
};

}  // namespace com::data
