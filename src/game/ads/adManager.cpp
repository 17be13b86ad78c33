/*
 * Runs the game's banners and interstitials from a downloaded configuration. init requests the
 * document; its arrival picks the banner source, builds the interstitial sequence and prepares the
 * sources in it. showInterstitial takes one source from the sequence, puts up an overlay and
 * stores the caller's completion, and delayedShow then starts the ad. The networks' reports and
 * the house ad's end bring the banner back and call that completion. Callbacks that outlive the
 * manager's state are cut off by guarded.
 */
#include "ads/adManager.h"

#include <algorithm>
#include <cmath>

#include "BuildSettings.h"
#include "ads/AdDocument.h"
#include "ads/customAdBanner.h"
#include "ads/customAdInterstitial.h"
#include "com/utils/Assets.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/services/random.h"
#include "runtime/services/services.h"

namespace ads {

namespace {

constexpr double kMaxIntervalSeconds = 1e7;  // keeps the pacing timer's milliseconds in range

std::string boolText(bool value) { return value ? "true" : "false"; }

// The second "|"-separated field of a video network status code.
std::string secondField(const std::string& code) {
    // "AdAvailabilityChange|true|x" gives "true". A code with one bar gives everything after it,
    // and a code with none gives an empty string.
    size_t first = code.find('|');
    if (first == std::string::npos) return "";
    size_t second = code.find('|', first + 1);
    return code.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

adManager::adManager() = default;
adManager::~adManager() = default;
adManager& adManager::operator=(adManager&&) noexcept = default;

// Wraps a callback so that it does nothing once alive_ has been replaced, as release does by
// assigning a new manager. The weak pointer does not prolong the state's life. type_identity_t
// keeps the argument out of template deduction, so a lambda converts and the caller names the
// parameter types, as in guarded<bool, const std::string&>.
template <class... Args>
std::function<void(Args...)> adManager::guarded(std::type_identity_t<std::function<void(Args...)>> fn) {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](Args... args) {
        if (!alive.expired()) fn(args...);
    };
}

void adManager::log(const std::string& line) const {
    if (allowTrace) rt::trace("[ADS XML]: " + line);
}

void adManager::usePlatform(Platform platform) { platform_ = std::move(platform); }

void adManager::release() {
    // The timeout's id and the overlay live in members, so both are dealt with before the
    // assignment below overwrites them. That assignment also drops the platform, so usePlatform
    // has to come before the next init.
    rt::Scheduler::main().cancel(delayedShow_);
    removeOverlay();
    *this = adManager();
    // Static fields are not touched by the assignment and are cleared by hand.
    StageFullScreenWidth = StageFullScreenHeight = StageWidth = StageHeight = 0;
}

void adManager::init(const std::shared_ptr<rt::Stage>& stage, const std::string& gameId, Callback bannerReady,
                     Callback interstitialReady) {
    stage_ = stage;
    bannerReady_ = std::move(bannerReady);
    interstitialReady_ = std::move(interstitialReady);
    firstArrival_ = true;
    // A site that is already set is kept; otherwise it is put together from the settings.
    if (xmlSite.empty()) {
        const auto& settings = rt::services().settings;
        xmlSite = (settings ? settings->text(BuildSettings::ADS_HOST) : std::string()) + CONFIG_FOLDER;
    }
    // The random query makes the address differ between runs, so a cache that goes by the full
    // address is unlikely to answer with an older configuration.
    configUrl_ = xmlSite + gameId + ".xml?" + rt::numberText(rt::random().uniform());
    if (stage) {
        StageFullScreenWidth = stage->fullScreenWidth();
        StageFullScreenHeight = stage->fullScreenHeight();
        StageWidth = stage->stageWidth();
        StageHeight = stage->stageHeight();
    }
    loadXML();
    // Still in time after loadXML, because the document comes on a later frame.
    geometry_ = AdGeometry::of(StageFullScreenWidth, StageFullScreenHeight, StageWidth, StageHeight);
}

void adManager::loadXML() {
    log("XML_PATH " + configUrl_);
    configLoader_ = std::make_unique<Load_xml_asset>(platform_.http);
    try {
        configLoader_->loadXml(configUrl_,
                               guarded<bool, const rt::XmlDocumentPtr&>(
                                   [this](bool ok, const rt::XmlDocumentPtr& d) { configurationLoaded(ok, d); }));
    } catch (const XmlLoadError& error) {
        log("Error loading xml " + std::to_string(error.errorID));
    }
}

void adManager::configurationLoaded(bool ok, const rt::XmlDocumentPtr& document) {
    // Applied at most once per run.
    if (!ok || !document || configuration_) return;
    configuration_ = document;
    log("XML Load Complete " + document->toXmlString());
    applyConfiguration(document->root());
}

void adManager::applyConfiguration(const rt::XmlElement& root) {
    std::vector<rt::XmlElement> testModes = root.children("testMode");
    std::string testText = testModes.empty() ? "" : testModes.front().text();
    log("Value is " + testText);
    // Test mode needs exactly one testMode element with exactly the text "true"; two elements, or
    // "True", leave it off.
    testing = testModes.size() == 1 && testText == "true";
    log("Testing mode is " + boolText(testing));

    rt::XmlElement banner = root.child("banner");
    rt::XmlElement interstitial = root.child("interstitial");
    bannerActive = banner.attribute("active");
    interstitialActive = interstitial.attribute("active");
    std::vector<AdSourceRecord> records;
    // These names serve as attribute prefixes here ("adMob" reads adMobPriority and adMobCap), and
    // later as sequence entries and as the keys of sourceReady, so they must agree everywhere. A
    // priority that is not a number reads as 0, which turns the source off.
    for (const char* name : {"adMob", "adColony", "adBuddiz", "custom"})
        records.push_back({integerValue(interstitial.attribute(std::string(name) + "Priority")),
                           integerValue(interstitial.attribute(std::string(name) + "Cap")), name});

    if (*bannerActive == "adMob") {
        ids_.bannerAdMob = banner.attribute("adMob");
        if (platform_.networks.banner) startBannerNetwork(ids_.bannerAdMob);
        else log("adMob: no banner network on this device");
    } else if (*bannerActive == "custom") {
        ids_.bannerCustom = banner.attribute("custom");
        requestHouseBanner();
    }

    // The ids must be stored before prepareSources, which hands them to the networks.
    ids_.adMob = interstitial.attribute("adMob");
    ids_.adColony = interstitial.attribute("adColony");
    ids_.adColonyVideo = interstitial.attribute("adColonyVideo");
    ids_.adBuddiz = interstitial.attribute("adBuddiz");
    ids_.custom = interstitial.attribute("custom");
    double interval = realValue(interstitial.attribute("interval"));
    // NaN, infinity and negative values become 0, so the rounding to milliseconds further down
    // gets a usable number.
    if (!std::isfinite(interval) || interval < 0) {
        log("interval \"" + interstitial.attribute("interval") + "\" taken as 0");
        interval = 0;
    }
    interstitialInterval = std::min(interval, kMaxIntervalSeconds);

    log("populateAdObjects " + std::to_string(records.front().priority));
    interstitialArrayFinal =
        buildInterstitialSequence(records, *interstitialActive, [this](const std::string& line) { log(line); });
    prepareSources();
    // The first interstitial need not wait for the interval.
    canShowInterstitial = true;
    // Created but not started; showInterstitial starts it for each turn it takes. An interval of
    // 30 gives one tick after 30000 ms.
    pacingTimer_ = std::make_unique<rt::Timer>(int64_t(std::llround(*interstitialInterval * 1000)), 1);
    pacingTimer_->addTickListener([this] { canShowInterstitial = true; });
}

bool adManager::inSequence(const std::string& name) const {
    return std::find(interstitialArrayFinal.begin(), interstitialArrayFinal.end(), name) !=
           interstitialArrayFinal.end();
}

// Counts the sources that still have to report, once each however often they occur in the
// sequence: adMob three times and custom once make 2. A source is counted before its preparation
// begins, so a report made during that call already finds it counted. Sources outside the sequence
// are not prepared.
void adManager::prepareSources() {
    if (inSequence("adColony")) {
        ++interstitalConterReady;
        prepareVideoNetwork();
    }
    if (inSequence("adMob")) {
        ++interstitalConterReady;
        prepareBannerNetworkInterstitial();
    }
    if (inSequence("adBuddiz")) {
        ++interstitalConterReady;
        prepareInterstitialNetwork();
    }
    if (inSequence("custom")) {
        ++interstitalConterReady;
        prepareHouseInterstitial();
    }
}

// Expects networks.banner to exist; both callers test it. The flag keeps the interstitial's
// preparation from starting a network that the banner has already started.
void adManager::startBannerNetwork(const std::string& unitId) {
    auto& network = *platform_.networks.banner;
    bannerNetworkStarted_ = true;
    network.start(unitId);
    network.setChildDirected(true);
    if (testing) {
        network.enableTestDevices(network.testDeviceIds());
        log("adMob test devices enabled");
    }
    rt::ads::BannerAdNetwork::Reports reports;
    // An ad of either kind counts as the first arrival, while only an interstitial counts toward
    // readiness.
    reports.received = guarded<bool, rt::ads::AdSize>([this](bool isInterstitial, rt::ads::AdSize size) {
        log("Received ad:" + boolText(isInterstitial) + ":" + rt::numberText(size.width) + "x" +
            rt::numberText(size.height));
        if (isInterstitial) readinessStep();
        bannerArrivalStep();
    });
    reports.failed = guarded<bool, const std::string&>([this](bool isInterstitial, const std::string& reason) {
        // A failed interstitial counts as a step too, so that one source without an ad does not
        // hold back the ready callback.
        if (isInterstitial) readinessStep();
        log("ERROR receiving ad, reason: '" + reason + "'");
        removeOverlay();
    });
    reports.presented = guarded<>([this] {
        log("Screen Presented.");
        hideBanner();
    });
    reports.dismissed = guarded<>([this] {
        removeOverlay();
        log("Screen Dismissed.");
        // The ad just shown is used up, so the next one is requested here, before the banner
        // returns and the game goes on.
        if (platform_.networks.banner) platform_.networks.banner->preloadInterstitial(ids_.adMob);
        reshowBanner();
        callStoredCompletion();
    });
    reports.leftApplication = guarded<>([this] { log("Leave Application."); });
    network.subscribe(std::move(reports));
}

void adManager::prepareBannerNetworkInterstitial() {
    if (!platform_.networks.banner) return log("adMob: no network on this device");
    // When the banner comes from another source, the network is started here with the
    // interstitial's id instead.
    if (!bannerNetworkStarted_) startBannerNetwork(ids_.adMob);
    platform_.networks.banner->preloadInterstitial(ids_.adMob);
}

void adManager::prepareVideoNetwork() {
    const auto& video = platform_.networks.video;
    if (!video || !video->supported()) return;
    log("adColony initialising");
    log("adColony app id " + ids_.adColony);
    log("adColony video zone " + ids_.adColonyVideo);
    // Subscribed before configure, so that status codes sent during configuration are not lost.
    video->subscribe(guarded<const std::string&>([this](const std::string& code) { onVideoStatus(code); }));
    video->configure("1.0", ids_.adColony, ids_.adColonyVideo);
}

void adManager::prepareInterstitialNetwork() {
    const auto& network = platform_.networks.interstitial;
    log("adBuddiz publisher key " + ids_.adBuddiz);
    if (!network) return log("adBuddiz: no network on this device");
    network->setPublisherKey(ids_.adBuddiz);
    if (testing) network->setTestMode(true);
    network->cacheAds();
    rt::ads::InterstitialAdNetwork::Reports reports;
    reports.cached = guarded<>([this] {
        log("adBuddiz ad cached");
        readinessStep();
    });
    reports.hidden = guarded<>([this] {
        reshowBanner();
        callStoredCompletion();
        removeOverlay();
    });
    reports.failedToShow = guarded<>([this] {
        readinessStep();
        // Goes through the delayed path, because a banner of type adBuddiz is itself shown by
        // showAd and could fail again.
        reshowBannerAfterFailure();
        callStoredCompletion();
        removeOverlay();
    });
    // An empty lambda rather than an unset function, since calling an unset std::function throws.
    reports.shown = [] {};
    network->subscribe(std::move(reports));
}

void adManager::onVideoStatus(const std::string& code) {
    log("adColony status " + code);
    if (!showActive && bannerActive == "adMob" && bannerReady_) showBanner(bannerPosition.value_or(adPosition::TOP));
    if (code == "AdStarted") {
        hideBanner();
    } else if (code.find("AdFinished") != std::string::npos) {
        // The other codes are searched for rather than compared, because they may carry further
        // fields. Availability counts as a step only when its second field is "true".
        reshowBanner();
        callStoredCompletion();
        removeOverlay();
    } else if (code.find("AdAvailabilityChange") != std::string::npos && secondField(code) == "true") {
        readinessStep();
    }
}

void adManager::requestHouseBanner() {
    bannerLoader_ = std::make_unique<Load_xml_asset>(platform_.http);
    auto arrived = [this](bool ok, const rt::XmlDocumentPtr& document) {
        // After a failed download houseBanner_ stays null, and showBanner just logs that it is not
        // loaded.
        if (!ok) return;
        log("XML Load Complete Banner " + document->toXmlString());
        houseBanner_ = std::make_shared<customAdBanner>(stage_.lock(), platform_.http);
        houseBanner_->myParent = this;
        houseBanner_->allowTrace = allowTrace;
        houseBanner_->init(document);
        // prepareHouseInterstitial sets this flag later in the same pass over the configuration,
        // before this reply can arrive. The handler therefore tests it now, not when the request
        // is made.
        if (houseDocumentShared_) {
            log("Xml Load Interstitial - Same as banner");
            buildHouseInterstitial(document);
        }
        if (bannerReady_) bannerReady_();
    };
    try {
        bannerLoader_->loadXml(ids_.bannerCustom, guarded<bool, const rt::XmlDocumentPtr&>(arrived));
    } catch (const XmlLoadError& error) {
        log("Error loading xml " + std::to_string(error.errorID));
    }
}

void adManager::prepareHouseInterstitial() {
    // When both ads name the same document it is downloaded once, and the banner's reply builds
    // the interstitial as well.
    if (*bannerActive == "custom" && ids_.custom == ids_.bannerCustom) {
        houseDocumentShared_ = true;
        return;
    }
    interstitialLoader_ = std::make_unique<Load_xml_asset>(platform_.http);
    auto arrived = [this](bool ok, const rt::XmlDocumentPtr& document) {
        if (!ok) return;
        log("XML Load Complete Interstitial " + document->toXmlString());
        buildHouseInterstitial(document);
    };
    try {
        interstitialLoader_->loadXml(ids_.custom, guarded<bool, const rt::XmlDocumentPtr&>(arrived));
    } catch (const XmlLoadError& error) {
        log("Error loading xml " + std::to_string(error.errorID));
    }
}

void adManager::buildHouseInterstitial(const rt::XmlDocumentPtr& document) {
    houseInterstitial_ = std::make_shared<customAdInterstitial>(stage_.lock(), platform_.http);
    houseInterstitial_->allowTrace = allowTrace;
    houseInterstitial_->init(document, guarded<>([this] { customEnded(); }), guarded<>([this] { readinessStep(); }));
}

// Calls back at exactly zero: with two sources counted, the second step does it.
void adManager::readinessStep() {
    --interstitalConterReady;
    if (interstitalConterReady == 0 && interstitialReady_) interstitialReady_();
}

void adManager::bannerArrivalStep() {
    // Later arrivals are ignored until init sets the flag again.
    if (!firstArrival_) return;
    firstArrival_ = false;
    if (bannerReady_) bannerReady_();
}

void adManager::showBanner(const std::string& position) {
    // Remembered even while there is no configuration, so that later reshows use the latest
    // position.
    bannerPosition = position;
    log("bannerPosition " + position);
    log("bannerType " + bannerActive.value_or("null"));
    if (!bannerActive) return;
    const std::string& type = *bannerActive;
    if (type == "adMob" && platform_.networks.banner) {
        auto& network = *platform_.networks.banner;
        // A network banner that was already requested is made visible again instead of being
        // requested twice; the position is not passed on in that case.
        if (showActive) {
            try {
                network.setBannerVisible(true);
            } catch (const std::exception& error) {
                log("adMob banner failed to become visible");
                log(std::string("adMob error: ") + error.what());
            }
        } else {
            if (position == adPosition::TOP) network.showBanner(rt::ads::BannerAlign::Top);
            else if (position == adPosition::BOTTOM) network.showBanner(rt::ads::BannerAlign::Bottom);
            log("adMob banner requested");
        }
    } else if (type == "adBuddiz") {
        log("adBuddiz banner asks for a full-screen ad");
        if (platform_.networks.interstitial) platform_.networks.interstitial->showAd();
    } else if (type == "custom") {
        if (houseBanner_) houseBanner_->showBanner(position);
        else log("Custom Banner not loaded yet ....");
    }
    // Means that a banner is wanted, not that one is visible. hideBanner leaves it set, which is
    // how reshowBanner knows to bring the banner back after an interstitial.
    showActive = true;
}

void adManager::hideBanner() {
    if (!showActive || !bannerActive) return;
    if (*bannerActive == "adMob" && platform_.networks.banner) {
        try {
            platform_.networks.banner->setBannerVisible(false);
        } catch (const std::exception& error) {
            log("adMob banner failed to become invisible");
            log(std::string("adMob error: ") + error.what());
        }
    } else if (*bannerActive == "custom" && houseBanner_) {
        houseBanner_->hideBanner();
    }
}

void adManager::reshowBanner() {
    if (showActive) showBanner(bannerPosition.value_or(adPosition::TOP));
}

// Asking again at once would fail again at once, every frame.
void adManager::reshowBannerAfterFailure() {
    // Other banner types are reshown at once. For adBuddiz that would run in a circle: showBanner
    // calls showAd, its failure is reported, and the report leads back here.
    if (!showActive || bannerActive != "adBuddiz") return reshowBanner();
    if (!bannerRefreshTimer_) {
        bannerRefreshTimer_ =
            std::make_unique<rt::Timer>(int64_t(std::llround(std::max(adBuddizBannerRefreshSeconds, 0.0) * 1000)), 1);
        // The timer is made once and reused; the reset in its listener lets a later failure start
        // it again.
        bannerRefreshTimer_->addTickListener([this] {
            bannerRefreshTimer_->reset();
            reshowBanner();
        });
    }
    bannerRefreshTimer_->start();
}

// A missing network counts as not ready, and so does an unknown name. The house interstitial is
// ready as soon as it has been built from its document.
bool adManager::sourceReady(const std::string& name) const {
    const auto& networks = platform_.networks;
    if (name == "adMob") return networks.banner && networks.banner->interstitialReady();
    if (name == "adBuddiz") return networks.interstitial && networks.interstitial->readyToShowAd();
    if (name == "adColony") return networks.video && networks.video->supported() && networks.video->videoAvailable();
    if (name == "custom") return houseInterstitial_ != nullptr;
    return false;
}

void adManager::showInterstitial(Callback onComplete, std::shared_ptr<rt::MovieClip> holder,
                                 rt::DisplayObjectPtr overlay) {
    // Used on the paths that refuse the request, so the caller is still answered. It refers to
    // onComplete itself and must not be called after the move into storedCompletion_ below.
    auto complete = [&onComplete] {
        if (onComplete) onComplete();
    };
    // One accepted request at a time: while one waits out its overlay or is on
    // screen, a new one is answered as on delay.
    bool busy = overlay_ != nullptr || rt::Scheduler::main().pending(delayedShow_) ||
                (houseInterstitial_ && houseInterstitial_->container());
    if (!canShowInterstitial || busy) {
        log("interstitial is on delay");
        complete();
        log("Completing interstitia...");
        return;
    }
    // The turn is spent before a source is looked up. A request that finds an empty sequence or an
    // unready source therefore also starts the interval.
    canShowInterstitial = false;
    pacingTimer_->reset();
    pacingTimer_->start();
    std::optional<std::string> name;
    if (!interstitialArrayFinal.empty()) {
        // Taken off for good, ready or not: with "adMob" and "custom" left, the first request gets
        // adMob, the second custom, and the third finds nothing to show.
        name = interstitialArrayFinal.front();
        interstitialArrayFinal.erase(interstitialArrayFinal.begin());
    }
    log(std::string("Complete function is ") + (onComplete ? "[function]" : "null"));
    if (!name) {
        complete();
        log("XML not loaded yet ...");
        log("No more interstitials to show ...");
        return;
    }
    interstisialActive = name;
    if (!sourceReady(*name)) {
        log(*name == "custom" ? "Custom not loaded!" : *name + " interstitial is not ready");
        complete();
        return;
    }
    auto stage = stage_.lock();
    // An overlay from the caller replaces the standard one. Either way, while overlay_ is set
    // further requests are turned away as busy.
    overlay_ = overlay ? std::move(overlay) : makeOverlay();
    log("Start fake Loading interstitial...");
    if (overlay_ && stage) stage->addChild(overlay_);
    storedCompletion_ = std::move(onComplete);
    // The name is copied into the callback because it runs after this function has returned.
    // Keeping the id lets release cancel the wait and lets the busy test above see it.
    delayedShow_ = rt::Scheduler::main().setTimeout(
        loaderTime, guarded<>([this, shown = *name, holder = std::move(holder)] { delayedShow(shown, holder); }));
    hideBanner();
}

rt::DisplayObjectPtr adManager::makeOverlay() const {
    // Without the art the result is null, and the interstitial still waits out loaderTime. The two
    // named children are optional as well.
    auto overlay = com::utils::Assets::createAs<rt::DisplayObjectContainer>("loadingHolder");
    if (!overlay) {
        log("no loadingHolder art; the interstitial waits without an overlay");
        return nullptr;
    }
    if (auto background = overlay->getChildByName("background")) {
        background->setWidth(StageFullScreenWidth * geometry_.wr);
        background->setHeight(StageFullScreenHeight * geometry_.hr);
    }
    if (auto loader = overlay->getChildByName("loader")) {
        loader->setX(StageWidth / 2);
        loader->setY(StageHeight / 2);
    }
    return overlay;
}

void adManager::delayedShow(const std::string& name, std::shared_ptr<rt::MovieClip> holder) {
    // The timeout has fired, so its id is cleared.
    delayedShow_ = 0;
    log("Interstitial Loaded...");
    log("Interstitial Start Show...");
    const auto& networks = platform_.networks;
    if (name == "adMob") {
        // Readiness is asked again because it may have changed while the overlay was up. If the ad
        // is gone, the overlay is removed and the stored completion lets the game continue.
        bool ready = sourceReady(name);
        log("adMob interstitial ready " + boolText(ready));
        if (!ready) {
            removeOverlay();
            callStoredCompletion();
            log("The interstitial is not yet preloaded!");
            return;
        }
        log("Showing preloaded interstitial.");
        networks.banner->showInterstitial();
    } else if (name == "adBuddiz") {
        bool ready = sourceReady(name);
        log("adBuddiz ad ready " + boolText(ready));
        if (!ready) {
            removeOverlay();
            callStoredCompletion();
            return;
        }
        networks.interstitial->showAd();
    } else if (name == "custom") {
        // Built by now, as showInterstitial accepted this source only after sourceReady found it.
        // The overlay goes as soon as the house ad is up; for the networks it stays until one of
        // their reports removes it.
        houseInterstitial_->showInterstitial(std::move(holder), this);
        removeOverlay();
    } else if (name == "adColony") {
        log("adColony playing a video ad");
        networks.video->playVideo();
    }
}

void adManager::removeOverlay() {
    // The overlay may have no parent, for instance when the stage was gone at the time of the
    // request. Clearing the pointer matters in both cases, since a set overlay_ blocks the next
    // request.
    if (overlay_ && overlay_->parent()) overlay_->parent()->removeChild(overlay_.get());
    overlay_.reset();
}

void adManager::callStoredCompletion() {
    // Moved out and cleared before the call, because the completion may ask for another
    // interstitial and store a new one, which clearing afterwards would erase. It also means that
    // a second report for the same ad finds nothing left to call. The explicit null is needed
    // since a moved-from std::function has an unspecified value.
    Callback completion = std::move(storedCompletion_);
    storedCompletion_ = nullptr;
    if (completion) completion();
}

void adManager::customEnded() {
    // The banner was hidden when the request was accepted, so it is brought back before the caller
    // goes on.
    reshowBanner();
    callStoredCompletion();
}

}  // namespace ads
