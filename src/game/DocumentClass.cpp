/*
 * Runs the start-up in one synchronous pass that fills static fields, then completes the
 * cross-promotion set-up later, when the first connectivity answer arrives. The steps of startUp
 * lean on each other: the stage reference and the design scale are set before the objects that
 * read them are built. The HTTP client and ad networks are only read and cleared here, so they
 * have to be in place before start is called. Without stores or network the game still starts,
 * with a logged error. releaseServices ends the run by stopping the probe first and dropping the
 * HTTP client near the end.
 */
#include "DocumentClass.h"

#include <algorithm>
#include <cmath>

#include "BuildSettings.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/utils/MouseTrailer.h"
#include "dorv/will/DateObject.h"
#include "dorv/wit/NetworkController.h"
#include "runtime/core/log.h"
#include "runtime/services/services.h"

using com::data::Repository;

// Takes the smaller of the two ratios so the whole design fits the screen. A 1600 x 2560 screen
// gives min(2.22, 2) = 2, so wr is 800, hr is 1280 and the side margin is 40.
DocumentClass::DesignScale DocumentClass::designScale(double screenWidth, double screenHeight) {
    DesignScale s{};
    s.ration = std::min(screenWidth / DESIGN_WIDTH, screenHeight / DESIGN_HEIGHT);
    s.wr = screenWidth / s.ration;
    s.hr = screenHeight / s.ration;
    s.sideMargin = std::abs(DESIGN_WIDTH - s.wr) / 2;
    return s;
}

// Follows the current wr, so it is 0 until startUp has measured the screen.
double DocumentClass::sideMargin() { return std::abs(DESIGN_WIDTH - wr) / 2; }

// The root joins the stage before startUp, so children added there are on the stage at once.
std::shared_ptr<DocumentClass> DocumentClass::start(const std::shared_ptr<rt::Stage>& stage) {
    auto root = std::make_shared<DocumentClass>();
    stage->addChild(root);
    root->startUp(stage);
    return root;
}

void DocumentClass::releaseServices() {
    // Stopped before it is dropped, since other holders of the pointer could keep it running.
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
    http.reset();
    exitApplication = nullptr;
}

void DocumentClass::startUp(const std::shared_ptr<rt::Stage>& stage) {
    // Pinch and rotate need no switching on: the runtime's input always delivers them.
    setupCookies();
    Repository::STAGE_REF = stage;
    // Has to precede init, which requests the ad configuration through this HTTP client straight
    // away.
    myAds.usePlatform({http, adNetworks});
    myAds.init(stage, Repository::gameId);

    DesignScale scale = designScale(stage->fullScreenWidth(), stage->fullScreenHeight());
    // Set before the controller is created, because its start already lays out against these
    // values.
    Repository::ration = scale.ration;
    wr = scale.wr;
    hr = scale.hr;

    // On the stage already, so the controller's own start runs inside this call.
    myCodeIgniter = std::make_shared<codeIgniter>();
    addChild(myCodeIgniter);

    quenStore = std::make_shared<quen_store::QUENStore>(DESIGN_WIDTH, DESIGN_HEIGHT, *stage, Repository::gameId);

    myTrail = std::make_shared<com::utils::MouseTrailer>();
    myTrail->init();
    // The trail lies above the controller, so it must not take the taps meant for the screens
    // below.
    myTrail->setMouseEnabled(false);
    myTrail->setMouseChildren(false);
    addChild(myTrail);

    startProbe();
    createRewardDateStore();
}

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

void DocumentClass::startProbe() {
    const auto& settings = rt::services().settings;
    if (!http || !settings) {
        rt::trace("ERROR: no network services; the game runs offline");
        // Leaves monitor null, which networkAvailable() reads as offline.
        return;
    }
    monitor = std::make_shared<rt::ConnectivityMonitor>(http, settings->text(BuildSettings::CONNECTIVITY_PROBE_URL));
    // Registered before start so that the first answer cannot be missed.
    monitor->addEventListener(rt::StatusEvent::STATUS_EVENT, this, &DocumentClass::onFirstProbeAnswer);
    monitor->start();
}

void DocumentClass::createRewardDateStore() {
    dataManager = std::make_shared<dorv::wit::DataManager>(REWARD_STORE_PREFIX + Repository::gameId);
    dorv::will::DateObject firstDate;
    firstDate.setDate(0, 0, 0, 4, 5, 2000);
    dataManager->initData(REWARD_DATE_KEY, firstDate.toRecord());
    structure = std::make_shared<dorv::wit::Structure>(DESIGN_WIDTH, DESIGN_HEIGHT);
    structure->dataManager = dataManager;
}

void DocumentClass::onFirstProbeAnswer(rt::StatusEvent& event) {
    // Listens for one answer only; later status changes must not build a second cross-promotion
    // object.
    monitor->removeEventListener(rt::StatusEvent::STATUS_EVENT, this, &DocumentClass::onFirstProbeAnswer);
    rt::trace("Network status: " + event.code);
    // An offline first answer leaves myQuen null, so users of it have to check.
    if (!monitor->available()) return;
    const auto& settings = rt::services().settings;
    std::string configUrl = settings->text(BuildSettings::ADS_HOST) + more_games::CrossPromotion::XML_TOVREL2_PATH;
    auto stage = Repository::STAGE_REF.lock();
    myQuen = std::make_shared<more_games::CrossPromotion>(stage, "", configUrl);
    myQuen->preloadMoreGames(wr, hr);
    // Moves the page left by the margin, 40 units when wr is 800, to begin at the real screen
    // edge.
    myQuen->moreGames->setX(myQuen->moreGames->x() - sideMargin());
    myQuen->moreGames->addEventListener(more_games::CrossPromotion::EVENT_CLOSE, this, &DocumentClass::moreGamesClosed);
    myQuen->moreGames->addEventListener(more_games::CrossPromotion::EVENT_LOADED, this,
                                        &DocumentClass::finishedPreloadingMoreGames);
}

void DocumentClass::moreGamesClosed(rt::Event&) {
    rt::trace("[QUENMoregames] Moregames closed, state " + Repository::GAME_STATE);
    // The earlier state comes back only if one was saved.
    if (Repository::GAME_STATE_TEMP) Repository::GAME_STATE = *Repository::GAME_STATE_TEMP;
    Repository::quenMoregamesScreen = "";
}

void DocumentClass::finishedPreloadingMoreGames(rt::Event&) {
    rt::trace("[QUENMoregames] Moregames finished preloading");
}
