#include "com/sounds/VoiceLines.h"

#include "com/sounds/FxSound.h"

namespace com::sounds {

VoiceLines::Played VoiceLines::playNext() {
    Played played = Played::Next;
    if (!FxSound::tryPlaySound(prefix_ + std::to_string(counter_), 1)) {
        counter_ = 1;
        played = Played::Wrapped;
        if (!FxSound::playLogged(prefix_ + "1", 1)) played = Played::None;
    }
    ++counter_;
    return played;
}

}  // namespace com::sounds
