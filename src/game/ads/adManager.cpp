#include "ads/adManager.h"

#include "runtime/core/log.h"

namespace ads {

void adManager::init(std::shared_ptr<rt::Stage>, const std::string& gameId, Callback, Callback) {
    initialised_ = true;
    rt::trace("[ADS XML]: ad layer not built yet, no configuration fetched for " + gameId);
}

void adManager::showBanner(const std::string& position) { rt::trace("bannerPosition " + position); }

void adManager::showInterstitial(const Callback& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace ads
