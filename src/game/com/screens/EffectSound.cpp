/*
 * Passes effect names on to the effects player and turns its SoundNotFound into a false result;
 * other exceptions reach the caller.
 */
#include "com/screens/EffectSound.h"

#include "com/sounds/FxSound.h"
#include "runtime/core/log.h"

namespace com::screens {

bool EffectSound::play(const std::string& name) {
    try {
        sounds::FxSound::PlaySound(name, 1);
        return true;
    } catch (const sounds::SoundNotFound&) {
        rt::trace("Sound " + name + " not found");
        return false;
    }
}

void EffectSound::stop(const std::string& name) { sounds::FxSound::StopSound(name); }

}  // namespace com::screens
