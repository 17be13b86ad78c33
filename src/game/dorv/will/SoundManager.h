#pragma once
// The framework's player for one layer, over the runtime's sound service: one
// music track looping, any number of effects tracked by what plays them, a
// volume each for music and effects, and a mute.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/services/sound.h"

namespace dorv::will {

class SoundObject;

// A library sound, made by its linkage name; each one is its own sound.
struct Sound {
    explicit Sound(std::string linkage) : name(std::move(linkage)) {}
    const std::string name;
};
using SoundPtr = std::shared_ptr<const Sound>;

class SoundManager : public std::enable_shared_from_this<SoundManager> {
public:
    // The sound service every manager plays on; start-up installs it.
    static void useSystem(std::shared_ptr<rt::SoundSystem> system) { system_ = std::move(system); }

    void addMusic(const std::string& soundClass);
    void playMusic();
    void stopMusic();
    // Refused while muted, and for a sound already playing unless overwritte.
    void play(const SoundPtr& sound, bool overwritte = false);
    void play(const std::shared_ptr<SoundObject>& queue);
    // The position it stopped at, in ms; not-a-number for a sound not playing.
    double stop(const SoundPtr& sound) { return stop(static_cast<const void*>(sound.get())); }
    double stop(const SoundObject& queue) { return stop(static_cast<const void*>(&queue)); }
    void stopAllSFX();

    double volume() const { return _volume; }
    void setVolume(double value);
    double musicVolume() const { return _musicVolume; }
    void setMusicVolume(double value);
    bool mute() const { return _mute; }
    void setMute(bool on);

    bool isPlaying(const void* sound) const { return playingSounds.count(sound) != 0; }
    const rt::SoundChannelPtr& musicChannel() const { return musicChannel_; }

private:
    friend class SoundObject;
    // Plays the named sound once from `startMs` at `volume`; null (and a trace) when it cannot.
    static rt::SoundChannelPtr start(const std::string& name, double volume, int64_t startMs = 0);
    // Records the channel under `sound` until it completes; `then` runs after it completes.
    void store(const void* sound, const rt::SoundChannelPtr& channel, std::function<void()> then = {});
    double stop(const void* sound);

    static inline std::shared_ptr<rt::SoundSystem> system_;
    bool _mute = false;
    SoundPtr music;
    rt::SoundChannelPtr musicChannel_;
    std::map<const void*, rt::SoundChannelPtr> playingSounds;
    double _volume = 1;
    double _musicVolume = 1;
    double lastVolume = 1;
    int64_t musicChannel_pos = 0;
};

}  // namespace dorv::will
