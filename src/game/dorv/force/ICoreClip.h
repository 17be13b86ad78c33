#pragma once
// What the screen managers need of the clip they speak through.
#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "dorv/force/CoreListener.h"

namespace dorv::force {

class ICoreClip {
public:
    virtual ~ICoreClip() = default;
    virtual void setTouch(bool on) = 0;
    // No parameters: a plain event; a list (also empty): a SpecialEvent carrying it.
    virtual void fireEvent(std::string_view type, std::optional<std::vector<std::any>> parameters = std::nullopt) = 0;
    virtual void attachEvent(std::string_view type, const CoreListener& listener) = 0;
    virtual void removeEvent(std::string_view type, const CoreListener& listener) = 0;
};

}  // namespace dorv::force
