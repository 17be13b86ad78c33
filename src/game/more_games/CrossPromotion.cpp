/*
 * Builds the more-games panel and the interstitial and puts the services they share into static
 * members, where the package's other classes reach them. Preloading is put off until the package
 * has a connection; the show and close calls go straight to the component. The components point
 * back to this object through raw pointers, which the destructor clears.
 */
#include "more_games/CrossPromotion.h"

#include "BuildSettings.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_NetworkController.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/log.h"
#include "runtime/services/services.h"

namespace more_games {
namespace {

// Host and path are joined as they are. The paths have no leading slash, so the host setting has
// to end with one. Without a settings service the result is the bare path.
std::string onHost(const char* hostSetting, const char* path) {
    const auto& settings = rt::services().settings;
    return (settings ? settings->text(hostSetting) : std::string()) + path;
}

}  // namespace

std::string CrossPromotion::xml_google() { return onHost(BuildSettings::CONFIG_HOST, XML_GOOGLE_PATH); }
std::string CrossPromotion::xml_amazon() { return onHost(BuildSettings::CONFIG_HOST, XML_AMAZON_PATH); }
std::string CrossPromotion::xml_test() { return onHost(BuildSettings::CONFIG_HOST, XML_TEST_PATH); }
std::string CrossPromotion::xml_tovrel() { return onHost(BuildSettings::ADS_HOST, XML_TOVREL_PATH); }
std::string CrossPromotion::xml_tovrel2() { return onHost(BuildSettings::ADS_HOST, XML_TOVREL2_PATH); }
std::string CrossPromotion::xml_pelmar() { return onHost(BuildSettings::ADS_HOST, XML_PELMAR_PATH); }

Z_Assets& CrossPromotion::sharedAssets() {
    if (!assets) assets = std::make_shared<Z_Assets>();
    return *assets;
}

APKManager& CrossPromotion::sharedApk() {
    if (!apk) apk = std::make_shared<APKManager>();
    return *apk;
}

// A tracker made here on first use does not get the start() call with stage and property id that
// the constructor makes.
TrackManager& CrossPromotion::sharedTracker() {
    if (!tracker) tracker = std::make_shared<TrackManager>();
    return *tracker;
}

CrossPromotion::CrossPromotion(const std::shared_ptr<rt::Stage>& stage, std::string gameName, std::string xml_path)
    : currentGameName(std::move(gameName)) {
    rt::trace("### QuenGames v1.1 ###");
    // The static services are replaced even if they exist already, so a second CrossPromotion
    // changes them for the first one too.
    assets = std::make_shared<Z_Assets>();
    Z_Animator::summon();
    Z_NetworkController::linkToNet();
    apk = std::make_shared<APKManager>();
    interstitial = std::make_shared<Interstitial>();
    moreGames = std::make_shared<MoreGames>();
    // The path is copied here and moved on the next line; swapping the two forms would leave one
    // component with an emptied string.
    interstitial->xml_link = xml_path;
    moreGames->xml_link = std::move(xml_path);
    interstitial->reference = this;
    moreGames->reference = this;
    tracker = std::make_shared<TrackManager>();
    const auto& settings = rt::services().settings;
    tracker->start(stage, settings ? settings->text(BuildSettings::MORE_GAMES_PROPERTY_ID) : std::string());
}

// Both components are shared and may outlive this object, so their raw back pointers must not be
// left dangling.
CrossPromotion::~CrossPromotion() {
    moreGames->reference = nullptr;
    interstitial->reference = nullptr;
}

void CrossPromotion::preloadMoreGames(double width, double height) {
    // The waiting callback holds the panel only weakly: it does not keep it alive, and does
    // nothing if the panel is gone when the connection comes.
    Z_NetworkController::atConnection([panel = std::weak_ptr<MoreGames>(moreGames), width, height] {
        if (auto p = panel.lock()) p->start(width, height);
    });
}

void CrossPromotion::preloadInterstitial(double width, double height) {
    Z_NetworkController::atConnection([ad = std::weak_ptr<Interstitial>(interstitial), width, height] {
        if (auto p = ad.lock()) p->preload(width, height);
    });
}

bool CrossPromotion::showMoreGames(rt::DisplayObjectContainer& parent) { return moreGames->showMoreGames(parent); }

bool CrossPromotion::showInterstitial(rt::DisplayObjectContainer& parent, size_t index) {
    return interstitial->show(parent, index);
}

void CrossPromotion::closeInterstitial() { interstitial->close(); }

void CrossPromotion::destoryInterstitial() { interstitial->destroy(); }

// References obtained earlier from the shared accessors are invalid once the last owner lets go. A
// later accessor call makes a fresh service.
void CrossPromotion::releasePackage() {
    Z_AdvancedNetworkController::release();
    Z_NetworkController::release();
    Z_Animator::release();
    assets.reset();
    apk.reset();
    tracker.reset();
}

}  // namespace more_games
