#pragma once
// Where the bursts and the finger trail get their sprites: the art library
// that start-up hands over. Sprites take no input, so taps pass through them.
#include <string_view>

#include "runtime/core/display_object.h"

namespace rt::art {
class ArtLibrary;
}

namespace com::particleEffect {

class ParticleArt {
public:
    // Start-up calls this once the art is loaded; null when there is none.
    static void use(const rt::art::ArtLibrary* library);
    // Null without a library or for a symbol it lacks.
    static rt::DisplayObjectPtr create(std::string_view linkageName);
};

}  // namespace com::particleEffect
