/*
 * Sizes and loads a full-screen advertisement, then opens and closes it with a shared motion.
 * preload() builds the frame and requests the configuration, populate() turns it into picture
 * records, and walk() loads these one by one. The first picture to arrive makes the panel ready,
 * after which show() may open it while the rest still load. Network and motion callbacks hold the
 * panel weakly, so one that comes late finds it gone and does nothing.
 */
#include "more_games/Interstitial.h"

#include <algorithm>

#include "more_games/CrossPromotion.h"
#include "more_games/MoreGames.h"
#include "more_games/MoreGamesConfig.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/services/services.h"

using rt::numberText;

namespace more_games {

Interstitial::Interstitial() : xml_link(CrossPromotion::xml_google()) {
    addChild(overlay_);
    addChild(container_);
    // The holder gets its picture here but joins the container only in preload(), once the size is
    // known.
    holder_->addChild(picture_);
}

void Interstitial::preload(double width, double height) {
    W_ = width;
    H_ = height;
    // A square area counts as landscape. In portrait the base sides swap, to 500 wide by 900 high.
    portrait_ = W_ < H_;
    baseWidth_ = portrait_ ? BASE_HEIGHT : BASE_WIDTH;
    baseHeight_ = portrait_ ? BASE_WIDTH : BASE_HEIGHT;
    // Fits the frame and its 50-unit margins into the area and never enlarges it. For 800 x 480,
    // both 800 / 1000 and 480 / 600 give 0.8, so the 900 x 500 frame becomes 720 x 400 and is
    // placed at (40, 40).
    r_ = std::min({W_ / (baseWidth_ + 2 * offsetX), H_ / (baseHeight_ + 2 * offsetY), 1.0});
    container_->setScaleX(r_);
    container_->setScaleY(r_);
    rt::trace("##MG# Game sizes-> width:" + numberText(W_) + " x height:" + numberText(H_) +
              " >> ratio to scale MG:" + numberText(r_) + " ...... Is portrait:" + (portrait_ ? "true" : "false"));
    Z_PanelMotion::coverArea(*overlay_, W_, H_);

    mask_ = std::make_shared<rt::Shape>();
    mask_->graphics().beginFill(0x000000);
    mask_->graphics().drawRoundRect(0, 0, baseWidth_, baseHeight_, 2 * kCornerRadius);
    mask_->graphics().endFill();
    frameLine_ = std::make_shared<rt::Shape>();
    frameLine_->graphics().lineStyle(3, 0xFFFFFF);
    frameLine_->graphics().drawRoundRect(0, 0, baseWidth_, baseHeight_, 2 * kCornerRadius);
    holder_->setMask(mask_);
    // The mask sits in the same container as the holder, so both scale and move together. The
    // frame line and the close mark are added later to lie above the picture.
    container_->addChild(holder_);
    container_->addChild(mask_);
    container_->addChild(frameLine_);
    container_->setX((W_ - baseWidth_ * r_) / 2);
    container_->setY((H_ - baseHeight_ * r_) / 2);
    closeMark_ = makeCloseMark(baseWidth_, 0);
    container_->addChild(closeMark_);
    enlistEvent(closeMark_, rt::MouseEvent::MOUSE_DOWN,
                closeMark_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { close(); }));
    enlistEvent(holder_, rt::MouseEvent::MOUSE_DOWN,
                holder_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { onPictureTouched(); }));

    Z_AdvancedNetworkController::forceLoadXML(this, xml_link, [weak = weak_from_this()](const rt::XmlDocumentPtr& doc) {
        if (auto self = weak.lock()) static_cast<Interstitial&>(*self).populate(doc);
    });
}

void Interstitial::populate(const rt::XmlDocumentPtr& document) {
    rt::trace("POPULATE:>" + document->toXmlString());
    MoreGamesConfig config = MoreGamesConfig::read(document->root());
    for (const auto& note : config.notes) rt::trace(note);
    const auto& list = portrait_ ? config.interstitialPortrait : config.interstitial;
    images_.clear();
    // Each record's id is its position in the chosen list, and the load callbacks find their
    // record by that same index.
    for (size_t i = 0; i < list.size(); ++i) images_.push_back({nullptr, list[i].image, list[i].link, list[i].apk, i});
    walk(0);
}

// Handles one record per call, and each finished or failed load calls it for the next. With three
// pictures of which the second fails, index 0 makes the panel ready, 1 is marked failed, 2 is
// stored, and index 3 ends the walk with EVENT_LOADED.
void Interstitial::walk(size_t index) {
    if (images_.empty()) {
        rt::trace("##! NO interstitial available");
        close();
        return;
    }
    if (index >= images_.size()) {
        rt::Event loaded(CrossPromotion::EVENT_LOADED);
        dispatchEvent(loaded);
        // EVENT_LOADED is sent even if every picture failed; the panel then closes as well.
        if (!ready_) close();
        return;
    }
    Z_Image_Ad& record = images_[index];
    if (record.bitmap) {
        rt::trace("~Ad exists");
        walk(index + 1);
        return;
    }
    if (record.failed) {
        walk(index + 1);
        return;
    }
    auto weak = weak_from_this();
    auto arrived = [weak, index](const rt::BitmapDataPtr& picture) {
        auto self = std::static_pointer_cast<Interstitial>(weak.lock());
        // The index is checked again because the list may have been refilled with fewer records
        // while the picture was loading.
        if (!self || index >= self->images_.size()) return;
        self->images_[index].bitmap = picture;
        rt::trace("## IMAGE LOADED" + std::to_string(index));
        if (!self->ready_) {
            // The place computed by preload() is saved as the open position before the container
            // is shrunk to nothing at the bottom centre, where the opening motion starts. Saving
            // it later would store the collapsed position instead.
            self->baseX_ = self->container_->x();
            self->baseY_ = self->container_->y();
            self->container_->setScaleX(0);
            self->container_->setScaleY(0);
            self->container_->setX(self->W_ / 2);
            self->container_->setY(self->H_);
            self->overlay_->setAlpha(0);
            // Set before the event goes out, so a listener can call show() from its handler.
            self->ready_ = true;
            rt::Event available(CrossPromotion::EVENT_AVAILABLE);
            self->dispatchEvent(available);
        }
        self->walk(index + 1);
    };
    auto failed = [weak, index](const std::string&) {
        auto self = std::static_pointer_cast<Interstitial>(weak.lock());
        if (!self || index >= self->images_.size()) return;
        self->images_[index].failed = true;
        self->walk(index + 1);
    };
    Z_AdvancedNetworkController::loadImageAtConnection(this, record.image, arrived, failed);
}

bool Interstitial::show(rt::DisplayObjectContainer& parent, size_t startIndex) {
    if (!ready_) {
        rt::trace("##MG# ~~ Interstitials not ready");
        return false;
    }
    const size_t count = images_.size();
    // A start index past the end falls back to 0. With three pictures and a start of 2, the order
    // tried is 2, 0, 1.
    const size_t from = startIndex >= count ? 0 : startIndex;
    const APKManager& apk = CrossPromotion::sharedApk();
    for (size_t step = 0; step < count; ++step) {
        const Z_Image_Ad& record = images_[(from + step) % count];
        if (!record.bitmap || apk.hasApp(record.apk)) continue;
        rt::trace("##MG# ~~ Openning interstitial:>" + std::to_string(record.id));
        parent.addChild(sharedAs<Interstitial>());
        picture_->setBitmapData(record.bitmap);
        holderLink_ = record.link;
        holderApk_ = record.apk;
        motion_.run(0.8, r_, baseX_, baseY_);
        return true;
    }
    rt::trace("##MG# ~~ No valid interstitial");
    // Nothing was opened, but close() still runs so that its callback sends EVENT_CLOSE to whoever
    // is waiting.
    close();
    return false;
}

void Interstitial::close() {
    // Shrinks the panel to nothing at the top centre. Removal and EVENT_CLOSE wait in the
    // callback, where the locked pointer keeps the panel alive after its parent lets go of it.
    motion_.run(0, 0, W_ / 2, 0, [weak = weak_from_this()] {
        auto self = std::static_pointer_cast<Interstitial>(weak.lock());
        if (!self) return;
        if (self->parent()) self->parent()->removeChild(self.get());
        rt::trace("## Closing banner");
        rt::Event closed(CrossPromotion::EVENT_CLOSE);
        self->dispatchEvent(closed);
    });
}

// Uses the link and id that show() stored for the open picture. Either may be empty, which skips
// just that step; the panel closes in any case.
void Interstitial::onPictureTouched() {
    if (!holderLink_.empty())
        if (const auto& links = rt::services().links) links->open(holderLink_);
    if (!holderApk_.empty())
        CrossPromotion::sharedTracker().trackGameAccess(holderApk_, reference ? reference->currentGameName : "",
                                                        "interstitial");
    close();
}

void Interstitial::destroy() {
    // Stopping the motion and dropping the listeners come first. Unlike close(), this sends no
    // EVENT_CLOSE itself.
    motion_.stop();
    setVisible(false);
    removeAllEventListeners();
    if (parent()) parent()->removeChild(this);
    Z_AdvancedNetworkController::removeAllConnectionListeners(this);
    clearChildren();
}

}  // namespace more_games
