#pragma once
// The game's one sound switch: effects at full volume and the music at its
// level, or both silent, kept in the state hub and applied to the players.
namespace com::sounds {

class SoundSwitch {
public:
    static constexpr double MUSIC_VOLUME_ON = 0.3;

    static void set(bool on);
    static void toggle();
    static bool isOn();
};

}  // namespace com::sounds
