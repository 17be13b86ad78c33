/*
 * Builds a small tree of clips under the bundle's root and passes child and event calls on to its
 * top clip, the avatar. Listeners added here therefore hear what dispatchEvent fires, as both use
 * the same clip.
 */
#include "dorv/wit/ScreenManager.h"

#include "dorv/force/Core.h"
#include "dorv/wit/Structure.h"
#include "runtime/core/log.h"

namespace dorv::wit {

// Reads owner.pillar and calls createCoreClip, so the owner must have its root before it makes
// this manager. overContainer is added after screenContainer and so draws above it.
ScreenManager::ScreenManager(Structure& owner) : structure(&owner), pillar(owner.pillar) {
    _avatar = owner.createCoreClip();
    screenContainer = owner.createCoreClip();
    overContainer = owner.createCoreClip();
    _avatar->addChild(screenContainer);
    _avatar->addChild(overContainer);
    pillar->addChild(_avatar);
}

void ScreenManager::refreshClips() { pillar->invalidate(); }

void ScreenManager::addChild(const rt::DisplayObjectPtr& display) { _avatar->addChild(display); }

void ScreenManager::addChildAt(const rt::DisplayObjectPtr& display, int position) {
    _avatar->addChildAt(display, position);
}

void ScreenManager::setAvatar(const std::shared_ptr<force::CoreMovieClip>&) {
    rt::trace("Cannot change avatar @ " + toString());
    force::Core::printStackTrace();
}

void ScreenManager::dispatchEvent(std::string_view type, std::optional<std::vector<std::any>> params) {
    // Omitted params go out as an empty list, so listeners need no separate case for them.
    _avatar->fireEvent(type, params ? std::move(params) : std::vector<std::any>{});
}

void ScreenManager::addEventListener(std::string_view type, const force::CoreListener& listener) {
    _avatar->attachEvent(type, listener);
}

void ScreenManager::removeEventListener(std::string_view type, const force::CoreListener& listener) {
    _avatar->removeEvent(type, listener);
}

}  // namespace dorv::wit
