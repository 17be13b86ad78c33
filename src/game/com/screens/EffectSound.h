#pragma once
// One-shot effects of the dress-up screen on the effects player. A sound the
// art lacks is logged and skipped, so a choice goes on without it.
#include <string>

namespace com::screens {

class EffectSound {
public:
    EffectSound() = delete;

    // Plays the sound once; false (logged) when the art has no sound of that name.
    static bool play(const std::string& name);
    static void stop(const std::string& name);
};

}  // namespace com::screens
