#pragma once
// The second player: the sound toggles and the controller set its volume;
// nothing is played through it.
#include "com/data/Repository.h"
#include "com/sounds/SoundPlayer.h"

namespace com::sounds {

class MusicSound : public StaticSoundPlayer<MusicSound> {
public:
    static double firstVolume() { return data::Repository::MUSIC_VOLUME; }
};

}  // namespace com::sounds
