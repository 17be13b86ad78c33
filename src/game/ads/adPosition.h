#pragma once
// The two banner positions.

namespace ads {

class adPosition {
public:
    static constexpr const char* TOP = "top";
    static constexpr const char* BOTTOM = "bottom";
};

}  // namespace ads
