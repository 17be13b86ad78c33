#pragma once
// Numeric properties readable and writable by name ("x", "y", "scaleX",
// "scaleY", "rotation", "alpha", "width", "height" and any dynamic numeric
// field). Tweens and the framework's animation runner drive objects through it.
#include <optional>
#include <string_view>

namespace rt {

class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    // Empty when the object has no such numeric property.
    virtual std::optional<double> getNumber(std::string_view name) const = 0;
    // False when the object has no such numeric property.
    virtual bool setNumber(std::string_view name, double value) = 0;
};

}  // namespace rt
