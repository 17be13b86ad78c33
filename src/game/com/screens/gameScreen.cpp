/*
 * Runs the flower catcher from its intro panel to the return to the village. Once on the stage it
 * builds the play field and enters the intro; from then on switchState changes panels, and the
 * class-wide currentScreen and previousScreen tell destroyPrevious which one to take down. The
 * score, those two pointers and Repository::GAME_STATE outlive a single screen, so each game has
 * to set them afresh. Leaving runs from backClicked through the curtain's CLOSED event to
 * onCurtainClosed, which tears everything down before it calls the two callbacks.
 */
#include "com/screens/gameScreen.h"

#include "com/data/Repository.h"
#include "com/game/Background.h"
#include "com/game/Basket.h"
#include "com/game/Config.h"
#include "com/game/EndOfGamePrize.h"
#include "com/game/GameDoneScreen.h"
#include "com/game/InGameScreen.h"
#include "com/game/IntroScreen.h"
#include "com/game/PauseScreen.h"
#include "com/game/ScorePanel.h"
#include "com/screens/EffectSound.h"
#include "com/utils/Assets.h"
#include "com/utils/PressFeedback.h"
#include "com/utils/ScreenServices.h"
#include "com/utils/TrackManager.h"
#include "dailyPrize.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/time/tween.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace com::screens {

namespace {
constexpr const char* TRACK_CATEGORY = "flower_catcher";

// An empty layer at the screen's origin that takes no taps, so the basket under it keeps the finger.
std::shared_ptr<rt::Sprite> layer(const char* name) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setName(name);
    // Both flags are needed: the first covers only the layer itself, and without the second a
    // flower put on it could still catch the finger.
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
    return sprite;
}
}  // namespace

// Only stores the callbacks and waits. The play field and the first panel are made in
// onAddedToStage, so basket(), scorePanel() and the container getters return null until then.
gameScreen::gameScreen(Callback addVillage, Callback destroyParent)
    : addVillage_(std::move(addVillage)), destroyParent_(std::move(destroyParent)) {
    rt::trace("game constructor.....");
    // Not IN_GAME_STATE, so showPauseScreen does nothing until a game has started.
    Repository::GAME_STATE = STATE;
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &gameScreen::onAddedToStage);
}

// Defined here because the header only forward-declares EndOfGamePrize, and the unique_ptr needs
// the full type to delete it.
gameScreen::~gameScreen() = default;

std::shared_ptr<gameScreen> gameScreen::create(Callback addVillage, Callback destroyParent) {
    return utils::Assets::make<gameScreen>(SYMBOL, std::move(addVillage), std::move(destroyParent));
}

void gameScreen::onAddedToStage(rt::Event&) {
    // Dropped first, so that coming onto the stage again does not build a second play field.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &gameScreen::onAddedToStage);
    curtain_ = getChildByNameAs<rt::MovieClip>(CURTAIN);
    // Must come before the next two steps: scorePanel_ is null until now, and the intro panel has
    // to lie above the field.
    buildPlayField();
    scorePanel_->addEventListener(GAME_PAUSED, this, &gameScreen::onGamePaused);
    switchState(SUB_INTRO);
}

// Bottom to top: flowers pass in front of the basket and start behind the strip's lower edge.
void gameScreen::buildPlayField() {
    background_ = utils::Assets::make<game::Background>(game::Background::SYMBOL);
    addChild(background_);
    basket_ = utils::Assets::make<game::Basket>(game::Basket::SYMBOL);
    addChild(basket_);
    flowerContainer_ = layer("flowerContainer");
    addChild(flowerContainer_);
    scorePanel_ = utils::Assets::make<game::ScorePanel>(game::ScorePanel::SYMBOL);
    addChild(scorePanel_);
    congratsContainer_ = layer("congratsContainer");
    addChild(congratsContainer_);
}

// Score and time -------------------------------------------------------------

void gameScreen::SCORE(double value) {
    // Adds rather than replaces: with 30 points, SCORE(5) stores and shows 35. The points count
    // even when there is no text field to show them.
    SCORE_POINTS += value;
    if (auto text = scorePanel_ ? scorePanel_->scoreText() : nullptr) text->setText(rt::numberText(SCORE_POINTS));
}

void gameScreen::TIME(const std::string& text) {
    if (auto field = scorePanel_ ? scorePanel_->timeText() : nullptr) field->setText(text);
}

// Sub-states -----------------------------------------------------------------

template <class P>
std::shared_ptr<P> gameScreen::makePanel(const char* symbol) {
    // Overwrites currentScreen, so switchState saves the old value first. That pointer is weak;
    // the caller must store the returned panel in its own member.
    auto panel = utils::Assets::make<P>(symbol, *this);
    currentScreen = panel;
    addChild(panel);
    return panel;
}

void gameScreen::destroyPrevious() {
    // The lock keeps the panel alive to the end of the function, past its removal and the resets.
    // It is empty on the first switch, and also after a resume or restart has freed the panel that
    // was current.
    auto previous = previousScreen.lock();
    if (!previous) return;
    previous->destroy();
    // The in-game controller stays on the screen until it is left.
    if (previous != inGame_ && previous->parent() == this) removeChild(previous.get());
    // Only the member that still holds the old panel is cleared. A replacement made just before in
    // the same switch is a different object and stays.
    if (previous == intro_) intro_.reset();
    if (previous == pause_) pause_.reset();
    if (previous == end_) end_.reset();
    previousScreen.reset();
}

void gameScreen::switchState(std::string_view subState) {
    // Saved before any branch runs, because makePanel replaces currentScreen. Branches that make
    // no panel, resume and restart, thereby get the panel now showing as the one to destroy.
    previousScreen = currentScreen;
    if (subState == SUB_INTRO) {
        SCORE_POINTS = 0;
        intro_ = makePanel<game::IntroScreen>(game::IntroScreen::SYMBOL);
        destroyPrevious();
        utils::ScreenServices::hideBanner();
    } else if (subState == SUB_IN_GAME) {
        inGame_ = makePanel<game::InGameScreen>(game::InGameScreen::SYMBOL);
        destroyPrevious();
        // From here on showPauseScreen accepts a pause, which is why inGame_ is already set.
        Repository::GAME_STATE = IN_GAME_STATE;
        inGame_->startGame();
    } else if (subState == SUB_GAME_PAUSED) {
        // No destroyPrevious here: the previous panel is normally the in-game controller, which a
        // resume must find intact.
        pause_ = makePanel<game::PauseScreen>(game::PauseScreen::SYMBOL);
        Repository::GAME_STATE = PAUSED_STATE;
        utils::ScreenServices::hideBanner();
    } else if (subState == SUB_GAME_RESUMED) {
        if (inGame_) inGame_->resumeGame();
        destroyPrevious();
        Repository::GAME_STATE = IN_GAME_STATE;
    } else if (subState == SUB_GAME_RESTARTED) {
        // Whichever panel was current, pause or end, is taken down, and the same in-game
        // controller is reset and started again. Writing SCORE_POINTS directly does not touch the
        // text, so the strip is reset separately.
        SCORE_POINTS = 0;
        destroyPrevious();
        if (inGame_) inGame_->resetGame();
        scorePanel_->resetScore();
        scorePanel_->resetTime();
        Repository::GAME_STATE = IN_GAME_STATE;
        if (inGame_) inGame_->startGame();
    } else if (subState == SUB_GAME_END) {
        // Set before the end panel appears, so a finished game can no longer be paused.
        Repository::GAME_STATE = STATE;
        if (endsOnPrizePath_) endOfGame();
        else showGameDone(true);
        utils::ScreenServices::hideBanner();
        utils::ScreenServices::trackAction(TRACK_CATEGORY, "Game Done", "");
    } else {
        rt::trace("ERROR: gameScreen: no sub-state " + std::string(subState));
        return;
    }
    // A panel added above would cover the curtain; adding it again moves it back to the top.
    if (curtain_) addChild(curtain_);
}

void gameScreen::endOfGame() {
    // The score is tested first, so the wardrobe is asked only when there are points enough. The
    // prize is kept in a member so that backClicked can cancel it.
    if (SCORE_POINTS >= game::Config::MIN_POINTS_FOR_PRIZE && dailyPrize::checkUnloackedAll() != 0) {
        prize_ = std::make_unique<game::EndOfGamePrize>(*this);
        prize_->start();
        return;
    }
    showGameDone(true);
}

void gameScreen::showGameDone(bool withEndSound) {
    end_ = makePanel<game::GameDoneScreen>(game::GameDoneScreen::SYMBOL);
    if (withEndSound) EffectSound::play(GAME_OVER_SOUND);
}

void gameScreen::onGamePaused(rt::Event&) { showPauseScreen(); }

void gameScreen::showPauseScreen() {
    // Makes no panel itself, only tells the controller. While the quit question is open the state
    // is QUIT_STATE, so nothing is paused twice.
    if (Repository::GAME_STATE != IN_GAME_STATE || !inGame_) return;
    inGame_->pauseGame();
}

// Quit panel -----------------------------------------------------------------

void gameScreen::confirmQuitScreen() {
    if (quit_) return;
    quit_ = utils::Assets::createAs<rt::MovieClip>(QUIT_PANEL);
    if (!quit_) {
        rt::trace(std::string("ERROR: art has no symbol ") + QUIT_PANEL);
        return;
    }
    addChild(quit_);
    for (const char* name : {"yesBtn", "noBtn"}) {
        auto button = quit_->getChildByName(name);
        if (!button) continue;
        utils::shrinkWhilePressed(*button);
        button->addEventListener(rt::MouseEvent::CLICK, this, &gameScreen::onQuitTap);
    }
    // Changed only once the panel exists; missing art leaves the state as it was.
    Repository::GAME_STATE = QUIT_STATE;
}

void gameScreen::onQuitTap(rt::MouseEvent& event) {
    // currentTarget is the button that was wired, even if the finger hit a child inside it.
    auto* button = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!button) return;
    // Yes leaves with the game still paused under the closing curtain.
    if (button->name() == "yesBtn") {
        backClicked();
        return;
    }
    // Set outright rather than restored from a saved value, so the question belongs to a paused
    // game.
    Repository::GAME_STATE = PAUSED_STATE;
    closeQuitPanel();
}

void gameScreen::closeQuitPanel() {
    if (!quit_) return;
    for (const char* name : {"yesBtn", "noBtn"})
        if (auto button = quit_->getChildByName(name)) button->removeListenersOf(this);
    if (quit_->parent() == this) removeChild(quit_.get());
    // An empty quit_ is what lets confirmQuitScreen open the panel again.
    quit_.reset();
}

// Leaving --------------------------------------------------------------------

void gameScreen::backClicked() {
    // A panel's back button and the back key may both come before the curtain has covered the screen.
    if (leaving_) return;
    leaving_ = true;
    // Only cancelled here; teardown frees it once the curtain has closed.
    if (prize_) prize_->cancel();
    if (curtain_) {
        addChild(curtain_);
        curtain_->addEventListener(tranzAnim::CLOSED, this, &gameScreen::onCurtainClosed);
        curtain_->gotoAndPlay(tranzAnim::CLOSE_LABEL);
    }
    utils::ScreenServices::trackAction(TRACK_CATEGORY, "Score points", SCORE_POINTS);
    if (!curtain_) {
        // Without a curtain no CLOSED event will come, so one is made by hand. This stays last
        // because the callbacks may end the screen.
        rt::Event closed(tranzAnim::CLOSED);
        onCurtainClosed(closed);
    }
}

void gameScreen::onCurtainClosed(rt::Event&) {
    // Holds the screen alive while destroyParent_ lets go of it.
    auto self = sharedAs<rt::DisplayObject>();
    for (game::Panel* panel : {static_cast<game::Panel*>(inGame_.get()), static_cast<game::Panel*>(pause_.get()),
                               static_cast<game::Panel*>(end_.get())}) {
        if (!panel) continue;
        panel->destroy();
        if (panel->parent() == this) removeChild(panel);
    }
    inGame_.reset();
    pause_.reset();
    end_.reset();
    // Both pointers are class-wide; cleared here, they cannot hand this game's panel to the next
    // screen's first switch.
    currentScreen.reset();
    previousScreen.reset();
    teardown();
    // The village is added before this screen is removed. Local copies are called, so the calls do
    // not depend on the members.
    Callback add = addVillage_, destroy = destroyParent_;
    if (add) add();
    if (destroy) destroy();
}

void gameScreen::teardown() {
    if (curtain_) curtain_->removeEventListener(tranzAnim::CLOSED, this, &gameScreen::onCurtainClosed);
    if (scorePanel_) scorePanel_->removeEventListener(GAME_PAUSED, this, &gameScreen::onGamePaused);
    if (basket_) basket_->disable();
    closeQuitPanel();
    prize_.reset();
    // Stops tweens outside this screen too, so teardown has to run before addVillage_ can start
    // new ones.
    rt::Tween::killAll();
}

}  // namespace com::screens
