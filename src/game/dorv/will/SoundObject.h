#pragma once
// A queue of sounds played one after another through a manager.
#include <deque>
#include <memory>
#include <string>

#include "dorv/will/SoundManager.h"

namespace dorv::will {

class SoundObject : public std::enable_shared_from_this<SoundObject> {
public:
    void addSound(const std::string& soundClass);
    void play(const std::shared_ptr<SoundManager>& manager);
    void playNext();
    // Stops what plays now, without going on, and empties the queue.
    void clear();
    void clearAndAdd(const std::string& soundClass);
    void rebirth(const std::shared_ptr<SoundManager>& manager, const std::string& soundClass);

    std::deque<SoundPtr> soundList;
    std::weak_ptr<SoundManager> soundManager;
};

}  // namespace dorv::will
