/*
 * Keeps one entry per name, whose playing flag decides whether a call starts the sound. A count
 * above 1 sets the flag until StopSound clears it, so further calls leave the sound running; a
 * single play leaves it clear, so the next call starts afresh. The volume is given at each start
 * and pushed to the stored channels by SetVolume.
 */
#include "com/sounds/SoundPlayer.h"

#include "runtime/core/log.h"

namespace com::sounds {

void SoundPlayer::PlaySound(const std::string& name, int repeats) {
    Entry& entry = channels_[name];
    if (entry.channel) entry.channel->setTransform({volume_, 0});
    // Asked of the system in use every time: it may have been swapped or taken away since.
    if (!system_ || !system_->hasSound(name)) throw SoundNotFound("no sound " + name);
    if (!entry.playing) {
        rt::trace("Play : " + name);
        // The entry holds one channel, so the old one is stopped before its handle is replaced;
        // otherwise StopSound could no longer reach it.
        if (entry.channel) entry.channel->stop();
        rt::SoundPlayResult started = system_->play(name, 0, repeats, {volume_, 0});
        if (started.ok()) entry.channel = started.channel;
    }
    if (repeats > 1) {
        entry.repeats = repeats;
        entry.playing = true;
    }
}

bool SoundPlayer::tryPlaySound(const std::string& name, int repeats) {
    try {
        PlaySound(name, repeats);
        return true;
    } catch (const SoundNotFound&) {
        return false;
    }
}

bool SoundPlayer::playLogged(const std::string& name, int repeats) {
    if (tryPlaySound(name, repeats)) return true;
    rt::trace("Sound " + name + " not found");
    return false;
}

void SoundPlayer::StopSound(const std::string& name) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    Entry& entry = it->second;
    if (entry.channel) entry.channel->stop();
    // A sound played once has left the count at 0 and the flag clear, so nothing needs resetting.
    if (entry.repeats > 1) {
        entry.repeats = 0;
        entry.playing = false;
    }
}

void SoundPlayer::SetVolume(double value) {
    volume_ = value;
    for (auto& [name, entry] : channels_)
        if (entry.channel) entry.channel->setTransform({volume_, 0});
}

bool SoundPlayer::isPlaying(const std::string& name) const {
    auto it = channels_.find(name);
    return it != channels_.end() && it->second.playing;
}

rt::SoundChannelPtr SoundPlayer::channel(const std::string& name) const {
    auto it = channels_.find(name);
    return it == channels_.end() ? nullptr : it->second.channel;
}

}  // namespace com::sounds
