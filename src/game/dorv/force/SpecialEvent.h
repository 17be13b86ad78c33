#pragma once
// The framework's event with one parameter value besides its type; a copy
// keeps type, parameter, bubbles and cancelable.
#include "runtime/core/event.h"

namespace dorv::force {

class SpecialEvent : public rt::ParameterEvent {
public:
    using rt::ParameterEvent::ParameterEvent;
};

}  // namespace dorv::force
