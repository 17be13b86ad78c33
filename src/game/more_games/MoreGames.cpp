/*
 * Builds the more-games panel as a chain in which each step starts the next. start sizes the panel
 * and requests the XML, and populate passes the banner entries to the banner. The banner's ready
 * event adds the close mark and begins the icon loads. The last card made lays out the grid, and
 * finish draws the box, parks the panel collapsed and sends the loaded event. Positions inside
 * container_ are in unscaled design units, and r_ turns them into the units of the W_ by H_ area.
 */
#include "more_games/MoreGames.h"

#include <algorithm>

#include "more_games/CrossPromotion.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_Banner.h"
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_Picture.h"
#include "more_games/Z_SlideList.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

using rt::numberText;

namespace more_games {

// The mark hangs over the corner, with 0.3 of its width past the right edge and the same amount
// above the top. With scaledWidth 60, boxWidth 903 and top 18, it lands at x = 903 - 42 = 861 and
// y = 18 - 18 = 0.
std::shared_ptr<rt::Sprite> makeCloseMark(double boxWidth, double top) {
    auto mark = std::make_shared<rt::Sprite>();
    mark->addChild(std::make_shared<Z_Picture>(CrossPromotion::sharedAssets().close_button()));
    mark->setScaleX(0.9);
    mark->setScaleY(0.9);
    const double scaledWidth = mark->width();
    mark->setX(boxWidth - 0.7 * scaledWidth);
    mark->setY(top - 0.3 * scaledWidth);
    return mark;
}

MoreGames::MoreGames() : xml_link(CrossPromotion::xml_google()) {
    addChild(overlay_);
    addChild(container_);
}

std::string MoreGames::currentGameName() const { return reference ? reference->currentGameName : std::string(); }

void MoreGames::start(double width, double height) {
    W_ = width;
    H_ = height;
    // The tighter direction decides, so the design size plus margins fits both ways. The divisors
    // are 983 and 631: an area of 1966 x 631 gives min(2, 1) = 1.
    r_ = std::min(W_ / (baseWidth + 2 * offsetX), H_ / (miniumHeight + 2 * offsetY + topCompensation));
    container_->setScaleX(r_);
    container_->setScaleY(r_);
    rt::trace("##MG# Game sizes-> width:" + numberText(W_) + " x height:" + numberText(H_) +
              " >> ratio to scale MG:" + numberText(r_));
    // Height left for the panel in design units, not below miniumHeight because r_ is at most H_ /
    // 631. For 983 x 800, r_ is 1 and this is 800 - 98 = 702.
    baseHeight_ = H_ / r_ - (2 * offsetY + topCompensation);
    Z_PanelMotion::coverArea(*overlay_, W_, H_);

    Z_NetworkController::linkToNet();
    banner_ = std::make_shared<Z_Banner>(baseWidth, kBannerHeight);
    banner_->moregames = this;
    // The listener is kept by the banner itself, so it captures a raw pointer; a shared one would
    // keep the banner alive for good.
    enlistEvent(banner_, rt::MouseEvent::MOUSE_DOWN,
                banner_->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                          [banner = banner_.get()](rt::Event&) { banner->gotoURL(); }));
    // The panel must already be owned by a shared_ptr here, or the weak pointer is empty and
    // populate is not called. The weak capture also lets a late download find the panel gone.
    Z_AdvancedNetworkController::forceLoadXML(this, xml_link, [weak = weak_from_this()](const rt::XmlDocumentPtr& doc) {
        if (auto self = weak.lock()) static_cast<MoreGames&>(*self).populate(doc);
    });
}

void MoreGames::populate(const rt::XmlDocumentPtr& document) {
    config_ = MoreGamesConfig::read(document->root());
    for (const auto& note : config_.notes) rt::trace(note);
    // Listening starts before addXML, so a ready event sent from inside that call is not missed.
    bannerReadyListener_ = banner_->addEventListener(Z_Banner::EVENT_READY, [this](rt::Event&) { onBannerReady(); });
    banner_->addXML(config_.banners);
}

void MoreGames::onBannerReady() {
    // One ready event is enough: a second would add another close mark and build the list again.
    banner_->removeEventListener(bannerReadyListener_);
    container_->addChild(banner_);
    closeMark_ = makeCloseMark(baseWidth, topCompensation);
    enlistEvent(closeMark_, rt::MouseEvent::MOUSE_DOWN,
                closeMark_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { close(); }));
    container_->addChild(closeMark_);
    innerHeight_ = baseHeight_ - 2 * topCompensation;
    buildGameList();
}

void MoreGames::buildGameList() {
    // Returning here leaves ready_ false, so showMoreGames goes on refusing.
    if (!config_.hasMoreGames) {
        rt::trace("###!!!!! MORE GAMES XML IS NOT VALID ( " + CrossPromotion::xml_google() +
                  " ). PLEASE CHECK IT ASAP! Error is at MORE Games tags");
        return;
    }
    grid_ = std::make_shared<Z_SlideList>();
    // Icons can arrive in any order. Each fills the slot of its own index, which keeps the cards
    // in document order, and a null slot means that the card is still to come.
    grid_->gameList.resize(config_.games.size());
    auto weak = weak_from_this();
    for (size_t i = 0; i < config_.games.size(); ++i) {
        auto arrived = [weak, i](const rt::BitmapDataPtr& icon) {
            if (auto self = weak.lock()) static_cast<MoreGames&>(*self).makeCard(i, icon);
        };
        auto failed = [weak, i](const std::string&) {
            if (auto self = weak.lock())
                static_cast<MoreGames&>(*self).makeCard(i, CrossPromotion::sharedAssets().default_img());
        };
        if (!Z_NetworkController::loadImage(config_.games[i].image, arrived, failed))
            makeCard(i, CrossPromotion::sharedAssets().default_img());
    }
}

void MoreGames::makeCard(size_t index, const rt::BitmapDataPtr& icon) {
    // A second result for a filled slot is dropped, so cardsMade_ counts each slot once and
    // buildGrid runs when the last one is filled.
    if (!grid_ || index >= grid_->gameList.size() || grid_->gameList[index]) return;
    const PromoGame& game = config_.games[index];
    auto card = std::make_shared<GameBox>(icon, game.name, game.link, this, game.apk);
    card->new_ribbon->setVisible(game.newTag);
    grid_->gameList[index] = card;
    if (++cardsMade_ == grid_->gameList.size()) buildGrid();
}

void MoreGames::buildGrid() {
    const double taken = grid_->init(baseWidth, innerHeight_ - kBannerHeight);
    // From here innerHeight_ follows what the grid really took. A grid of 305 gives 305 + 192 - 40
    // = 457, and finish makes the box 457 + 36 = 493 high.
    innerHeight_ = taken + kBannerHeight - 40;
    grid_->setY(kBannerHeight);
    // Inserting at the close mark's index puts the grid just below the mark, which stays on top.
    container_->addChildAt(grid_, container_->getChildIndex(closeMark_.get()));
    finish();
}

void MoreGames::finish() {
    boxHeight_ = innerHeight_ + 2 * topCompensation;
    box_ = std::make_shared<rt::Shape>();
    box_->graphics().beginFill(0xFFFFFF);
    box_->graphics().drawRoundRect(2, topCompensation, 899, boxHeight_, 36);
    box_->graphics().endFill();
    frameLine_ = std::make_shared<rt::Shape>();
    frameLine_->graphics().lineStyle(4, 0xC2185B);
    frameLine_->graphics().drawRoundRect(2, topCompensation, 899, boxHeight_, 36);
    container_->addChildAt(box_, 0);
    container_->addChildAt(frameLine_, 1);

    // The open position centres the scaled box. With r_ 1 in 983 x 631 and a box 493 high, it is
    // (40, 69). animateTo uses it later, as the container itself is collapsed next.
    baseX_ = (W_ - baseWidth * r_) / 2;
    baseY_ = (H_ - boxHeight_ * r_) / 2;
    container_->setScaleX(0);
    container_->setScaleY(0);
    container_->setX(W_ / 2);
    container_->setY(H_);
    overlay_->setAlpha(0);
    if (ready_) return;
    ready_ = true;
    rt::Event loaded(CrossPromotion::EVENT_LOADED);
    dispatchEvent(loaded);
}

bool MoreGames::showMoreGames(rt::DisplayObjectContainer& parent) {
    if (!ready_) {
        rt::trace("##MG# ~~ More games not ready");
        return false;
    }
    parent.addChild(sharedAs<MoreGames>());
    animateTo(false);
    return true;
}

void MoreGames::close() { animateTo(true); }

void MoreGames::animateTo(bool closing) {
    if (!closing) {
        motion_.run(0.8, r_, baseX_, baseY_);
        return;
    }
    // Closing shrinks the panel toward the top centre. The locked pointer keeps the panel alive
    // after its parent lets go of it, so the close event can still be sent.
    motion_.run(0, 0, W_ / 2, 0, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        auto& panel = static_cast<MoreGames&>(*self);
        if (panel.parent()) panel.parent()->removeChild(&panel);
        rt::Event closed(CrossPromotion::EVENT_CLOSE);
        panel.dispatchEvent(closed);
    });
}

}  // namespace more_games
