#pragma once
// Sprites for the bursts and the finger trail, from the art that start-up
// hands to com::utils::Assets. They take no input, so taps pass through them.
#include <string_view>

#include "runtime/core/display_object.h"

namespace com::particleEffect {

class ParticleArt {
public:
    // Null without a library or for a symbol it lacks.
    static rt::DisplayObjectPtr create(std::string_view linkageName);
};

}  // namespace com::particleEffect
