/*
 * Rotates the banner pictures through a chain of timers and load callbacks. showNext is the hub:
 * it acts only while idle_ is set, and either shows the entry at next_ from cache_ or loads it,
 * after which the load calls showNext again. show clears idle_ and starts the timer that sets it
 * back. The callbacks hold the banner weakly and do nothing once it is gone.
 */
#include "more_games/Z_Banner.h"

#include "more_games/CrossPromotion.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_NetworkController.h"
#include "runtime/core/log.h"
#include "runtime/services/services.h"

namespace more_games {

Z_Banner::Z_Banner(double width, double height) : $width(width), $height(height) { addChild(holder_); }

Z_Banner::~Z_Banner() { rt::Scheduler::main().cancel(timer_); }

template <class Fn>
rt::TaskId Z_Banner::later(int64_t ms, Fn fn) {
    return rt::Scheduler::main().setTimeout(ms, [weak = weak_from_this(), fn] {
        if (auto self = weak.lock()) fn(static_cast<Z_Banner&>(*self));
    });
}

void Z_Banner::addXML(std::vector<PromoImage> list) {
    list_ = std::move(list);
    showNext();
}

void Z_Banner::showNext() {
    if (!idle_ || stopped_) return;
    if (list_.empty()) {
        rt::trace("###!!!!! MORE GAMES XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at banner tag");
        stopped_ = true;
        return;
    }
    // Wraps around: with three entries, index 3 becomes 0.
    if (next_ >= list_.size()) next_ = 0;
    if (cache_.count(next_)) {
        show(next_);
        ++next_;
    } else {
        // next_ stays put until the picture is cached, so the showNext that follows the load finds
        // this same entry.
        load(next_);
    }
}

void Z_Banner::show(size_t index) {
    const Cached& entry = cache_.at(index);
    holder_->setBitmapData(entry.picture);
    currentURL_ = entry.link;
    currentApk_ = entry.apk;
    idle_ = false;
    timer_ = later(kShowMs, [](Z_Banner& self) {
        self.idle_ = true;
        self.showNext();
    });
    // Sent once, with the first picture, after the picture and its link are in place.
    if (!ready_) {
        ready_ = true;
        rt::Event event(EVENT_READY);
        dispatchEvent(event);
    }
}

void Z_Banner::load(size_t index) {
    // Copied because the callbacks run later, when list_ may have been replaced.
    const PromoImage entry = list_[index];
    auto weak = weak_from_this();
    auto loaded = [weak, index, entry](const rt::BitmapDataPtr& picture) {
        auto self = std::static_pointer_cast<Z_Banner>(weak.lock());
        if (!self) return;
        self->cache_[index] = {picture, entry.link, entry.apk};
        self->showNext();
    };
    auto failed = [weak, index, entry](const std::string&) {
        auto self = std::static_pointer_cast<Z_Banner>(weak.lock());
        if (!self) return;
        // Caching the default picture counts as loaded, so the failed address is not asked for
        // again, yet its link still works.
        self->cache_[index] = {CrossPromotion::sharedAssets().default_banner(), entry.link, entry.apk};
        self->showNext();
    };
    if (!Z_NetworkController::loadImage(entry.image, loaded, failed))
        timer_ = later(kOfflineRetryMs, [index](Z_Banner& self) { self.load(index); });
}

void Z_Banner::gotoURL() {
    // The event goes out even when the entry has no link to open.
    CrossPromotion::sharedTracker().trackGameAccess(currentApk_, moregames ? moregames->currentGameName() : "",
                                                    "banner");
    if (currentURL_.empty()) return;
    if (const auto& links = rt::services().links) links->open(currentURL_);
}

}  // namespace more_games
