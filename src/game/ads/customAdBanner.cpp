/*
 * Shows one house picture at a time in a layer placed directly on the stage. init builds the entry
 * list, starts the refresh timer and loads the first picture; each tick drops the head entry and
 * loads the next. A picture's arrival and showBanner can come in either order, so both end in
 * goToPosition, which waits until it has a picture and a position.
 */
#include "ads/customAdBanner.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdArt.h"
#include "ads/adManager.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"

namespace ads {

customAdBanner::customAdBanner(const std::shared_ptr<rt::Stage>& stage, std::shared_ptr<rt::HttpClient> http)
    : stage_(stage), http_(std::move(http)) {}

customAdBanner::~customAdBanner() {
    // init puts the layer on the stage, so it is taken off here to leave with the banner.
    if (loader_) loader_->stopListening();
    if (layer_ && layer_->parent()) layer_->parent()->removeChild(layer_.get());
}

void customAdBanner::log(const std::string& line) const {
    if (allowTrace) rt::trace("[CUSTOM BANNER]: " + line);
}

void customAdBanner::init(rt::XmlDocumentPtr document) {
    geometry_ = stageMetricsGeometry();
    list_ = std::make_shared<HouseAdList>(std::move(document), "b", [this](const std::string& line) { log(line); });
    // With no entries there is no timer, layer or loader, and showBanner and hideBanner then do
    // nothing.
    if (!buildList()) return;
    refreshTimer_ = std::make_unique<rt::Timer>(int64_t(std::llround(refreshSeconds_ * 1000)));
    refreshTimer_->addTickListener([this] { refresh(); });
    refreshTimer_->start();
    layer_ = std::make_shared<rt::Sprite>();
    layer_->setName("customAdBanner");
    if (auto stage = stage_.lock()) stage->addChild(layer_);
    loadHead();
    layer_->setVisible(false);
}

// Runs again whenever refresh empties the list; the running timer keeps the period it was made
// with.
bool customAdBanner::buildList() {
    std::string refreshText = list_->document()->root().child("refreshTime").attribute("value");
    log("refresh time is " + refreshText);
    double refresh = realValue(refreshText);
    // A timer of no period would fetch a picture every frame.
    if (!(refresh >= MIN_REFRESH_SECONDS)) {
        refresh = MIN_REFRESH_SECONDS;
        log("refresh time taken as " + rt::numberText(refresh));
    }
    // Keeps the timer's milliseconds in range; a day is as good as never.
    refreshSeconds_ = std::min(refresh, 86400.0);
    return list_->build("banner number is ", true);
}

void customAdBanner::loadHead() {
    // Weak, so a pending load does not keep the banner alive.
    std::weak_ptr<customAdBanner> weak = sharedAs<customAdBanner>();
    rt::PictureLoader::Handlers handlers;
    // Only the current loader is listened to, so an arrival is always its own.
    handlers.arrived = [weak] {
        if (auto self = weak.lock()) self->pictureArrived(self->loader_);
    };
    handlers.failed = [weak](const rt::HttpError& error) {
        if (auto self = weak.lock()) {
            self->log(PICTURE_ERROR_LINE);
            rt::trace("house banner picture refused: " + error.message);
        }
    };
    handlers.progress = [weak](const rt::HttpProgress& progress) {
        if (auto self = weak.lock()) self->log(loadingProgressText(progress));
    };
    loader_ = loadEntryPicture(http_, list_->head(), std::move(handlers));
    log("Loading starts...");
}

void customAdBanner::refresh() {
    // Silences the old loader before loader_ is replaced. Its picture stays in the layer until the
    // next one arrives, so a failed load leaves it showing.
    loader_->stopListening();
    list_->dropHead();
    if (list_->empty()) buildList();
    loadHead();
}

void customAdBanner::pictureArrived(const std::shared_ptr<rt::PictureLoader>& loader) {
    bool landscape = geometry_.stageWidth > geometry_.stageHeight;
    double portraitRatio = myParent ? myParent->bannerRatioPortrait : 10.41;
    double landscapeRatio = myParent ? myParent->bannerRatioLandscape : 10;
    double h = geometry_.fullHeight / (landscape ? landscapeRatio : portraitRatio);
    log("bannerHeight " + rt::numberText(h));
    layer_->removeChildren();
    layer_->addChild(loader);
    double width = loader->contentWidth(), height = loader->contentHeight();
    // h is in screen pixels; dividing by ratio gives stage units. With h 100, a picture 50 high
    // and ratio 2, scale is 1; if it is 640 wide and wr is 480, the next line lowers scale to
    // 0.75.
    double scale = height > 0 ? h / height / geometry_.ratio : 1;
    if (width * scale > geometry_.wr) scale = geometry_.wr / width;
    loader->setScaleX(scale);
    loader->setScaleY(scale);
    goToPosition();
    loader->stopListening();
}

void customAdBanner::goToPosition() {
    if (!layer_ || layer_->numChildren() == 0 || !bannerPosition) return;
    rt::DisplayObjectPtr picture = layer_->getChildAt(0);
    auto stage = stage_.lock();
    bool showAll = !stage || stage->scaleMode() == rt::StageScaleMode::ShowAll;
    double height = picture->height();
    picture->setX((geometry_.stageWidth - picture->width()) / 2);
    // Under ShowAll the visible height hr is centred on the stage: with hr 900 and stageHeight
    // 800, top is -50, and a picture 90 high sits at 760 for bottom.
    if (*bannerPosition == adPosition::TOP) picture->setY(showAll ? -(geometry_.hr - geometry_.stageHeight) / 2 : 0);
    else if (*bannerPosition == adPosition::BOTTOM)
        picture->setY(showAll ? (geometry_.hr + geometry_.stageHeight) / 2 - height : geometry_.hr - height);
}

void customAdBanner::showBanner(const std::string& position) {
    if (!layer_) return;
    layer_->setVisible(true);
    bannerPosition = position;
    goToPosition();
}

void customAdBanner::hideBanner() {
    // Only hides: the timer goes on changing pictures.
    if (layer_) layer_->setVisible(false);
}

}  // namespace ads
