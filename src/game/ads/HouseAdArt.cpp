/*
 * Supplies the house ads with the screen geometry, a tappable picture and the progress text.
 * loadEntryPicture connects the tap before it starts the request and returns the loader.
 */
#include "ads/HouseAdArt.h"

#include "ads/adManager.h"
#include "runtime/core/event.h"
#include "runtime/services/services.h"

namespace ads {

// Reads the static metrics that adManager::init fills from the stage, so it belongs after that
// call.
AdGeometry stageMetricsGeometry() {
    return AdGeometry::of(adManager::StageFullScreenWidth, adManager::StageFullScreenHeight, adManager::StageWidth,
                          adManager::StageHeight);
}

std::shared_ptr<rt::PictureLoader> loadEntryPicture(std::shared_ptr<rt::HttpClient> http, const HouseAdEntry& entry,
                                                    rt::PictureLoader::Handlers handlers) {
    auto loader = std::make_shared<rt::PictureLoader>(std::move(http), kMaxHouseAdPictureSide);
    // The link is captured by value, since the entry may leave its list while the picture is still
    // showing.
    loader->addEventListener(rt::MouseEvent::CLICK, [link = entry.link](rt::Event&) {
        // The opener refuses anything but the allowed schemes, and logs it.
        if (const auto& links = rt::services().links) links->open(link);
    });
    loader->load(entry.image, std::move(handlers));
    return loader;
}

std::string loadingProgressText(const rt::HttpProgress& progress) {
    return "Loading: " + std::to_string(progress.bytesLoaded / 1024) + " KB of " +
           std::to_string(progress.bytesTotal / 1024) + " KB.";
}

}  // namespace ads
