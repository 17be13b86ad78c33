/*
 * Plays music and effects on the shared sound service and tracks what is running: one music
 * channel, and a map from the address of a sound or queue to its channel. Completion callbacks
 * drive the rest, restarting the music or dropping a finished effect from the map. They hold the
 * manager weakly, so a running channel does not keep it alive, but the manager must itself be
 * owned by a shared_ptr.
 */
#include "dorv/will/SoundManager.h"

#include "dorv/will/SoundObject.h"
#include "runtime/core/log.h"

namespace dorv::will {

rt::SoundChannelPtr SoundManager::start(const std::string& name, double volume, int64_t startMs) {
    if (!system_) {
        rt::trace("ERROR: no sound service for " + name);
        return nullptr;
    }
    rt::SoundPlayResult result = system_->play(name, startMs, 1, rt::SoundTransform{.volume = volume});
    if (!result.ok()) rt::trace("ERROR: " + name + " does not play: " + result.error);
    return result.channel;
}

void SoundManager::addMusic(const std::string& soundClass) {
    // One loop at a time: the track replaced stops, and its resume position
    // means nothing to the new one.
    if (musicChannel_) musicChannel_->stop();
    musicChannel_pos = 0;
    music = std::make_shared<Sound>(soundClass);
    playMusic();
}

void SoundManager::playMusic() {
    // Unmuting starts the music again from where it stopped.
    if (!music || _mute) return;
    // The saved position serves one start only: music stopped at 4200 ms resumes there, and the
    // next round begins at 0.
    musicChannel_ = start(music->name, _musicVolume, musicChannel_pos);
    musicChannel_pos = 0;
    if (!musicChannel_) return;
    musicChannel_->onComplete([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->playMusic();
    });
}

void SoundManager::stopMusic() {
    if (!musicChannel_) return;
    musicChannel_pos = musicChannel_->positionMs();
    musicChannel_->stop();
}

void SoundManager::play(const SoundPtr& sound, bool overwritte) {
    if (_mute || !sound || (isPlaying(sound.get()) && !overwritte)) return;
    if (auto channel = start(sound->name, _volume)) store(sound.get(), channel);
}

void SoundManager::play(const std::shared_ptr<SoundObject>& queue) {
    if (_mute || !queue || isPlaying(queue.get())) return;
    queue->play(shared_from_this());
}

void SoundManager::store(const void* sound, const rt::SoundChannelPtr& channel, std::function<void()> then) {
    playingSounds[sound] = channel;
    // The callback holds its own channel weakly, since a strong pointer would make the channel own
    // itself. The entry goes before then runs, so then can start another sound under the same key.
    channel->onComplete([weak = weak_from_this(), sound, played = std::weak_ptr(channel), then = std::move(then)] {
        auto self = weak.lock();
        if (!self) return;
        auto it = self->playingSounds.find(sound);
        // An overwritten channel's end leaves the newer one tracked.
        if (it != self->playingSounds.end() && it->second == played.lock()) self->playingSounds.erase(it);
        if (then) then();
    });
}

double SoundManager::stop(const void* sound) {
    auto it = playingSounds.find(sound);
    if (it == playingSounds.end()) return NAN;
    // This copy keeps the channel alive once its map entry is erased.
    rt::SoundChannelPtr channel = it->second;
    playingSounds.erase(it);
    const double position = double(channel->positionMs());
    channel->stop();
    return position;
}

void SoundManager::stopAllSFX() {
    // Stopping walks a local map, so changes to playingSounds meanwhile cannot upset the loop. A
    // moved-from map has unspecified contents, hence the clear.
    auto playing = std::move(playingSounds);
    playingSounds.clear();
    for (auto& [sound, channel] : playing) channel->stop();
}

void SoundManager::setVolume(double value) {
    _volume = value;
    for (auto& [sound, channel] : playingSounds)
        channel->setTransform({.volume = value, .pan = channel->transform().pan});
}

void SoundManager::setMusicVolume(double value) {
    _musicVolume = value;
    if (musicChannel_) musicChannel_->setTransform({.volume = value, .pan = musicChannel_->transform().pan});
}

void SoundManager::setMute(bool on) {
    // Muting twice would save the silenced volume and lose the one to come back to.
    if (on == _mute) return;
    _mute = on;
    if (on) {
        stopMusic();
        // The volume is saved before it is zeroed: 0.8 goes to lastVolume and returns on unmuting.
        // Effects run on silently, while music stops and resumes.
        lastVolume = _volume;
        setVolume(0);
    } else {
        playMusic();
        setVolume(lastVolume);
    }
}

}  // namespace dorv::will
