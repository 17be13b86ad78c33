#pragma once
// Effects on the effects player. A sound the art lacks is logged and skipped,
// so what it accompanies goes on without it.
#include <string>

namespace com::screens {

class EffectSound {
public:
    EffectSound() = delete;

    // Plays the sound `repeats` times (once by default); false (logged) when the
    // art has no sound of that name.
    static bool play(const std::string& name, int repeats = 1);
    static void stop(const std::string& name);
};

}  // namespace com::screens
