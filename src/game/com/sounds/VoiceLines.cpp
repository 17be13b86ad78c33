/*
 * Plays numbered lines in turn, using the player's SoundNotFound to learn that the numbers have
 * run out.
 */
#include "com/sounds/VoiceLines.h"

#include "com/sounds/FxSound.h"
#include "runtime/core/log.h"

namespace com::sounds {

VoiceLines::Played VoiceLines::playNext() {
    Played played = Played::Next;
    try {
        FxSound::PlaySound(prefix_ + std::to_string(counter_), 1);
    } catch (const SoundNotFound&) {
        counter_ = 1;
        played = Played::Wrapped;
        try {
            FxSound::PlaySound(prefix_ + "1", 1);
        } catch (const SoundNotFound&) {
            rt::trace("Sound " + prefix_ + "1 not found");
            played = Played::None;
        }
    }
    ++counter_;
    return played;
}

}  // namespace com::sounds
