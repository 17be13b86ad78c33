#pragma once
// The door events of the village: a leaf of a door clip sends one on the map
// when its door has opened. It carries only its type.
#include <string_view>

#include "runtime/core/event.h"

namespace com::utils {

class MyEvent : public rt::Event {
public:
    static constexpr const char* DOOR_BRIDE_SELECTED = "1";
    static constexpr const char* DOOR_MAKEUP_SELECTED = "2";
    static constexpr const char* DOOR_DRESSUP_SELECTED = "3";
    static constexpr const char* DOOR_PHOTO_SELECTED = "4";
    static constexpr const char* DOOR_GAME_SELECTED = "5";

    explicit MyEvent(std::string_view type) : rt::Event(type, false, false) {}
};

}  // namespace com::utils
