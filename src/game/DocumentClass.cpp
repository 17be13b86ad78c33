/*
 * Brings the game up and takes its services down, and gives the screens their access to both.
 * start puts the root on the stage and runs startUp, which fills the static fields in an order the
 * later steps rely on: stores, ad layer, design scale, controller, trail, network probe, reward
 * store. The probe's first answer decides whether the cross-promotion is created. The
 * ScreenServices functions at the end forward to these statics, and several of them allow for a
 * service that does not exist.
 */
#include "DocumentClass.h"

#include <algorithm>
#include <cmath>

#include "BuildSettings.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/utils/MouseTrailer.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "dorv/will/DateObject.h"
#include "dorv/wit/NetworkController.h"
#include "quen_store/roulette/DateService.h"
#include "runtime/core/log.h"
#include "runtime/services/services.h"

using com::data::Repository;

// The smaller ratio is taken so that the whole 720 x 1280 design fits. A 1440 x 1920 screen gives
// min(2, 1.5) = 1.5, so wr is 960, hr is 1280 and sideMargin is (960 - 720) / 2 = 120. A 1080 x
// 2340 screen gives 1.5, wr 720, hr 1560 and no side margin.
DocumentClass::DesignScale DocumentClass::designScale(double screenWidth, double screenHeight) {
    DesignScale s{};
    s.ration = std::min(screenWidth / DESIGN_WIDTH, screenHeight / DESIGN_HEIGHT);
    s.wr = screenWidth / s.ration;
    s.hr = screenHeight / s.ration;
    s.sideMargin = std::abs(DESIGN_WIDTH - s.wr) / 2;
    return s;
}

// Worked out from the static wr, so it is 0 until startUp has stored the device's width.
double DocumentClass::sideMargin() { return std::abs(DESIGN_WIDTH - wr) / 2; }

// The root joins the stage before startUp, because startUp counts on children added to the root
// being on the stage at once.
std::shared_ptr<DocumentClass> DocumentClass::start(const std::shared_ptr<rt::Stage>& stage) {
    auto root = std::make_shared<DocumentClass>();
    stage->addChild(root);
    root->startUp(stage);
    return root;
}

// The monitor is stopped before its reference is dropped, since reset gives up just this one share
// of it. The services that were handed the HTTP client go before the client's own references do. A
// second call is harmless to the monitor, whose pointer is tested first.
void DocumentClass::releaseServices() {
    if (monitor) monitor->stop();
    monitor.reset();
    myQuen.reset();
    dorv::wit::NetworkController::release();
    myAds.release();
    adNetworks = {};
    more_games::CrossPromotion::releasePackage();
    quenStore.reset();
    structure.reset();
    dataManager.reset();
    quen_store::roulette::DateService::http.reset();
    http.reset();
    exitApplication = nullptr;
}

void DocumentClass::startUp(const std::shared_ptr<rt::Stage>& stage) {
    // Pinch and rotate need no switching on: the runtime's input always delivers them.
    setupCookies();
    // A weak reference: users must lock it, as onFirstProbeAnswer does.
    Repository::STAGE_REF = stage;
    // The ad layer needs its HTTP client before init, because init requests the configuration
    // straight away.
    myAds.usePlatform({http, adNetworks});
    quen_store::roulette::DateService::http = http;
    if (const auto& settings = rt::services().settings)
        dorv::wit::NetworkController::baseUrl = settings->text(BuildSettings::FRAMEWORK_BASE_URL);
    myAds.init(stage, Repository::gameId);

    // The scale has to be stored before the controller is added below, as screens built inside
    // that addChild read wr and hr through ScreenServices.
    DesignScale scale = designScale(stage->fullScreenWidth(), stage->fullScreenHeight());
    Repository::ration = scale.ration;
    wr = scale.wr;
    hr = scale.hr;

    // On the stage already, so the controller's own start runs inside this call.
    myCodeIgniter = std::make_shared<codeIgniter>();
    addChild(myCodeIgniter);

    quenStore = std::make_shared<quen_store::QUENStore>(DESIGN_WIDTH, DESIGN_HEIGHT, *stage, Repository::gameId);

    // Added after the controller, so the trail is drawn above it. With mouse input off for it and
    // its children, taps go through to the screens underneath.
    myTrail = std::make_shared<com::utils::MouseTrailer>();
    myTrail->init();
    myTrail->setMouseEnabled(false);
    myTrail->setMouseChildren(false);
    addChild(myTrail);

    startProbe();
    createRewardDateStore();
}

// Without stores the two cookies keep the values they were constructed with. The free-element
// count and the unlocking of the houses follow in both cases.
void DocumentClass::setupCookies() {
    const auto& stores = rt::services().stores;
    if (!stores) {
        rt::trace("ERROR: no local stores; the game runs without saving");
    } else {
        myCookie.setPlayerCookieData(*stores);
        myCookieElements.setCookies(*stores);
    }
    myFreeElements = myCookieElements.totalUnblockedPrizes;
    for (auto& house : Repository::HOUSES) house.unloacked = true;
}

// Needs both the client and the settings. Without them monitor stays null and networkAvailable
// answers false.
void DocumentClass::startProbe() {
    const auto& settings = rt::services().settings;
    if (!http || !settings) {
        rt::trace("ERROR: no network services; the game runs offline");
        return;
    }
    monitor = std::make_shared<rt::ConnectivityMonitor>(http, settings->text(BuildSettings::CONNECTIVITY_PROBE_URL));
    // Subscribed before start, so that the first answer cannot be missed.
    monitor->addEventListener(rt::StatusEvent::STATUS_EVENT, this, &DocumentClass::onFirstProbeAnswer);
    monitor->start();
}

// The game id is part of the store's name, which keeps the reward dates of different ids apart.
// structure shares this data manager, and ScreenServices reaches the date through structure.
void DocumentClass::createRewardDateStore() {
    dataManager = std::make_shared<dorv::wit::DataManager>(REWARD_STORE_PREFIX + Repository::gameId);
    dorv::will::DateObject firstDate;
    firstDate.setDate(0, 0, 0, 4, 5, 2000);
    dataManager->initData(REWARD_DATE_KEY, firstDate.toRecord());
    structure = std::make_shared<dorv::wit::Structure>(DESIGN_WIDTH, DESIGN_HEIGHT);
    structure->dataManager = dataManager;
}

void DocumentClass::onFirstProbeAnswer(rt::StatusEvent& event) {
    // One answer is enough: with the listener gone, later readings cannot build a second
    // CrossPromotion. If the first answer finds no network, myQuen stays null.
    monitor->removeEventListener(rt::StatusEvent::STATUS_EVENT, this, &DocumentClass::onFirstProbeAnswer);
    rt::trace("Network status: " + event.code);
    if (!monitor->available()) return;
    // Used without a null test because startProbe subscribes this handler only once it has found
    // the settings.
    const auto& settings = rt::services().settings;
    std::string configUrl = settings->text(BuildSettings::ADS_HOST) + more_games::CrossPromotion::XML_TOVREL2_PATH;
    auto stage = Repository::STAGE_REF.lock();
    myQuen = std::make_shared<more_games::CrossPromotion>(stage, "", configUrl);
    myQuen->preloadMoreGames(wr, hr);
    // Moves the panel left by the side margin, to the real screen edge: 120 units when wr is 960.
    myQuen->moreGames->setX(myQuen->moreGames->x() - sideMargin());
    myQuen->moreGames->addEventListener(more_games::CrossPromotion::EVENT_CLOSE, this, &DocumentClass::moreGamesClosed);
    myQuen->moreGames->addEventListener(more_games::CrossPromotion::EVENT_LOADED, this,
                                        &DocumentClass::finishedPreloadingMoreGames);
}

void DocumentClass::moreGamesClosed(rt::Event&) {
    rt::trace("[QUENMoregames] Moregames closed, state " + Repository::GAME_STATE);
    // GAME_STATE_TEMP is optional; when it is empty the current state stays.
    if (Repository::GAME_STATE_TEMP) Repository::GAME_STATE = *Repository::GAME_STATE_TEMP;
    Repository::quenMoregamesScreen = "";
}

void DocumentClass::finishedPreloadingMoreGames(rt::Event&) {
    rt::trace("[QUENMoregames] Moregames finished preloading");
}

// What the screens take from the root.
namespace com::utils {

void ScreenServices::hideBanner() { DocumentClass::myAds.hideBanner(); }

void ScreenServices::trackAction(const std::string& category, const std::string& action, const std::string& label) {
    // Actions reported while there is no tracker are dropped without a log line.
    if (codeIgniter::myTrackManager) codeIgniter::myTrackManager->trackAction(category, action, label);
}

void ScreenServices::trackAction(const std::string& category, const std::string& action, double label) {
    if (codeIgniter::myTrackManager) codeIgniter::myTrackManager->trackAction(category, action, label);
}

void ScreenServices::trackScreen(const std::string& name) {
    if (codeIgniter::myTrackManager) codeIgniter::myTrackManager->trackScreen(name);
}

double ScreenServices::designWidth() { return DocumentClass::wr; }
double ScreenServices::designHeight() { return DocumentClass::hr; }
double ScreenServices::sideMargin() { return DocumentClass::sideMargin(); }

std::optional<rt::Value::Bytes>* ScreenServices::brideSnapshot(int bride) {
    return DocumentClass::myCookie.bmdOf(bride);
}

void ScreenServices::saveBrideSnapshot(rt::DisplayObjectContainer& brideClip, int bride) {
    codeIgniter::bitmapCookie.createMyBitmap(brideClip, bride);
}

void ScreenServices::restoreBrideSnapshot(int bride) { codeIgniter::bitmapCookie.copyMyBitmap(bride); }
bool ScreenServices::makeupUnlocked() { return DocumentClass::myCookie.makeupUnloacked; }
void ScreenServices::introShown() { codeIgniter::fromIntro = false; }

rt::Value ScreenServices::loadRewardDate() {
    // The conditional yields a temporary shared_ptr, which the const reference keeps alive to the
    // end of the function. Without a structure the caller gets an empty Value.
    const auto& store = DocumentClass::structure ? DocumentClass::structure->dataManager : nullptr;
    return store ? store->loadData(DocumentClass::REWARD_DATE_KEY) : rt::Value{};
}

// Does nothing when the reward store does not exist, so callers need no test of their own.
void ScreenServices::saveRewardDate(const rt::Value& date) {
    if (const auto& store = DocumentClass::structure ? DocumentClass::structure->dataManager : nullptr)
        store->saveData(DocumentClass::REWARD_DATE_KEY, date);
}

}  // namespace com::utils
