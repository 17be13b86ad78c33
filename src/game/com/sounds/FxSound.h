#pragma once
// Plays every sound of the game: effects, voice lines and the looping title music.
#include "com/data/Repository.h"
#include "com/sounds/SoundPlayer.h"

namespace com::sounds {

class FxSound : public StaticSoundPlayer<FxSound> {
public:
    static double firstVolume() { return data::Repository::FX_VOLUME; }
};

}  // namespace com::sounds
