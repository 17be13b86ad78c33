/*
 * Moves the game between screens by callbacks: each add method creates a screen with lambdas that
 * run another add method or the matching destroy method, puts it on top and keeps it in its own
 * member. Adding does not remove the screen before it; that is left to the destroy callback, so
 * two can be on show during a change. Repository::GAME_STATE picks what the back key does, and the
 * quit and more-games steps here set it. Nothing begins until the controller is added to the
 * stage, and Repository::STAGE_REF must be set by then for the key and foreground listeners.
 */
#include "codeIgniter.h"

#include <map>

#include "BuildSettings.h"
#include "DocumentClass.h"
#include "com/data/Repository.h"
#include "com/screens/cleanupScreen.h"
#include "com/screens/dressupScreen.h"
#include "com/screens/gameScreen.h"
#include "com/screens/introScreen.h"
#include "com/screens/photoScreen.h"
#include "com/screens/playerSelectScreen.h"
#include "com/screens/spaScreen.h"
#include "com/screens/villageScreen.h"
#include "com/sounds/SoundSwitch.h"
#include "com/utils/Assets.h"
#include "com/utils/PressFeedback.h"
#include "com/utils/TrackManager.h"
#include "moregamesBtnnn.h"
#include "runtime/core/log.h"
#include "runtime/services/services.h"
#include "tranzAnim.h"

using com::data::Repository;

com::utils::MyBitmapCookie codeIgniter::bitmapCookie{DocumentClass::myCookie};

codeIgniter::codeIgniter() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &codeIgniter::onAddedToStage); }

// The stage may outlive this object, so its key, deactivate and activate listeners are taken off
// here.
codeIgniter::~codeIgniter() {
    if (auto stage = Repository::STAGE_REF.lock()) stage->removeListenersOf(this);
}

void codeIgniter::onAddedToStage(rt::Event&) {
    // Taken off first, so that being added to a stage again does not start everything twice.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &codeIgniter::onAddedToStage);
    myTrackManager = std::make_shared<com::utils::TrackManager>("simple");
    const auto& settings = rt::services().settings;
    auto stage = Repository::STAGE_REF.lock();
    // The tracker starts before the title screen is added, since sendScreenView silently drops a
    // view when there is no tracker. With no settings the property id passed is empty.
    myTrackManager->start(stage, settings ? settings->text(BuildSettings::ANALYTICS_PROPERTY_ID) : std::string());
    restoreSavedBrides();
    addIntroScreen();
    if (stage) {
        stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &codeIgniter::handleKeysMenu);
        stage->addEventListener(rt::Event::DEACTIVATE, this, &codeIgniter::onDeactivate);
        stage->addEventListener(rt::Event::ACTIVATE, this, &codeIgniter::onActivate);
    }
    // With true as the start, an activate that comes before any deactivate turns the sound on.
    soundWasOn_ = true;
}

void codeIgniter::restoreSavedBrides() {
    for (int bride = 1; bride <= 3; ++bride) {
        auto* block = DocumentClass::myCookie.bmdOf(bride);
        if (!block || !block->has_value()) continue;
        bitmapCookie.copyMyPers(bride);
        bitmapCookie.copyMyBitmap(bride);
    }
}

void codeIgniter::sendScreenView(const std::string& path) {
    if (myTrackManager) myTrackManager->trackScreen(Repository::gameId + path);
}

void codeIgniter::show(const std::shared_ptr<rt::MovieClip>& screen, bool openCurtain, bool listensEnterIntro) {
    addChild(screen);
    if (openCurtain) {
        if (auto curtain = screen->getChildByNameAs<rt::MovieClip>("tranzition_mc"))
            curtain->gotoAndPlay(tranzAnim::OPEN_LABEL);
    }
    if (listensEnterIntro) screen->addEventListener(ENTER_INTRO, this, &codeIgniter::onEnterIntro);
}

// listensEnterIntro must be the value given to show for the same screen, or the listener is left
// on it. A screen that is no longer a child is not removed again.
void codeIgniter::remove(const std::shared_ptr<rt::MovieClip>& screen, bool listensEnterIntro) {
    if (!screen) return;
    if (listensEnterIntro) screen->removeEventListener(ENTER_INTRO, this, &codeIgniter::onEnterIntro);
    if (screen->parent() == this) removeChild(screen.get());
}

void codeIgniter::onEnterIntro(rt::Event&) { addIntroScreen(); }

// Add operations ------------------------------------------------------------

void codeIgniter::addIntroScreen() {
    introScreen_ = com::utils::Assets::make<com::screens::introScreen>(
        "introScreen", [this] { addPlayerSelect(); }, [this] { destroyIntro(); });
    sendScreenView("/intro_screen");
    show(introScreen_, false, false);
    // The title screen has no opening curtain to turn the back key on.
    if (!Repository::GAME_SCREEN.expired()) Repository::BACK_KEY_READY = true;
    Repository::GAME_SCREEN.reset();
}

void codeIgniter::addPlayerSelect() {
    playerSelectScreen_ = com::utils::Assets::make<com::screens::playerSelectScreen>(
        com::screens::playerSelectScreen::SYMBOL, [this] { addVillage(); },
        [this] { destroyIntroPlayerSelectScreen(); });
    sendScreenView("/character_select");
    show(playerSelectScreen_, true, true);
}

void codeIgniter::addVillage() {
    DocumentClass::myAds.hideBanner();
    // Callbacks are matched by position: spa, player select, cleanup, dress-up, photo, game, then
    // the removal of the village.
    villageScreen_ = com::screens::villageScreen::create([this] { addSpaScreen(); }, [this] { addPlayerSelect(); },
                                                         [this] { addCleanupScreen(); }, [this] { addDressupScreen(); },
                                                         [this] { addPhotoScreen(); }, [this] { addGameScreen(); },
                                                         [this] { destroyVillage(); });
    sendScreenView("/village_screen");
    // fromIntro starts true, so the first village comes without its opening curtain and later ones
    // play it, unless the flag is set again.
    show(villageScreen_, !fromIntro, true);
    fromIntro = false;
}

void codeIgniter::addDressupScreen() {
    // The mode comes from the state the village set: "dressupScreen" or "makeupScreen".
    dressupScreen_ = com::screens::dressupScreen::create([this] { destroyDressupScreen(); }, [this] { addVillage(); });
    show(dressupScreen_, true, true);
}

void codeIgniter::addPhotoScreen() {
    photoScreen_ = com::screens::photoScreen::create([this] { addVillage(); }, [this] { destroyPhotoScreen(); });
    sendScreenView("/photo_screen");
    show(photoScreen_, true, true);
}

void codeIgniter::addGameScreen() {
    gameScreen_ = com::screens::gameScreen::create([this] { addVillage(); }, [this] { destroyGameScreen(); });
    sendScreenView("/flower_catcher_screen");
    show(gameScreen_, true, false);
}

void codeIgniter::addCleanupScreen() {
    cleanupScreen_ = com::screens::cleanupScreen::create([this] { addVillage(); }, [this] { destroyCleanupScreen(); });
    sendScreenView("/facial_screen");
    show(cleanupScreen_, false, false);
}

void codeIgniter::addSpaScreen() {
    spaScreen_ = com::screens::spaScreen::create([this] { addVillage(); }, [this] { destroySpaScreen(); });
    sendScreenView("/spa");
    show(spaScreen_, false, false);
}

// Remove operations ---------------------------------------------------------

void codeIgniter::destroyIntro() { removeAndClear(introScreen_, false); }
// The destroy methods also drop the controller's own reference, so a screen is freed once nobody
// else holds it; a second call finds null and does nothing.
void codeIgniter::destroyIntroPlayerSelectScreen() { removeAndClear(playerSelectScreen_, true); }
void codeIgniter::destroyVillage() { removeAndClear(villageScreen_, true); }
void codeIgniter::destroyDressupScreen() { removeAndClear(dressupScreen_, true); }
void codeIgniter::destroyPhotoScreen() { removeAndClear(photoScreen_, true); }
void codeIgniter::destroyGameScreen() { removeAndClear(gameScreen_, false); }
void codeIgniter::destroyCleanupScreen() {
    if (cleanupScreen_) removeAndClear(cleanupScreen_, false);
}
void codeIgniter::destroySpaScreen() { removeAndClear(spaScreen_, false); }

rt::DisplayObjectPtr codeIgniter::currentScreen() const {
    for (auto it = children().rbegin(); it != children().rend(); ++it)
        if (*it != quitDialog_) return *it;
    return nullptr;
}

// Back key ------------------------------------------------------------------

void codeIgniter::handleKeysMenu(rt::KeyboardEvent& event) {
    // Done for each key before the checks, so a back press that is ignored below does not trigger
    // the platform's default action either.
    event.preventDefault();
    if (!Repository::BACK_KEY_READY || event.keyCode != rt::Keyboard::BACK) return;
    using Action = void (*)(codeIgniter&);
    // Built once, on the first press that gets this far. The lambdas capture nothing, as they must
    // convert to plain function pointers, so the controller is passed in.
    static const std::map<std::string, Action, std::less<>> actions = {
        {"introScreen", [](codeIgniter& c) { c.backOnTitleScreen(); }},
        {"moreGames", [](codeIgniter& c) { c.openQuitDialog(QuitDialogOver::Title); }},
        {"moreGamesClicked",
         [](codeIgniter&) {
             if (DocumentClass::myQuen) DocumentClass::myQuen->moreGames->close();
         }},
        {"dressupScreen",
         [](codeIgniter& c) {
             if (c.dressupScreen_) c.dressupScreen_->backClicked();
         }},
        {"makeupScreen",
         [](codeIgniter& c) {
             if (c.dressupScreen_) c.dressupScreen_->backClicked();
         }},
        {"playerSelectScreen",
         [](codeIgniter& c) {
             if (c.playerSelectScreen_) c.playerSelectScreen_->destroyPlayerSelectScreen();
         }},
        {"photoScreen",
         [](codeIgniter& c) {
             if (!c.photoScreen_) return;
             // While tutorialAvailable is set, back closes the tutorial instead of leaving the
             // screen.
             if (Repository::tutorialAvailable) c.photoScreen_->closeTutorial();
             else c.photoScreen_->backClicked();
         }},
        {"villageScreen",
         [](codeIgniter& c) {
             c.openQuitDialog(QuitDialogOver::Village);
             // openQuitDialog hides the banner for the title only, so the village does it here.
             DocumentClass::myAds.hideBanner();
         }},
        {"gameScreen",
         [](codeIgniter& c) {
             if (c.gameScreen_) c.gameScreen_->backClicked();
         }},
        {"gameScreen_IN_GAME",
         [](codeIgniter& c) {
             if (c.gameScreen_) c.gameScreen_->showPauseScreen();
         }},
        {"gameScreen_GAME_PAUSED",
         [](codeIgniter& c) {
             if (c.gameScreen_) c.gameScreen_->confirmQuitScreen();
         }},
    };
    // A state missing from the table ignores the key; quitScreen is one, so back neither closes
    // the quit dialog nor opens a second.
    if (auto it = actions.find(Repository::GAME_STATE); it != actions.end()) it->second(*this);
}

void codeIgniter::backOnTitleScreen() {
    // Three outcomes: offline goes to the quit dialog, a ready panel is shown, and otherwise the
    // publisher search opens. The last two leave the state at moreGames, from which a back press
    // opens the quit dialog.
    if (!DocumentClass::networkAvailable()) {
        openQuitDialog(QuitDialogOver::Title);
        return;
    }
    auto& facade = DocumentClass::myQuen;
    if (facade && facade->moreGames->isReady()) {
        facade->showMoreGames(*this);
        Repository::GAME_STATE_TEMP = "introScreen";
        Repository::GAME_STATE = "moreGames";
        Repository::quenMoregamesScreen = "moreGames";
        DocumentClass::myAds.hideBanner();
        return;
    }
    moregamesBtnnn::openPublisherSearch();
    // quenMoregamesScreen is not set on this path: if it was empty, No in the quit dialog leads to
    // introScreen, and the next back press runs this method again.
    Repository::GAME_STATE = "moreGames";
}

// Quit dialogs --------------------------------------------------------------

void codeIgniter::openQuitDialog(QuitDialogOver over) {
    auto dialog = com::utils::Assets::createAs<rt::MovieClip>(QUIT_DIALOG);
    if (!dialog) {
        rt::trace(std::string("ERROR: art has no symbol ") + QUIT_DIALOG);
        return;
    }
    quitDialog_ = dialog;
    quitOver_ = over;
    addChild(dialog);
    for (const char* name : {"yesBtn", "noBtn"}) {
        auto button = dialog->getChildByName(name);
        if (!button) continue;
        com::utils::shrinkWhilePressed(*button);
        button->addEventListener(rt::MouseEvent::CLICK, this, &codeIgniter::onQuitTap);
    }
    Repository::GAME_STATE = "quitScreen";
    if (over == QuitDialogOver::Title) DocumentClass::myAds.hideBanner();
}

void codeIgniter::closeQuitDialog() {
    // GAME_STATE is not touched here, so both callers set it before closing; otherwise it would
    // stay at quitScreen and the back key would do nothing.
    if (!quitDialog_) return;
    for (const char* name : {"yesBtn", "noBtn"})
        if (auto button = quitDialog_->getChildByName(name)) button->removeListenersOf(this);
    if (quitDialog_->parent() == this) removeChild(quitDialog_.get());
    quitDialog_.reset();
}

void codeIgniter::onQuitTap(rt::MouseEvent& event) {
    // currentTarget is the button that carries the listener, even if a child inside it was
    // pressed. A button not named yesBtn counts as No.
    auto* button = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!button) return;
    if (button->name() == "yesBtn") onQuitYes();
    else onQuitNo();
}

void codeIgniter::onQuitYes() {
    if (quitOver_ == QuitDialogOver::Title) {
        rt::trace("Exit");
        if (DocumentClass::exitApplication) DocumentClass::exitApplication();
        return;
    }
    Repository::GAME_STATE = "introScreen";
    closeQuitDialog();
    if (villageScreen_) villageScreen_->destroyVillage();
    // Works whether or not the screen's own call has already led to the removal callback, since a
    // cleared member is passed over.
    destroyVillage();
    addIntroScreen();
}

void codeIgniter::onQuitNo() {
    // An empty optional is not equal to the text, so No goes back to introScreen unless the
    // more-games panel was recorded.
    if (quitOver_ == QuitDialogOver::Title)
        Repository::GAME_STATE = Repository::quenMoregamesScreen == "moreGames" ? "moreGames" : "introScreen";
    else Repository::GAME_STATE = "villageScreen";
    closeQuitDialog();
}

// Background and foreground --------------------------------------------------

void codeIgniter::onDeactivate(rt::Event&) {
    // Read before muting, so that the mute itself is not what gets recorded. Only exactly 1 counts
    // as on; 0.5 would come back as off.
    soundWasOn_ = Repository::FX_VOLUME == 1;
    com::sounds::SoundSwitch::set(false);
}

void codeIgniter::onActivate(rt::Event&) { com::sounds::SoundSwitch::set(soundWasOn_); }
