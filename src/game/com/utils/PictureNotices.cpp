/*
 * Takes each notice through a chain of callbacks: show starts its timer, the tick calls fade, and
 * the end of the tween calls drop. The callbacks find their entry by the clip's address, because
 * entries shift within notices_ as others are erased. dropAll cuts the chain at whatever stage
 * each notice has reached.
 */
#include "com/utils/PictureNotices.h"

#include <algorithm>
#include <string>

#include "com/utils/Assets.h"
#include "runtime/core/log.h"

namespace com::utils {

std::shared_ptr<rt::MovieClip> PictureNotices::show(rt::DisplayObjectContainer& screen, std::string_view symbol) {
    auto clip = Assets::createAs<rt::MovieClip>(symbol);
    if (!clip) {
        rt::trace("ERROR: art has no notice " + std::string(symbol));
        return nullptr;
    }
    screen.addChild(clip);
    clip->gotoAndStop(2);
    Notice notice{clip, std::make_unique<rt::Timer>(kShownMs, 1)};
    const rt::MovieClip* key = clip.get();
    // The key is only compared, never dereferenced, so a callback whose notice has gone simply
    // finds nothing.
    notice.timer->addTickListener([this, key] { fade(key); });
    notice.timer->start();
    notices_.push_back(std::move(notice));
    return clip;
}

void PictureNotices::fade(const rt::MovieClip* key) {
    auto found = std::find_if(notices_.begin(), notices_.end(), [key](const Notice& n) { return n.clip.get() == key; });
    if (found == notices_.end()) return;
    found->timer.reset();
    std::weak_ptr<rt::PropertyTarget> target = std::static_pointer_cast<rt::DisplayObject>(found->clip);
    // The fade is killed with its notice, so `this` outlives it.
    found->fade = rt::Tween::to(target, kFadeSeconds, {{"alpha", 0}}, {.onComplete = [this, key] { drop(key); }});
}

void PictureNotices::drop(const rt::MovieClip* key) {
    auto found = std::find_if(notices_.begin(), notices_.end(), [key](const Notice& n) { return n.clip.get() == key; });
    if (found == notices_.end()) return;
    // Holds the clip past the erase, which destroys the entry that found points to.
    std::shared_ptr<rt::MovieClip> clip = found->clip;
    notices_.erase(found);
    if (auto* holder = clip->parent()) holder->removeChild(clip.get());
}

void PictureNotices::dropAll() {
    // The list is emptied before any clip is removed, so a callback arriving meanwhile finds no
    // notice. The timers end with this local vector.
    std::vector<Notice> ending = std::move(notices_);
    notices_.clear();
    for (Notice& notice : ending) {
        if (notice.fade) rt::Tween::kill(notice.fade);
        if (auto* holder = notice.clip->parent()) holder->removeChild(notice.clip.get());
    }
}

std::vector<std::shared_ptr<rt::MovieClip>> PictureNotices::shown() const {
    std::vector<std::shared_ptr<rt::MovieClip>> clips;
    for (const Notice& notice : notices_) clips.push_back(notice.clip);
    return clips;
}

}  // namespace com::utils
