#pragma once
// Splits a symbol or child name of letters followed by a number (dress12) into
// its two parts.
#include <string>
#include <string_view>

namespace com::utils {

class publicMethods {
public:
    publicMethods() = delete;

    // The digits 1 to 9 and the last character, read as a decimal number (0 when they are not one).
    static int getNumber(std::string_view name);
    // Every character but the digits 1 to 9 and the last one.
    static std::string getName(std::string_view name);
};

}  // namespace com::utils
