/*
 * Turns sound on or off by writing both volumes to Repository and then passing them to the two
 * players; the effects volume alone tells the state.
 */
#include "com/sounds/SoundSwitch.h"

#include "com/data/Repository.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/MusicSound.h"

namespace com::sounds {

using data::Repository;

void SoundSwitch::set(bool on) {
    Repository::FX_VOLUME = on ? 1 : 0;
    Repository::MUSIC_VOLUME = on ? MUSIC_VOLUME_ON : 0;
    FxSound::SetVolume(Repository::FX_VOLUME);
    MusicSound::SetVolume(Repository::MUSIC_VOLUME);
}

void SoundSwitch::toggle() { set(!isOn()); }

bool SoundSwitch::isOn() { return Repository::FX_VOLUME != 0; }

}  // namespace com::sounds
