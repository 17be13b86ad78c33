/*
 * Runs a cycle around one preloaded picture: init builds the list and starts loading its head,
 * showInterstitial puts the arrived picture into a holder on the stage, and hideInterstitial takes
 * it down, reports completion and starts on the next entry. loader_ holds the picture that is
 * waiting or on show, while container_ is set only during a show. Call init first, since a request
 * without a loader just completes at once.
 */
#include "ads/customAdInterstitial.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdArt.h"
#include "com/utils/Assets.h"
#include "runtime/core/event.h"
#include "runtime/core/log.h"

namespace ads {

namespace {

constexpr double kMaxExpireSeconds = 86400;

std::string pictureText(const rt::PictureLoader* loader) {
    if (!loader || !loader->hasArrived()) return "null";
    return "picture " + std::to_string(loader->contentWidth()) + " x " + std::to_string(loader->contentHeight());
}

}  // namespace

customAdInterstitial::customAdInterstitial(const std::shared_ptr<rt::Stage>& stage,
                                           std::shared_ptr<rt::HttpClient> http)
    : stage_(stage), http_(std::move(http)) {}

// The holder hangs on the stage, not on this clip, so it would stay on show unless it is detached
// here; onComplete_ is not called.
customAdInterstitial::~customAdInterstitial() {
    rt::Scheduler::main().cancel(expiry_);
    if (loader_) loader_->stopListening();
    if (container_ && container_->parent()) container_->parent()->removeChild(container_.get());
}

void customAdInterstitial::log(const std::string& line) const {
    if (allowTrace) rt::trace("[CUSTOM INTERSTITIAL]: " + line);
}

void customAdInterstitial::init(rt::XmlDocumentPtr document, Callback onComplete, Callback loadingComplete) {
    onComplete_ = std::move(onComplete);
    loadingComplete_ = std::move(loadingComplete);
    geometry_ = stageMetricsGeometry();
    list_ = std::make_shared<HouseAdList>(std::move(document), "i", [this](const std::string& line) { log(line); });
    if (!buildList(true)) {
        // After a first init with no entries loader_ stays null: loadingComplete_ is not called,
        // and a later request completes at once.
        log("No Images Found for interstitial...");
        return;
    }
    loadHead();
}

bool customAdInterstitial::buildList(bool logEntries) {
    std::string expireText = list_->document()->root().child("expireTime").attribute("value");
    log("expireTime is " + expireText);
    // Capped at a day: 100000 becomes 86400, while 0, a negative number or NaN gives 0, which
    // means no timer.
    double expire = realValue(expireText);
    // No positive time: the picture stays until its close button is tapped.
    expireSeconds_ = expire > 0 ? std::min(expire, kMaxExpireSeconds) : 0;
    return list_->build("interstitial number is ", logEntries);
}

void customAdInterstitial::loadHead() {
    std::weak_ptr<customAdInterstitial> weak = sharedAs<customAdInterstitial>();
    rt::PictureLoader::Handlers handlers;
    // Only the current loader is listened to, so an arrival is always its own.
    handlers.arrived = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loader_->stopListening();
        if (self->loadingComplete_) self->loadingComplete_();
    };
    handlers.failed = [weak](const rt::HttpError& error) {
        auto self = weak.lock();
        if (!self) return;
        // A failure calls loadingComplete_ just as an arrival does, so the callback alone does not
        // tell them apart. The failed loader stays in place until the next request drops it.
        if (self->loadingComplete_) self->loadingComplete_();
        self->log(PICTURE_ERROR_LINE);
        rt::trace("house interstitial picture refused: " + error.message);
    };
    loader_ = loadEntryPicture(http_, list_->head(), std::move(handlers));
    log("Loading starts...");
}

void customAdInterstitial::moveOn() {
    list_->dropHead();
    // An emptied list is rebuilt from the same document, so the pictures start over; expireTime is
    // read again too.
    if (list_->empty()) buildList(false);
    loadHead();
}

void customAdInterstitial::showInterstitial(std::shared_ptr<rt::MovieClip> holder, adManager*) {
    auto complete = [this] {
        if (onComplete_) onComplete_();
    };
    if (!loader_) return complete();
    if (container_) {
        // One picture at a time: a second request while one is on show ends at once.
        log("showInterstitial ... already showing");
        return complete();
    }
    log("showInterstitial ... " + pictureText(loader_.get()));
    auto stage = stage_.lock();
    if (!loader_->hasArrived() || !stage) {
        // Still loading, failed, or no stage: the entry is given up. Listening stops first, as a
        // late arrival would run a handler that acts on whatever loader_ holds by then.
        loader_->stopListening();
        loader_.reset();
        complete();
        moveOn();
        return;
    }
    std::shared_ptr<rt::MovieClip> shown =
        holder ? std::move(holder) : com::utils::Assets::createAs<rt::MovieClip>("interstitialHolder");
    rt::DisplayObjectPtr closeBtn = shown ? shown->getChildByName("closeBtn") : nullptr;
    // The loaded picture is kept, so the next request can try it again.
    if (!closeBtn) {
        rt::trace("ERROR: the house interstitial's holder has no closeBtn; nothing is shown");
        return complete();
    }
    container_ = shown;
    stage->addChild(container_);
    std::weak_ptr<customAdInterstitial> weak = sharedAs<customAdInterstitial>();
    closeListener_ = closeBtn->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->hideInterstitial();
    });
    if (auto background = container_->getChildByName("background")) {
        background->setWidth(geometry_.fullWidth * geometry_.wr);
        background->setHeight(geometry_.fullHeight * geometry_.hr);
    }

    bool landscape = geometry_.stageWidth > geometry_.stageHeight;
    log(landscape ? "Landscape Mode...." : "Portrait Mode....");
    // The button takes 5% of fullWidth in landscape, of fullHeight in portrait. Landscape with
    // fullWidth 1000 and ratio 2 gives 25, so x starts as 500 - 5 - 12.5 = 482.5 and y as 17.5.
    double side = 0.05 * (landscape ? geometry_.fullWidth : geometry_.fullHeight) / geometry_.ratio;
    closeBtn->setWidth(side);
    closeBtn->setHeight(side);
    double x = geometry_.fullWidth / geometry_.ratio - 5 - side / 2, y = 5 + side / 2;
    if (stage->scaleMode() == rt::StageScaleMode::ShowAll) {
        if (geometry_.arrangedByWidth) x -= geometry_.sideMargin();
        else y -= geometry_.topMargin();
    }
    closeBtn->setX(x);
    closeBtn->setY(y);

    container_->addChild(loader_);
    // addChild puts the picture on top, so the swap brings the button above it: from closeBtn at 1
    // and picture at 2 to the reverse.
    container_->swapChildren(loader_.get(), closeBtn.get());
    log("myLoader index is " + std::to_string(container_->getChildIndex(loader_.get())));
    log("closeBtn index is " + std::to_string(container_->getChildIndex(closeBtn.get())));

    double width = loader_->contentWidth(), height = loader_->contentHeight();
    // Fits the whole picture without cropping: 1000 x 1000 on a full size of 1000 x 500 starts at
    // 1, falls to 0.5 for the height, and ratio 2 makes it 0.25. On a stage 500 wide it is then
    // 250 wide with x at 125.
    double scale = geometry_.fullWidth / width;
    if (height * scale > geometry_.fullHeight) scale = geometry_.fullHeight / height;
    scale /= geometry_.ratio;
    loader_->setScaleX(scale);
    loader_->setScaleY(scale);
    loader_->setX((geometry_.stageWidth - width * scale) / 2);
    loader_->setY((geometry_.stageHeight - height * scale) / 2);

    if (expireSeconds_ > 0)
        expiry_ = rt::Scheduler::main().setTimeout(int64_t(std::llround(expireSeconds_ * 1000)), [weak] {
            if (auto self = weak.lock()) self->hideInterstitial();
        });
}

void customAdInterstitial::hideInterstitial() {
    // Taken first, so that the other of the close tap and the expiry finds nothing to close.
    std::shared_ptr<rt::MovieClip> shown = std::move(container_);
    container_.reset();
    if (!shown) return;
    if (auto closeBtn = shown->getChildByName("closeBtn")) closeBtn->removeEventListener(closeListener_);
    closeListener_ = 0;
    log("hideInterstitial ... ");
    rt::Scheduler::main().cancel(expiry_);
    expiry_ = 0;
    if (shown->parent()) shown->parent()->removeChild(shown.get());
    if (loader_) loader_->stopListening();
    shown->removeChildren();
    loader_.reset();
    // Runs after loader_ and container_ are cleared and before the next load starts, so the
    // callback finds nothing on show.
    if (onComplete_) onComplete_();
    moveOn();
}

}  // namespace ads
