#pragma once
// One sound player's state over the runtime's sound system: for each name its
// last channel, playing flag and repeat count, and one volume for all its
// channels. FxSound and MusicSound each hold one.
#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/services/sound.h"

namespace com::sounds {

// The art has no sound of that name.
class SoundNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundPlayer {
public:
    static constexpr int PLAY_ON = INT_MAX;  // the default count: plays for the rest of the run

    // The sound system every player plays on; start-up installs it (tests a silent one).
    static void useSystem(std::shared_ptr<rt::SoundSystem> system) { system_ = std::move(system); }
    static const std::shared_ptr<rt::SoundSystem>& system() { return system_; }

    explicit SoundPlayer(double firstVolume) : volume_(firstVolume) {}

    // Starts the sound at the player's volume, unless the name is already playing on.
    // Throws SoundNotFound, playing nothing, for a name the art lacks.
    void PlaySound(const std::string& name, int repeats = PLAY_ON);
    // The same, false instead of the throw (the caller says what a missing sound means).
    bool tryPlaySound(const std::string& name, int repeats = PLAY_ON);
    // The same, a missing sound logged as "Sound NAME not found".
    bool playLogged(const std::string& name, int repeats = PLAY_ON);
    void StopSound(const std::string& name);
    // Applies at once to every channel of the player, playing ones included.
    void SetVolume(double value);

    double volume() const { return volume_; }
    bool isPlaying(const std::string& name) const;
    // The channel the name last started on; null before its first start.
    rt::SoundChannelPtr channel(const std::string& name) const;

private:
    struct Entry {
        rt::SoundChannelPtr channel;
        bool playing = false;
        int repeats = 0;
    };

    static inline std::shared_ptr<rt::SoundSystem> system_;
    double volume_;
    std::map<std::string, Entry, std::less<>> channels_;
};

// The static operations of a player class, on its one state made at first use.
template <class Player>
class StaticSoundPlayer {
public:
    static void PlaySound(const std::string& name, int repeats = SoundPlayer::PLAY_ON) {
        player().PlaySound(name, repeats);
    }
    static bool tryPlaySound(const std::string& name, int repeats = SoundPlayer::PLAY_ON) {
        return player().tryPlaySound(name, repeats);
    }
    static bool playLogged(const std::string& name, int repeats = SoundPlayer::PLAY_ON) {
        return player().playLogged(name, repeats);
    }
    static void StopSound(const std::string& name) { player().StopSound(name); }
    static void SetVolume(double value) { player().SetVolume(value); }
    static SoundPlayer& player() {
        static SoundPlayer state(Player::firstVolume());
        return state;
    }
};

}  // namespace com::sounds
