/*
 * Plays queued sounds in turn: a started sound is stored with the manager under this queue's
 * address, and its completion calls playNext for the following one.
 */
#include "dorv/will/SoundObject.h"

namespace dorv::will {

void SoundObject::addSound(const std::string& soundClass) { soundList.push_back(std::make_shared<Sound>(soundClass)); }

void SoundObject::play(const std::shared_ptr<SoundManager>& manager) {
    soundManager = manager;
    playNext();
}

void SoundObject::playNext() {
    auto manager = soundManager.lock();
    // A sound that cannot play is skipped, so that the ones after it still come.
    while (manager && !soundList.empty()) {
        SoundPtr sound = soundList.front();
        soundList.pop_front();
        auto channel = SoundManager::start(sound->name, manager->volume());
        if (!channel) continue;
        // The weak handle lets the queue be destroyed while a sound plays; the chain then ends
        // with that sound.
        manager->store(this, channel, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->playNext();
        });
        return;
    }
}

void SoundObject::clear() {
    if (auto manager = soundManager.lock()) manager->stop(*this);
    soundList.clear();
}

void SoundObject::clearAndAdd(const std::string& soundClass) {
    // Without clearing first, the new sound would wait behind the ones already queued.
    clear();
    addSound(soundClass);
}

void SoundObject::rebirth(const std::shared_ptr<SoundManager>& manager, const std::string& soundClass) {
    clearAndAdd(soundClass);
    play(manager);
}

}  // namespace dorv::will
