#include "com/sounds/VoiceLines.h"

#include "com/sounds/FxSound.h"
#include "runtime/core/log.h"

namespace com::sounds {

void VoiceLines::playNext() {
    try {
        FxSound::PlaySound(prefix_ + std::to_string(counter_), 1);
    } catch (const SoundNotFound&) {
        counter_ = 1;
        try {
            FxSound::PlaySound(prefix_ + "1", 1);
        } catch (const SoundNotFound&) {
            rt::trace("Sound " + prefix_ + "1 not found");
        }
    }
    ++counter_;
}

}  // namespace com::sounds
