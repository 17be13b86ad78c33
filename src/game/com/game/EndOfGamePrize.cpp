/*
 * Runs the prize from the date request to the tap that leaves the mini-game. The reply is set
 * against the stored reward date plus one day; a failed request, a day not yet over, nothing to
 * award or missing art ends on the plain end panel instead. Otherwise the card opens, the item is
 * awarded and the new date is stored, which holds back the next prize. The global game state is
 * swapped while the card is up and put back on the tap.
 */
#include "com/game/EndOfGamePrize.h"

#include "com/data/Repository.h"
#include "com/screens/gameScreen.h"
#include "com/utils/Assets.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "dailyPrize.h"
#include "dorv/will/Timekeeper.h"
#include "quen_store/roulette/DateService.h"
#include "runtime/core/log.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/glow_filter.h"

using com::data::Repository;

namespace com::game {

EndOfGamePrize::~EndOfGamePrize() { removePopup(); }

void EndOfGamePrize::start() {
    // Built before the request goes out, because onReply dereferences it.
    timeManager_ = std::make_unique<utils::TimeManager>();
    dorv::will::Timekeeper::summon();
    // Both callbacks capture this object, so the handle is kept for cancel() to drop a pending
    // reply.
    request_ = quen_store::roulette::DateService::ask([this](const std::string& text) { onReply(text); },
                                                      [this](const std::string& reason) { onFailure(reason); });
}

void EndOfGamePrize::cancel() { request_.cancel(); }

void EndOfGamePrize::onFailure(const std::string& reason) {
    rt::trace("Date service failed: " + reason);
    screen_.showGameDone(false);
}

void EndOfGamePrize::onReply(const std::string& text) {
    rt::trace("???????????????????");
    timeManager_->setDate(utils::TimeManager::dateFromResult(text));
    dorv::will::DateObject target;
    target.fromObject(utils::ScreenServices::loadRewardDate());
    // A prize stored on the 5th gives a target of the 6th; while time remains until then, the game
    // ends without a card.
    target.addDay(1);
    timeManager_->target_date = target;
    rt::trace("------------> " + timeManager_->target_date.toString());
    rt::trace("------------> " + timeManager_->current_date.toString());
    if (timeManager_->hasTime()) {
        screen_.showGameDone(false);
        utils::ScreenServices::trackAction("daily_reward", "Dialog Wait 24h", "Please Wait");
        return;
    }
    if (!dailyPrize::chooseElement()) {
        screen_.showGameDone(false);
        return;
    }
    openPanel();
}

std::shared_ptr<rt::Bitmap> EndOfGamePrize::glowingPicture(const rt::DisplayObject& item) {
    // An item without size counts as 1 by 1, so the bitmap is at least 21 by 21.
    const double w = std::max(1.0, item.width());
    const double h = std::max(1.0, item.height());
    auto glowing = std::make_shared<rt::BitmapData>(int(w + 2 * GLOW_MARGIN), int(h + 2 * GLOW_MARGIN));
    // The item's origin lands in the middle of the bitmap, which suits art drawn around its own
    // centre: a 100 by 60 item gets a 120 by 80 bitmap with the origin at (60, 40).
    rt::drawInto(*glowing, item, rt::Matrix::translation(w / 2 + GLOW_MARGIN, h / 2 + GLOW_MARGIN), true);
    rt::applyGlow(*glowing, {.color = 0xFFFFFF, .alpha = 0.4, .blurX = 70, .blurY = 70, .strength = 2, .quality = 1});
    return std::make_shared<rt::Bitmap>(glowing, true);
}

void EndOfGamePrize::openPanel() {
    auto item = Repository::symbolName ? utils::Assets::create(*Repository::symbolName) : nullptr;
    popup_ = utils::Assets::createAs<rt::MovieClip>(POPUP_SYMBOL);
    backdrop_ = utils::Assets::create(BACKDROP_SYMBOL);
    // Checked before anything is attached or any state changes, so a failure leaves no half-built
    // card and popup() returns null.
    if (!item || !popup_ || !backdrop_) {
        rt::trace("ERROR: the prize card's art is missing; the game ends on the end panel");
        popup_.reset();
        backdrop_.reset();
        screen_.showGameDone(false);
        return;
    }
    picture_ = glowingPicture(*item);
    // Scaling comes before placing, since the offsets below are half of the scaled width and
    // height.
    dailyPrize::fitLongerSide(*picture_, PICTURE_SIDE);
    popup_->setX(POPUP_X);
    popup_->setY(POPUP_Y);
    picture_->setX(-picture_->width() / 2);
    picture_->setY(-picture_->height() / 2 + 50);
    popup_->addChild(picture_);
    const auto& layer = screen_.congratsContainer();
    // The backdrop goes in first so that the card is drawn over it.
    layer->addChild(backdrop_);
    layer->addChild(popup_);
    // The prize layer takes no taps of its own; the card must.
    layer->setMouseChildren(true);
    // The old state must be saved before it is overwritten, as onPopupTap restores it from here.
    Repository::GAME_STATE_TEMP = Repository::GAME_STATE;
    Repository::GAME_STATE = dailyPrize::ROULETTE_STATE;
    Repository::popupOpen = true;

    if (const std::optional<int> total = dailyPrize::awardChosenElement()) {
        rt::trace("element Unloacked is " + *Repository::myElement);
        utils::ScreenServices::trackAction("daily_reward", "Minigame Done", "Item Awarded");
    }
    popup_->addEventListener(rt::MouseEvent::CLICK, this, &EndOfGamePrize::onPopupTap);
    utils::ScreenServices::saveRewardDate(timeManager_->current_date.toRecord());
}

// The popup flag and the game state are put back before backClicked, so leaving the screen runs in
// the state from before the card.
void EndOfGamePrize::onPopupTap(rt::MouseEvent&) {
    removePopup();
    Repository::popupOpen = false;
    if (Repository::GAME_STATE_TEMP) Repository::GAME_STATE = *Repository::GAME_STATE_TEMP;
    screen_.backClicked();
}

// A second call does nothing, because each pointer is tested and then emptied; the destructor can
// therefore follow a tap. The listener is removed explicitly since popup() shares the card, which
// may outlive this object.
void EndOfGamePrize::removePopup() {
    if (picture_ && picture_->parent()) picture_->parent()->removeChild(picture_.get());
    if (popup_) {
        popup_->removeListenersOf(this);
        if (popup_->parent()) popup_->parent()->removeChild(popup_.get());
    }
    if (backdrop_ && backdrop_->parent()) backdrop_->parent()->removeChild(backdrop_.get());
    picture_.reset();
    popup_.reset();
    backdrop_.reset();
}

}  // namespace com::game
